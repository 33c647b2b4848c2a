#include "app/FormMain.h"

#include "data/VeshDBase.h"
#include "engine/Game.h"
#include "scores/HighScore.h"
#include "sound/Sound.h"
#include "tree/SimpleTree.h"
#include "tree/TranspDraw.h"

namespace {

// Seconds counted by the clock in Tutorial; back to 0 only when a tick finds no game running.
int tutorialTicks = 0;

constexpr int Tutorial = -1;
constexpr int Hard = 2;
constexpr int SelectItem = 1;

} // namespace

void TFormMain::FormButton1_dwn(TObject*) {
    if (!game)
        return;
    introRunning = false;
    ShowPoints(0);

    hoverItem = 0;
    curColumn = 1;
    curRow = 1;

    sound->PlayStart();

    tree->ClearStates();
    tree->DrawAll();

    game->SetRunning(0);
    game->SetPoints(0);
    game->UpdateTimeBudget();

    ShowResult("", "", "");
    ShowPoints(0);

    if (game->GetLevel() >= 0) {
        FHighScore->LColum->SetCaption(dbase->GetColumnName(game->GetStartColumn()));
        FHighScore->PrepareTable(game->GetGameType(), game->GetLevel(), game->GetTimeMode(),
                                 game->GetStartColumn());
        FHighScore->SubmitScore(0, 0, game->questionTotal);
    }

    questionCount = game->BuildQuestions();
    if (questionCount < 1) {
        // A start column with nothing to ask (a hand-edited database) starts no game: the first
        // question would otherwise be another column's. The player is told why nothing happens.
        ApplySettings();
        ShowWanted("Nothing to ask in " + dbase->GetColumnName(game->GetStartColumn()),
                   "Choose another (Start-) Column.", "");
        return;
    }
    game->SetRunning(1);

    ProgressBarL->SetMin(0);
    ProgressBarL->SetMax(questionCount - 1);
    ProgressBarL->SetPosition(game->NextQuestion(curColumn, curRow));

    ApplySettings();
    PrepareColumn();

    if (game->GetGameType() == SelectItem) {
        DrawItemTable();
        tree->SetState(curRow, StateHigh);
    } else {
        ShowWanted("Choose Path for " + dbase->GetColumnName(curColumn) + ":", dbase->GetEntryText(curColumn, curRow),
                   dbase->GetEntryPictures(curColumn, curRow));
        panels->LoadSlot(slotTable);
        panels->FlushWork();
    }

    Timer1->SetEnabled(game->GetTimeMode() != 0);
}

void TFormMain::PBTreeMouseDwn(TObject*, TMouseButton, TShiftState, int X, int Y) {
    if (!game || game->GetGameType() == SelectItem)
        return;
    if (!game->IsRunning()) {
        sound->PlaySystem();
        ShowResult("", "Game not running. Please click Falcon to start!", "");
        return;
    }

    int a = lastValidPath && highlightPath ? hoverItem : tree->HitTest(X, Y);
    if (a == AmbiguousClick) {
        sound->PlaySystem();
        ShowResult("Ambiguos Path Click!", "Try Again!", "");
        return;
    }
    if (a < 1 || a > SimpleTree::ElementCount) {
        sound->PlaySystem();
        ShowResult("No Path clicked!", "Try Again!", "");
        return;
    }

    ShowResult("You chose:", dbase->GetEntryText(curColumn, a), dbase->GetEntryPictures(curColumn, a));
    bool right = dbase->GetEntryText(curColumn, curRow) == dbase->GetEntryText(curColumn, a) &&
                 dbase->GetEntryPictures(curColumn, curRow) == dbase->GetEntryPictures(curColumn, a);
    int mark;
    if (right) {
        if (game->GetLevel() != Tutorial)
            game->AddPoint();
        sound->PlayHit();
        ShowPoints(game->points);
        mark = StateTrue;
    } else {
        sound->PlayMiss();
        mark = StateFalse;
    }
    if (game->GetLevel() == Hard)
        tree->FlashPair(a, curRow);
    else
        tree->SetState(curRow, mark);

    Sleep(200);

    int column = curColumn;
    int remaining = game->NextQuestion(curColumn, curRow);
    ProgressBarL->SetPosition(remaining);
    if (remaining < 0) {
        sound->PlayEnd();
        game->SetRunning(0);
        if (game->GetLevel() != Tutorial) {
            FHighScore->SubmitScore(game->points, game->timeLeft, game->questionTotal);
            FHighScore->ShowModal();
        }
        return;
    }
    if (curColumn != column)
        PrepareColumn();
    ShowWanted("Choose Path for " + dbase->GetColumnName(curColumn) + ":", dbase->GetEntryText(curColumn, curRow),
               dbase->GetEntryPictures(curColumn, curRow));
}

void TFormMain::PBWantedT1MouseDwn(TObject*, TMouseButton, TShiftState, int, int) {
    if (!game)
        return;
    if (!game->IsRunning()) {
        sound->PlaySystem();
        ShowWanted("", "Game not running. Please click Falcon to start!", "");
        return;
    }
    if (game->GetGameType() != SelectItem)
        return;
    int e = hoverItem;
    if (e < 1 || e > SimpleTree::ElementCount)
        return;
    int b = game->GetItemRow(e);
    if (b < 1 || b > SimpleTree::ElementCount)
        return;

    bool right = dbase->GetEntryText(curColumn, curRow) == dbase->GetEntryText(curColumn, b) &&
                 dbase->GetEntryPictures(curColumn, curRow) == dbase->GetEntryPictures(curColumn, b);
    if (right) {
        sound->PlayHit();
        if (game->GetLevel() != Tutorial)
            game->AddPoint();
        tree->FlashPair(curRow, curRow);
        tree->SetState(b, StateTrue);
        ShowPoints(game->points);
    } else {
        tree->FlashPair(curRow, b);
        tree->SetState(curRow, StateFalse);
        sound->PlayMiss();
    }

    int column = curColumn;
    Sleep(300);
    int remaining = game->NextQuestion(curColumn, curRow);
    ProgressBarL->SetPosition(remaining);
    if (remaining < 0) {
        sound->PlayEnd();
        game->SetRunning(0);
        Timer1->SetEnabled(false);
        if (game->GetLevel() != Tutorial) {
            FHighScore->SubmitScore(game->points, game->timeLeft, game->questionTotal);
            FHighScore->ShowModal();
        }
        return;
    }
    if (curColumn != column) {
        DrawItemTable();
        PrepareColumn();
    }
    tree->SetState(curRow, StateHigh);
}

void TFormMain::Timer1Timer(TObject*) {
    if (!game)
        return;
    if (!game->IsRunning()) {
        Timer1->SetEnabled(false);
        tutorialTicks = 0;
        return;
    }
    sound->PlayClockTick();
    if (game->GetLevel() == Tutorial) {
        ++tutorialTicks;
        ShowPoints(tutorialTicks);
        return;
    }
    game->timeLeft -= 1;
    ProgressBarR->SetPosition(game->timeLeft);
    if (game->timeLeft >= 0)
        return;

    game->SetRunning(0);
    ShowWanted("Time:", "Time is Up!", "");
    Timer1->SetEnabled(false);
    sound->PlayEnd();
    FHighScore->SubmitScore(game->points, 0, game->questionTotal);
    // The clock also ticks while the player reads the high scores ("HighScores"): the open window
    // takes the score, as it cannot be made modal a second time.
    if (!FHighScore->Visible())
        FHighScore->ShowModal();
}
