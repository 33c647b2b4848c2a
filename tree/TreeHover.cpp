#include "app/FormMain.h"

#include "data/VeshDBase.h"
#include "engine/Game.h"
#include "tree/SimpleTree.h"

namespace {

// One set for the program: they survive games, column changes and option changes.
int hoverCurrent = 0;
int hoverPrevious = 0;
int lastHighlighted = 1;

bool IsElement(int n) {
    return n >= 1 && n <= SimpleTree::ElementCount;
}

} // namespace

void TFormMain::PBTreeMouseMove(TObject*, TShiftState, int X, int Y) {
    if (!game || !game->IsRunning() || game->GetGameType() != 0)
        return;

    hoverCurrent = tree->HitTest(X, Y);
    if (hoverCurrent > SimpleTree::ElementCount)
        hoverCurrent = 0;
    if (IsElement(hoverCurrent))
        hoverItem = hoverCurrent;

    if (highlightPath) {
        if (lastValidPath) {
            if (IsElement(hoverCurrent) && hoverCurrent != lastHighlighted) {
                tree->Restore(lastHighlighted);
                tree->Highlight(hoverCurrent);
                lastHighlighted = hoverCurrent;
            }
        } else if (hoverCurrent != hoverPrevious) {
            if (IsElement(hoverPrevious))
                tree->Restore(hoverPrevious);
            if (IsElement(hoverCurrent))
                tree->Highlight(hoverCurrent);
        }
    }

    if (game->GetLevel() == -1 && hoverCurrent != hoverPrevious) {
        if (!lastValidPath)
            ShowResult("", "", "");
        if (IsElement(hoverCurrent)) {
            int k = lastValidPath ? lastHighlighted : hoverCurrent;
            ShowResult("", dbase->GetEntryText(curColumn, k), dbase->GetEntryPictures(curColumn, k));
        }
    }

    hoverPrevious = hoverCurrent;
}
