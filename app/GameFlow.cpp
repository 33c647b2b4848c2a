#include "app/FormMain.h"

#include "data/ElementNames.h"
#include "data/VeshDBase.h"
#include "display/Intro.h"
#include "display/PanelDisplay.h"
#include "engine/Game.h"
#include "engine/Round.h"
#include "learning/GameRecorder.h"
#include "gui/ModalDialog.h"
#include "gui/QtText.h"
#include "gui/Pause.h"
#include "scores/HighScore.h"
#include "sound/Sound.h"
#include "tree/SimpleTree.h"

void TFormMain::FormButton1_dwn() {
    if (!game)
        return;
    // What an answer of the game before still had to do after its pause is left undone.
    ++gameNumber;
    // A game still running is abandoned: what was answered of it is kept.
    RecordGameEnd(GameEnd::Abandoned);
    // A game of the player's own is played in the player's level and game type.
    if (!game->RoundPrepared())
        RestorePlayerChoices();
    intro->introRunning = false;
    ShowPoints(0);

    hoverItem = 0;

    sound->PlayStart();

    tree->ClearStates();
    tree->SetCorrection(0, 0);
    tree->DrawAll();

    game->SetRunning(0);
    game->SetPoints(0);
    game->UpdateTimeBudget();

    ShowResult("", "", "");
    ShowPoints(0);

    if (game->GetLevel() >= 0 && !game->RoundPrepared()) {
        FHighScore->SetColumnCaption(gui::ToQString(dbase->GetColumnName(game->GetStartColumn())));
        FHighScore->PrepareTable(game->GetGameType(), game->GetLevel(), game->GetTimeMode(),
                                 game->GetStartColumn());
        FHighScore->SubmitScore(0, 0, game->questionTotal);
    }

    int remaining = 0;
    const int questions = round->Begin(remaining);
    if (questions < 1) {
        // A start column with nothing to ask (a hand-edited database) starts no game: the first
        // question would otherwise be another column's. The player is told why nothing happens.
        ApplySettings();
        ShowWanted(
            gui::FromQString(
                tr("Nothing to ask in %1").arg(gui::ToQString(dbase->GetColumnName(game->GetStartColumn())))),
            gui::FromQString(tr("Choose another (Start-) Column.")), "");
        return;
    }
    ProgressBarL->SetMax(questions - 1);
    ProgressBarL->SetPosition(remaining);

    ApplySettings();
    PrepareColumn();

    if (game->GetGameType() == GameType::SelectItem) {
        DrawItemTable();
        tree->SetState(CurRow(), StateHigh);
    } else {
        ShowQuestion();
        ClearTableArea();
    }

    RunTimer(Timer1, game->GetTimeMode() != 0);
    RecordGameStart();
    FocusAnswerPlace();
}

void TFormMain::PBTreeMouseDwn(int X, int Y) {
    if (!tree)
        return;
    AnswerOnTree(lastValidPath && highlightPath ? hoverItem : tree->HitTest(X, Y));
}

void TFormMain::AnswerOnTree(int a) {
    if (!game || game->GetGameType() == GameType::SelectItem)
        return;
    if (!game->IsRunning()) {
        sound->PlaySystem();
        ShowResult("", gui::FromQString(tr("Game not running. Please click Falcon to start!")), "");
        return;
    }

    if (a == AmbiguousClick) {
        sound->PlaySystem();
        ShowResult(gui::FromQString(tr("Ambiguos Path Click!")), gui::FromQString(tr("Try Again!")), "");
        return;
    }
    if (a < 1 || a > SimpleTree::ElementCount) {
        sound->PlaySystem();
        ShowResult(gui::FromQString(tr("No Path clicked!")), gui::FromQString(tr("Try Again!")), "");
        return;
    }

    ShowOutcome(round->Answer(a));
}

void TFormMain::PBWantedT1MouseDwn() {
    if (!game)
        return;
    if (!game->IsRunning()) {
        sound->PlaySystem();
        ShowWanted("", gui::FromQString(tr("Game not running. Please click Falcon to start!")), "");
        return;
    }
    if (game->GetGameType() != GameType::SelectItem)
        return;
    int e = hoverItem;
    if (e < 1 || e > SimpleTree::ElementCount)
        return;
    int b = game->GetItemRow(e);
    if (b < 1 || b > SimpleTree::ElementCount)
        return;

    ShowOutcome(round->Answer(b));
}

void TFormMain::ShowOutcome(const Round::Outcome& outcome) {
    ShowAnswer(outcome.chosen, outcome.right);
    RecordAnswer(outcome.chosen, outcome.right);
    const SimpleTree::Sign sign = outcome.right ? SimpleTree::Sign::Tick : SimpleTree::Sign::Cross;
    // A table's answer flashes before it sounds a miss and counts a point after its marks; a
    // tree's sounds first.
    const bool marksFirst = game->GetGameType() == GameType::SelectItem;
    if (outcome.right) {
        sound->PlayHit();
        if (!marksFirst)
            ShowPoints(game->points);
    } else if (!marksFirst) {
        sound->PlayMiss();
    }
    // The flash and the pause run on timers; what follows them belongs to this game only.
    const int number = gameNumber;
    auto afterFlash = [this, outcome, marksFirst, number] {
        if (number != gameNumber)
            return;
        if (outcome.marked != 0)
            tree->SetState(outcome.marked, outcome.right ? StateTrue : StateFalse);
        if (marksFirst) {
            if (outcome.right)
                ShowPoints(game->points);
            else
                sound->PlayMiss();
        }
        NextQuestion(outcome.pause, outcome.endStopsClock);
    };
    if (outcome.flashFirst != 0)
        tree->FlashPair(outcome.flashFirst, outcome.flashSecond, sign, this, afterFlash);
    else
        afterFlash();
}

void TFormMain::ShowAnswer(int chosen, bool right) {
    const bool correct = !right && showRightAnswer;
    std::string chosenText = dbase->GetEntryText(CurColumn(), chosen);
    const std::string chosenPictures = dbase->GetEntryPictures(CurColumn(), chosen);
    // Beside the right answer, a choice without an item says so rather than nothing.
    if (correct && chosenText.find_first_not_of(' ') == std::string::npos && chosenPictures.empty())
        chosenText = gui::FromQString(tr("(no item in this column)"));
    // Under the choice: the right answer after a wrong one, and in a round what is to be asked again.
    std::string note = correct ? RightAnswerText() : "";
    if (game->GetRoundKind() != RoundKind::Classic && game->RepeatsToCome() > 0)
        note += (note.empty() ? "" : "; ") + gui::FromQString(tr("%1 to repeat").arg(game->RepeatsToCome()));
    ShowResult(gui::FromQString(tr("You chose:")), chosenText, chosenPictures, note);
    tree->SetCorrection(correct ? CurRow() : 0, correct ? chosen : 0);
}

std::string TFormMain::RightAnswerText() const {
    // An item of pictures other than letters alone is found by the ring on the tree, not named.
    const std::string item = SpokenItem(dbase->GetEntryText(CurColumn(), CurRow()),
                                        dbase->GetEntryPictures(CurColumn(), CurRow()));
    const std::string element = ElementNumberName(CurRow());
    if (item.empty())
        return gui::FromQString(tr("Right: %1").arg(gui::ToQString(element)));
    const bool itemAsked = game->GetGameType() == GameType::SelectItem;
    return gui::FromQString(
        tr("Right: %1, %2")
            .arg(gui::ToQString(itemAsked ? element : item), gui::ToQString(itemAsked ? item : element)));
}

void TFormMain::NextQuestion(int pause, bool stopClock) {
    const int number = gameNumber;
    Pause(pause, this, [this, stopClock, number] {
        // A game that ended meanwhile (its clock ran out) or was replaced asks nothing more.
        if (number != gameNumber || !game->IsRunning())
            return;
        // A round's repeats lengthen it.
        if (ProgressBarL->maximum() != QuestionCount() - 1)
            ProgressBarL->SetMax(QuestionCount() - 1);
        const Round::Step step = round->Next();
        ProgressBarL->SetPosition(step.remaining);
        if (step.over) {
            EndOfGame(stopClock);
            return;
        }
        if (recorder)
            recorder->QuestionPosed();
        AskQuestion(step.columnChanged);
    });
}

void TFormMain::AskQuestion(bool columnChanged) {
    if (game->GetGameType() == GameType::SelectItem) {
        if (columnChanged) {
            DrawItemTable();
            PrepareColumn();
        }
        tree->SetState(CurRow(), StateHigh);
        return;
    }
    if (columnChanged)
        PrepareColumn();
    ShowQuestion();
}

void TFormMain::PoseQuestion(int column, int row) {
    round->Ask(column, row);
}

void TFormMain::ShowQuestion() {
    ShowWanted(
        gui::FromQString(tr("Choose Path for %1:").arg(gui::ToQString(dbase->GetColumnName(CurColumn())))),
        dbase->GetEntryText(CurColumn(), CurRow()), dbase->GetEntryPictures(CurColumn(), CurRow()));
}

void TFormMain::EndOfGame(bool stopClock) {
    sound->PlayEnd();
    EnableLookUps();
    if (stopClock)
        RunTimer(Timer1, false);
    const bool recorded = RecordGameEnd(GameEnd::LastAnswer);
    if (game->EntersHighScores()) {
        FHighScore->SubmitScore(game->points, game->timeLeft, game->questionTotal);
        ShowModalDialog(*FHighScore);
    }
    if (playerChoices) {
        RestorePlayerChoices();
        ApplySettings();
    }
    if (recorded)
        AfterGame();
}

void TFormMain::Timer1Timer() {
    if (!game)
        return;
    const Round::Tick tick = round->ClockTick();
    if (tick == Round::Tick::Stopped) {
        RunTimer(Timer1, false);
        return;
    }
    sound->PlayClockTick();
    if (tick == Round::Tick::TutorialSecond) {
        ShowPoints(round->tutorialSeconds);
        return;
    }
    ProgressBarR->SetPosition(game->timeLeft);
    if (tick == Round::Tick::Second)
        return;

    ShowWanted(gui::FromQString(tr("Time:")), gui::FromQString(tr("Time is Up!")), "");
    RunTimer(Timer1, false);
    EnableLookUps();
    sound->PlayEnd();
    const bool recorded = RecordGameEnd(GameEnd::TimeUp);
    FHighScore->SubmitScore(game->points, 0, game->questionTotal);
    // The clock also ticks while the player reads the high scores ("HighScores"): the open window
    // takes the score, as it cannot be made modal a second time.
    if (!FHighScore->isVisible())
        ShowModalDialog(*FHighScore);
    if (recorded)
        AfterGame();
}
