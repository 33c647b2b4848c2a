// The main window's record of answers and the review of a game: the game flow tells the recorder
// of each game, posed question and judged answer; after a game with mistakes the review window
// lists them, and "Retry These" plays exactly those questions again.

#include "app/FormMain.h"

#include "data/VeshDBase.h"
#include "display/PanelDisplay.h"
#include "engine/Game.h"
#include "learning/AnswerLog.h"
#include "learning/GameRecorder.h"
#include "review/ReviewWindow.h"
#include "platform/QtBridge.h"
#include "scores/HighScore.h"
#include "sound/Sound.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// The column of the database named `name`; 0 when it no longer has one.
int ColumnNamed(const VeshDBase& dbase, const std::string& name) {
    for (int c = 1; c <= dbase.ColumnCount; ++c) {
        if (dbase.GetColumnName(c) == name)
            return c;
    }
    return 0;
}

void Tell(GameRecorder& recorder, GameRecorder::Notice notice) {
    if (notice != GameRecorder::Notice::None)
        Application->ShowException(Exception(recorder.Message(notice)));
}

std::string Plural(int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

void TFormMain::OpenRecord() {
    if (!recorder)
        return;
    Tell(*recorder, recorder->OpenIfPresent());
}

void TFormMain::RecordGameStart() {
    if (!recorder)
        return;
    GameStart start;
    start.level = game->GetLevel();
    start.gameType = game->GetGameType();
    start.timeMode = game->GetTimeMode();
    start.startColumn = dbase->GetColumnName(game->GetStartColumn());
    start.kind = game->GetRoundKind() == RoundKind::Retry ? GameKind::Retry : GameKind::Game;
    Tell(*recorder, recorder->StartGame(start));
    recorder->QuestionPosed();
}

void TFormMain::RecordAnswer(int chosen, bool right) {
    if (recorder)
        Tell(*recorder, recorder->Answered(dbase->GetColumnName(curColumn), curRow, chosen, right));
}

bool TFormMain::RecordGameEnd(GameEnd how) {
    if (!recorder || !recorder->InGame())
        return false;
    std::vector<Unanswered> notReached;
    if (how == GameEnd::TimeUp) {
        for (const Game::Question& question : game->QuestionsLeft())
            notReached.push_back({dbase->GetColumnName(question.column), question.row});
    }
    Tell(*recorder, recorder->Ended(game->points, game->questionTotal, how, notReached));
    return true;
}

void TFormMain::AfterGame() {
    if (!recorder || !reviewMistakes)
        return;
    const PlayedGame* played = recorder->LastGame();
    if (!played)
        return;
    if (played->WrongAnswers() == 0) {
        ShowResult("", "No mistakes", "");
        return;
    }
    ShowReview(*played);
}

void TFormMain::ShowReview(const PlayedGame& played) {
    reviewedGame = std::make_unique<PlayedGame>(played);
    std::vector<ReviewRow> rows;
    for (const Mistake& mistake : played.Mistakes()) {
        ReviewRow row;
        row.asked = mistake.asked;
        row.chosen = mistake.chosen;
        row.milliseconds = mistake.milliseconds;
        row.column = mistake.column;
        // A column the database no longer has shows its name only.
        if (const int c = ColumnNamed(*dbase, mistake.column)) {
            row.askedText = dbase->GetEntryText(c, mistake.asked);
            row.askedPictures = dbase->GetEntryPictures(c, mistake.asked);
            if (mistake.chosen) {
                row.chosenText = dbase->GetEntryText(c, mistake.chosen);
                row.chosenPictures = dbase->GetEntryPictures(c, mistake.chosen);
            }
        }
        rows.push_back(std::move(row));
    }

    std::string title = PanelDisplay::TypeCaption(played.start.gameType) + ", ";
    if (played.start.kind == GameKind::Retry)
        title += "Retry, ";
    title += PanelDisplay::LevelCaption(played.start.level) + ", " + played.start.startColumn + ": " +
             Plural(played.WrongAnswers(), "mistake", "mistakes");
    if (!played.notReached.empty())
        title += ", " + Plural(static_cast<int>(played.notReached.size()), "question", "questions") +
                 " not answered";

    if (!reviewWindow) {
        reviewWindow = std::make_unique<ReviewWindow>(ImageLists(), ILseph.get(), ILSephMono.get());
        reviewWindow->onRetry = [this] { RetryMistakes(); };
        // Beside the main window where the screen has room, so that the game stays in view.
        const QRect main = Bounds();
        QRect place(main.right() + 8, main.top(), reviewWindow->width(), reviewWindow->height());
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect free = screen->availableGeometry();
            if (place.right() > free.right())
                place.moveRight(free.right());
            if (place.bottom() > free.bottom())
                place.moveBottom(free.bottom());
            place.moveLeft(std::max(place.left(), free.left()));
            place.moveTop(std::max(place.top(), free.top()));
        }
        reviewWindow->move(place.topLeft());
    }
    reviewWindow->ShowGame(gui::ToQString(title), std::move(rows));
    reviewWindow->show();
    reviewWindow->raise();
    reviewWindow->activateWindow();
}

void TFormMain::RetryMistakes() {
    if (!reviewedGame || !game)
        return;
    std::vector<Game::Question> questions;
    for (const Mistake& mistake : reviewedGame->Mistakes()) {
        if (const int c = ColumnNamed(*dbase, mistake.column))
            questions.push_back({c, mistake.asked});
    }
    if (questions.empty()) {
        ShowResult("", "Nothing to retry", "");
        return;
    }
    // The retry is played as the reviewed game was: its game type and level.
    game->SetRunning(0);
    game->SetGameType(reviewedGame->start.gameType);
    game->SetLevel(reviewedGame->start.level);
    game->PrepareRound(std::move(questions), RoundKind::Retry);
    FormButton1_dwn(this);
    if (game->IsRunning() && game->GetRoundKind() == RoundKind::Retry)
        ShowResult(PanelDisplay::TypeCaption(game->GetGameType()),
                   "Retry, " + Plural(game->questionTotal, "question", "questions"), "");
}

void TFormMain::MenueReviewLastClick(TObject*) {
    if (recorder && !recorder->OpenTried())
        OpenRecord();
    const PlayedGame* played = recorder ? recorder->LastGame() : nullptr;
    if (!played) {
        sound->PlaySystem();
        ShowResult("", "No game to review yet", "");
        return;
    }
    ShowReview(*played);
}

void TFormMain::MenueReviewMistakesClick(TObject*) {
    reviewMistakes = !reviewMistakes;
    ApplySettings();
}
