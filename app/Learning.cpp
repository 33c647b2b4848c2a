// The main window's record of answers and the review of a game: the game flow tells the recorder
// of each game, posed question and judged answer; after a game with mistakes the review window
// lists them, and "Retry These" plays exactly those questions again, in a new order. The review's
// list of the last games, read from the record, picks an earlier game to review.

#include "app/FormMain.h"

#include "data/ElementNames.h"
#include "data/VeshDBase.h"
#include "display/PanelDisplay.h"
#include "engine/Game.h"
#include "engine/Round.h"
#include "learning/AnswerLog.h"
#include "learning/CsvExport.h"
#include "learning/GameHistory.h"
#include "learning/GameRecorder.h"
#include "learning/Progress.h"
#include "learning/ReviewPlan.h"
#include "learning/Schedule.h"
#include "review/AnswerExport.h"
#include "review/ProgressWindow.h"
#include "review/ReviewWindow.h"
#include "gui/ErrorBox.h"
#include "platform/FolderAccess.h"
#include "platform/Paths.h"
#include "gui/QtText.h"
#include "gui/WindowFit.h"
#include "scores/HighScore.h"
#include "sound/Sound.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

// The column of the database named `name`; 0 when it no longer has one.
int ColumnNamed(const VeshDBase& dbase, const std::string& name) {
    for (int c = 1; c <= dbase.ColumnCount; ++c) {
        if (dbase.GetColumnName(c) == name)
            return c;
    }
    return 0;
}

// Whether the player has been told, last, that answers are not being kept.
void FollowNotice(const GameRecorder::Notice& notice, bool& notKeptTold) {
    if (notice.kind == GameRecorder::Notice::Kind::NotKept)
        notKeptTold = true;
    else if (notice.kind == GameRecorder::Notice::Kind::KeptAgain)
        notKeptTold = false;
}

} // namespace

void TFormMain::OpenRecord() {
    if (recorder)
        recorder->OpenIfPresent();
}

bool TFormMain::RecordReady(void (TFormMain::*command)()) {
    if (!recorder)
        return false;
    if (!recorder->OpenTried())
        recorder->OpenIfPresent();
    if (!recorder->Opening())
        return true;
    // A large record takes a moment to check as it opens: the command runs once it is open,
    // and the window stays responsive meanwhile.
    afterOpening = [this, command] { (this->*command)(); };
    ShowResult("", gui::FromQString(tr("Opening the record of your answers...")), "");
    return false;
}

void TFormMain::TakeRecordNotices() {
    if (!recorder || showingRecordNotice)
        return;
    showingRecordNotice = true;
    for (std::vector<GameRecorder::Notice> notices = recorder->TakeNotices(); !notices.empty();
         notices = recorder ? recorder->TakeNotices() : std::vector<GameRecorder::Notice>{}) {
        for (const GameRecorder::Notice& notice : notices) {
            FollowNotice(notice, recordNotKeptTold);
            // No game clock runs on while the player reads a message.
            const bool clockRan = Timer1->isActive();
            RunTimer(Timer1, false);
            gui::ShowError(notice.text);
            if (clockRan && game && game->IsRunning())
                RunTimer(Timer1, true);
        }
    }
    showingRecordNotice = false;
    // A command that waited for the record runs now, unless a game was started meanwhile.
    if (afterOpening && recorder && !recorder->Opening()) {
        const std::function<void()> command = std::exchange(afterOpening, nullptr);
        if (!game || !game->IsRunning())
            command();
    }
}

void TFormMain::SettleRecord() {
    if (!recorder)
        return;
    recorder->WaitUntilOpened(std::chrono::seconds(10));
    TakeRecordNotices();
    // A record that takes no answers would keep the wait to its end.
    recorder->Flush(recordNotKeptTold ? std::chrono::seconds(0) : std::chrono::seconds(10));
    TakeRecordNotices();
}

void TFormMain::CloseRecord() {
    if (!recorder)
        return;
    const int lost = recorder->Close();
    // At quit only what is lost is worth a message, and only to a player who does not know yet
    // that answers are not being kept.
    for (const GameRecorder::Notice& notice : recorder->TakeNotices())
        FollowNotice(notice, recordNotKeptTold);
    if (lost > 0 && !recordNotKeptTold)
        gui::ShowError(gui::FromQString(
            (lost == 1 ? tr("%1 answer of this run could not be written to the record of your answers (%2) "
                            "and is lost.")
                       : tr("%1 answers of this run could not be written to the record of your answers (%2) "
                            "and are lost."))
                .arg(QString::number(lost), gui::ToQString(RealPathOf(AnswerLogFileName)))));
}

bool TFormMain::GameHoldsLookUps() const {
    return game && game->IsRunning() && game->GetRoundKind() == RoundKind::Classic;
}

void TFormMain::EnableLookUps() {
    const bool allowed = !GameHoldsLookUps();
    for (QAction* item : {MenueReviewDue, MenueReviewLast, MenueProgress})
        item->setEnabled(allowed);
    if (reviewWindow) {
        reviewWindow->AllowRetry(allowed);
        reviewWindow->AllowChoosing(allowed);
    }
}

void TFormMain::KeepPlayerChoices() {
    if (!playerChoices)
        playerChoices = {game->GetLevel(), game->GetGameType()};
}

void TFormMain::RestorePlayerChoices() {
    if (!playerChoices || !game)
        return;
    game->SetLevel(playerChoices->first);
    game->SetGameType(playerChoices->second);
    playerChoices.reset();
}

void TFormMain::RecordGameStart() {
    if (!recorder)
        return;
    GameStart start;
    start.level = game->GetLevel();
    start.gameType = game->GetGameType();
    start.timeMode = game->GetTimeMode();
    start.startColumn = dbase->GetColumnName(game->GetStartColumn());
    switch (game->GetRoundKind()) {
    case RoundKind::Retry:
        start.kind = GameKind::Retry;
        break;
    case RoundKind::Review:
        start.kind = GameKind::Review;
        break;
    default:
        start.kind = GameKind::Game;
        break;
    }
    recorder->StartGame(start);
    recorder->QuestionPosed();
}

void TFormMain::RecordAnswer(int chosen, bool right) {
    if (recorder)
        recorder->Answered(dbase->GetColumnName(CurColumn()), CurRow(), chosen, right);
}

bool TFormMain::RecordGameEnd(GameEnd how) {
    if (!recorder || !recorder->InGame())
        return false;
    std::vector<Unanswered> notReached;
    if (how == GameEnd::TimeUp) {
        for (const Game::Question& question : game->QuestionsLeft())
            notReached.push_back({dbase->GetColumnName(question.column), question.row});
    }
    recorder->Ended(game->points, game->questionTotal, how, notReached);
    return true;
}

void TFormMain::AfterGame() {
    if (!recorder || !reviewMistakes)
        return;
    const PlayedGame* played = recorder->LastGame();
    if (!played)
        return;
    // A time-out leaves the questions not reached to review, even without a wrong answer.
    if (played->Mistakes().empty()) {
        ShowResult("", gui::FromQString(tr("No mistakes")), "");
        return;
    }
    ShowReview(*played);
    ShowReviewHistory();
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
                // A sphere or path the column has nothing for says so rather than nothing.
                if (row.chosenText.empty() && row.chosenPictures.empty())
                    row.chosenText = gui::FromQString(tr("(no item in this column)"));
            }
        } else {
            row.askedText = gui::FromQString(tr("(the column is no longer in the database)"));
        }
        rows.push_back(std::move(row));
    }

    QString level = gui::ToQString(PanelDisplay::LevelCaption(played.start.level));
    if (played.start.kind == GameKind::Retry)
        level = tr("Retry, %1").arg(level);
    else if (played.start.kind == GameKind::Review)
        level = tr("Review, %1").arg(level);
    const int wrong = played.WrongAnswers();
    QString title = tr("%1, %2, %3: %4")
                        .arg(gui::ToQString(PanelDisplay::TypeCaption(played.start.gameType)), level,
                             gui::ToQString(played.start.startColumn),
                             (wrong == 1 ? tr("%1 mistake") : tr("%1 mistakes")).arg(wrong));
    if (!played.notReached.empty())
        title += tr(", %1 not reached").arg(played.notReached.size());

    if (!reviewWindow) {
        reviewWindow = std::make_unique<ReviewWindow>(ImageLists(), ILseph.get(), ILSephMono.get());
        reviewWindow->onRetry = [this] { RetryMistakes(); };
        reviewWindow->onChooseGame = [this](std::int64_t id) { return ReviewEarlierGame(id); };
        // Beside the main window where its screen has room, so that the game stays in view.
        gui::PlaceInside(*reviewWindow, QPoint(frameGeometry().right() + 9, frameGeometry().top()), this);
    }
    reviewWindow->ShowGame(title, std::move(rows));
    reviewWindow->AllowRetry(!GameHoldsLookUps());
    reviewWindow->AllowChoosing(!GameHoldsLookUps());
    reviewWindow->show();
    reviewWindow->raise();
    reviewWindow->activateWindow();
}

void TFormMain::ShowReviewHistory() {
    if (!reviewWindow || !recorder)
        return;
    std::string error;
    std::vector<GameSummary> games =
        RecentGames(ResolvePath(AnswerLogFileName).string(), RecentGameCount, error);
    // Asked after the record was read, so that a game written meanwhile is not listed twice.
    const PlayedGame* last = recorder->LastGame();
    const std::int64_t lastId = last ? recorder->LastGameId() : 0;
    historyPending.reset();
    int shown = -1;
    if (last) {
        const auto listed = std::find_if(games.begin(), games.end(),
                                         [lastId](const GameSummary& game) { return game.id == lastId; });
        if (lastId != 0 && listed != games.end()) {
            shown = static_cast<int>(listed - games.begin());
        } else {
            // Written on the record's own thread (and held while another program locks the
            // file), this run's last game may not be in the record yet: it comes first.
            historyPending = std::make_unique<PlayedGame>(*last);
            games.insert(games.begin(), SummaryOf(*last, 0));
            games.resize(std::min(games.size(), static_cast<size_t>(RecentGameCount)));
            shown = 0;
        }
    }
    std::vector<GameEntry> entries;
    for (const GameSummary& game : games)
        entries.push_back({game.id, gui::ToQString(SummaryText(game))});
    reviewWindow->ShowHistory(
        std::move(entries), shown,
        error.empty() ? QString() : tr("Earlier games are not listed: %1").arg(gui::ToQString(error)));
}

bool TFormMain::ReviewEarlierGame(std::int64_t id) {
    if (GameHoldsLookUps())
        return false;
    if (id == 0) {
        if (!historyPending)
            return false;
        ShowReview(*historyPending);
        return true;
    }
    std::string error;
    const std::optional<RecordedGame> recorded = GameById(ResolvePath(AnswerLogFileName).string(), id, error);
    if (!recorded) {
        const QString reason = error.empty() ? tr("it is no longer there") : gui::ToQString(error);
        gui::ShowError(gui::FromQString(
            tr("The game could not be read from the record of your answers: %1").arg(reason)));
        return false;
    }
    ShowReview(PlayedGame::From(*recorded));
    return true;
}

void TFormMain::RetryMistakes() {
    if (!reviewedGame || !game || GameHoldsLookUps())
        return;
    std::vector<std::pair<int, int>> questions;
    for (const Mistake& mistake : reviewedGame->Mistakes()) {
        // A question missed again on its repeats is retried once, as any other.
        const int c = ColumnNamed(*dbase, mistake.column);
        if (c &&
            std::find(questions.begin(), questions.end(), std::pair{c, mistake.asked}) == questions.end())
            questions.push_back({c, mistake.asked});
    }
    // The retry is played as the reviewed game was: its game type and level, for this round only.
    KeepPlayerChoices();
    game->SetRunning(0);
    game->SetGameType(reviewedGame->start.gameType);
    game->SetLevel(reviewedGame->start.level);
    if (!StartPreparedRound(std::move(questions), static_cast<int>(RoundKind::Retry))) {
        RestorePlayerChoices();
        ApplySettings();
        ShowResult("", gui::FromQString(tr("Nothing to retry")), "");
    }
}

bool TFormMain::StartPreparedRound(std::vector<std::pair<int, int>> questions, int kind,
                                   const std::string& summary) {
    std::vector<Game::Question> list;
    for (const auto& [column, row] : questions)
        list.push_back({column, row});
    if (list.empty())
        return false;
    KeepPlayerChoices();
    // A round is recorded: the tutorial, which is not, plays it at level Easy.
    if (game->GetLevel() == Level::Tutorial)
        game->SetLevel(Level::Easy);
    const RoundKind round = static_cast<RoundKind>(kind);
    game->PrepareRound(std::move(list), round);
    FormButton1_dwn();
    if (!game->IsRunning() || game->GetRoundKind() != round)
        return false;
    ShowResult(summary.empty() ? PanelDisplay::TypeCaption(game->GetGameType()) : summary,
               RoundCountText(*game), "");
    return true;
}

std::int64_t TFormMain::LearningNow() const {
    if (learningClock)
        return learningClock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void TFormMain::MenueReviewDueClick() {
    if (GameHoldsLookUps())
        return;
    if (!game || !RecordReady(&TFormMain::MenueReviewDueClick))
        return;
    // Every cell the database can ask, in column and row order.
    std::vector<Item> askable;
    const int columns = std::min(dbase->ColumnCount, Game::MaxColumns);
    for (int c = 1; c <= columns; ++c) {
        const std::string name = dbase->GetColumnName(c);
        for (int r = 1; r <= Game::RowCount; ++r) {
            const std::string entry = dbase->GetEntry(c, r);
            if (!entry.empty() && entry != "SSNILSS")
                askable.push_back({name, r});
        }
    }
    const std::int64_t now = LearningNow();
    const ReviewPlan plan =
        PlanReview(recorder->Cards(), askable, dbase->GetColumnName(game->GetStartColumn()), now);
    std::vector<std::pair<int, int>> questions;
    for (const Item& item : plan.items) {
        if (const int c = ColumnNamed(*dbase, item.column))
            questions.push_back({c, item.element});
    }
    if (!StartPreparedRound(std::move(questions), static_cast<int>(RoundKind::Review), PlanSummary(plan))) {
        RestorePlayerChoices();
        ApplySettings();
        sound->PlaySystem();
        ShowResult(gui::FromQString(tr("Nothing due")),
                   gui::FromQString(
                       plan.nextDue ? tr("Next review: %1").arg(gui::ToQString(TimeUntil(plan.nextDue, now)))
                                    : tr("Nothing to review")),
                   "");
    }
}

void TFormMain::MenueProgressClick() {
    if (GameHoldsLookUps())
        return;
    if (!RecordReady(&TFormMain::MenueProgressClick))
        return;
    ProgressData data;
    const int columns = std::min(dbase->ColumnCount, Game::MaxColumns);
    for (int c = 1; c <= columns; ++c) {
        ProgressColumn column;
        column.name = dbase->GetColumnName(c);
        for (int r = 1; r <= Game::RowCount; ++r) {
            const std::string entry = dbase->GetEntry(c, r);
            if (entry.empty() || entry == "SSNILSS")
                continue;
            // An item of pictures only is named by its picture reference.
            const std::string text = dbase->GetEntryText(c, r);
            column.items[static_cast<size_t>(r)] = text.empty() ? dbase->GetEntryPictures(c, r) : text;
        }
        data.columns.push_back(std::move(column));
    }
    data.now = LearningNow();
    data.cards = recorder->Cards();
    const std::int64_t today = DayOf(data.now);
    data.days = recorder->Days(today - 89, today);
    data.column = std::clamp(game->GetStartColumn() - 1, 0, std::max(0, columns - 1));
    if (!progressWindow) {
        progressWindow = std::make_unique<ProgressWindow>(ILseph.get(), ILSephMono.get());
        gui::CentreOver(*progressWindow, this, progressWindow->size());
    }
    progressWindow->ShowProgress(std::move(data));
}

void TFormMain::MenueExportClick() {
    if (!RecordReady(&TFormMain::MenueExportClick))
        return;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export Answers"), QDir::home().filePath("morvenia-answers.csv"), tr("CSV files (*.csv)"));
    if (!path.isEmpty())
        ExportAnswers(path.toStdString());
}

bool TFormMain::ExportAnswers(const std::string& path) {
    const std::string record = ResolvePath(AnswerLogFileName).string();
    std::error_code missing;
    if (!std::filesystem::exists(record, missing)) {
        gui::ShowError(
            gui::FromQString(tr("The answers could not be exported: there is no record of answers yet")));
        return false;
    }
    // What the record has not taken yet (another program holds it) is not in the file.
    if (recorder && recorder->Unwritten() > 0)
        recorder->Flush(std::chrono::milliseconds(100));
    // The items as the database spells them now, for every column it has.
    ExportItems items;
    for (int c = 1; c <= std::min(dbase->ColumnCount, Game::MaxColumns); ++c) {
        const std::string name = dbase->GetColumnName(c);
        for (int r = 1; r <= Game::RowCount; ++r) {
            if (dbase->GetEntry(c, r) == "SSNILSS")
                continue;
            const std::string item = SpokenItem(dbase->GetEntryText(c, r), dbase->GetEntryPictures(c, r));
            if (!item.empty())
                items[{name, r}] = item;
        }
    }
    const ExportOutcome outcome = RunAnswerExport(this, record, path, items);
    if (outcome.result == ExportResult::Written) {
        ShowResult(gui::FromQString(tr("Exported:")), path.substr(path.find_last_of('/') + 1), "");
        return true;
    }
    if (outcome.result == ExportResult::Failed)
        gui::ShowError(
            gui::FromQString(tr("The answers could not be exported: %1").arg(gui::ToQString(outcome.error))));
    else
        ShowResult("", gui::FromQString(tr("Export cancelled")), "");
    return false;
}

void TFormMain::MenueReviewLastClick() {
    if (GameHoldsLookUps())
        return;
    if (!RecordReady(&TFormMain::MenueReviewLastClick))
        return;
    const PlayedGame* played = recorder->LastGame();
    if (!played) {
        sound->PlaySystem();
        ShowResult("", gui::FromQString(tr("No game to review yet")), "");
        return;
    }
    ShowReview(*played);
    ShowReviewHistory();
}

void TFormMain::MenueReviewMistakesClick() {
    reviewMistakes = !reviewMistakes;
    ApplySettings();
}
