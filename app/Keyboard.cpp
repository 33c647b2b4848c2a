// The game by keyboard: the falcon, the tree and the item table take the focus in that order
// (Tab); arrows and typed numbers move a focus ring over the tree, keys move the table's cursor,
// and Enter or Space answers exactly as a click on the same element or entry. Screen readers
// hear the tree's and the table's current item.

#include "app/FormMain.h"

#include "data/ElementNames.h"
#include "display/ItemTable.h"
#include "engine/Game.h"
#include "gui/Accessible.h"
#include "gui/PictureView.h"
#include "gui/QtText.h"
#include "tree/SimpleTree.h"
#include "tree/TreeKeys.h"
#include "tree/TreeView.h"

#include <chrono>

namespace {

long long SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool IsAnswerKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Space;
}

bool MovesInTable(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// What a screen reader adds to an element's name: the mark it carries.
std::string SpokenState(int state) {
    switch (state) {
    case StateTrue:
        return gui::FromQString(QCoreApplication::translate("TFormMain", "right"));
    case StateFalse:
        return gui::FromQString(QCoreApplication::translate("TFormMain", "wrong"));
    case StateHigh:
        return gui::FromQString(QCoreApplication::translate("TFormMain", "asked"));
    default:
        return "";
    }
}

} // namespace

void TFormMain::SetUpKeyboard() {
    // The tree and the falcon (Enter or Space start a game) are keyboard controls of their own.
    PBWantedT1->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(ImageFalke, PBTree);
    QWidget::setTabOrder(PBTree, PBWantedT1);

    PBTree->keyDown = [this](int key) { return PBTreeKeyDown(key); };
    PBTree->keyPress = [this](char key) { return PBTreeKeyPress(key); };
    PBTree->focusChanged = [this] { ShowFocusRing(); };
    // A click on the tree is mouse play: the ring gives way until a key is used again.
    const auto treeClick = PBTree->mouseDown;
    PBTree->mouseDown = [this, treeClick](int x, int y) {
        keyboardMode = false;
        ShowFocusRing();
        treeClick(x, y);
    };
    ImageFalke->pressed = [this] { keyboardMode = false; };

    PBWantedT1->keyDown = [this](int key) { return PBWantedT1KeyDown(key); };
    PBWantedT1->keyPress = [this](char key) { return PBWantedT1KeyPress(key); };

    gui::AccessibleItems elements;
    elements.count = [] { return SimpleTree::ElementCount; };
    elements.name = [](int index) { return SpokenElementName(index + 1); };
    // A screen reader may ask while the window is torn down, after its parts are gone.
    elements.description = [this](int index) {
        return tree ? SpokenState(tree->Element(index + 1).state) : "";
    };
    elements.place = [this](int index) {
        if (!tree)
            return QRect();
        const TreeElement& e = tree->Element(index + 1);
        return PBTree->ToWidget(QRect(QPoint(std::min(e.x1, e.x2), std::min(e.y1, e.y2)),
                                      QPoint(std::max(e.x1, e.x2), std::max(e.y1, e.y2)))
                                    .adjusted(-5, -5, 5, 5));
    };
    elements.current = [this] { return treeFocus - 1; };
    gui::MakeAccessibleList(*PBTree, gui::FromQString(tr("Tree of Life")),
                            gui::FromQString(tr("Tree of Life")), std::move(elements));

    gui::AccessibleItems entries;
    entries.count = [this] {
        return game && itemTable && game->GetGameType() == GameType::SelectItem ? itemTable->Entries() : 0;
    };
    entries.name = [this](int index) { return itemTable ? itemTable->EntryName(index + 1) : ""; };
    entries.place = [this](int index) {
        return itemTable ? PBWantedT1->ToWidget(itemTable->EntryPlace(index + 1)) : QRect();
    };
    entries.current = [this] {
        return itemTable && hoverItem >= 1 && hoverItem <= itemTable->Entries() ? hoverItem - 1 : -1;
    };
    gui::MakeAccessibleList(*PBWantedT1, gui::FromQString(tr("Items")), gui::FromQString(tr("Item table")),
                            std::move(entries));
}

void TFormMain::FocusAnswerPlace() {
    if (game->GetGameType() == GameType::SelectItem)
        PBWantedT1->setFocus(Qt::OtherFocusReason);
    else
        PBTree->setFocus(Qt::OtherFocusReason);
}

void TFormMain::ShowFocusRing() {
    // The window's teardown takes the focus away after the tree is gone.
    if (!tree)
        return;
    tree->SetFocusRing(PBTree->hasFocus() && keyboardMode ? treeFocus : 0);
}

void TFormMain::FocusOnTree(int element) {
    if (!tree || !SimpleTree::Valid(element))
        return;
    keyboardMode = true;
    treeFocus = element;
    ShowFocusRing();
    // The highlight and the tutorial's answer follow the ring as they follow the mouse.
    HoverOnTree(element);
    gui::AccessibleCurrentChanged(*PBTree);
}

bool TFormMain::PBTreeKeyDown(int key) {
    if (!tree)
        return false;
    int dx = 0;
    int dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        break;
    }
    if (dx != 0 || dy != 0) {
        numberEntry.Reset();
        FocusOnTree(ElementInDirection(*tree, treeFocus, dx, dy));
        return true;
    }
    if (IsAnswerKey(key)) {
        numberEntry.Reset();
        keyboardMode = true;
        ShowFocusRing();
        AnswerOnTree(treeFocus);
        return true;
    }
    return false;
}

bool TFormMain::PBTreeKeyPress(char key) {
    if (key < '0' || key > '9')
        return false;
    FocusOnTree(numberEntry.Type(key, SteadyMilliseconds()));
    return true;
}

bool TFormMain::PBWantedT1KeyDown(int key) {
    if (IsAnswerKey(key)) {
        typedInTable.clear();
        PBWantedT1MouseDwn();
        return true;
    }
    if (!MovesInTable(key) || !game || !game->IsRunning() || game->GetGameType() != GameType::SelectItem)
        return false;
    const int entry = itemTable->EntryForKey(hoverItem, key);
    typedInTable.clear();
    MarkEntry(entry);
    return true;
}

bool TFormMain::PBWantedT1KeyPress(char key) {
    if (!game || !game->IsRunning() || game->GetGameType() != GameType::SelectItem)
        return false;
    const long long now = SteadyMilliseconds();
    if (now - typedInTableAt > ElementNumberEntry::Pause)
        typedInTable.clear();
    typedInTableAt = now;
    typedInTable += key;
    MarkEntry(itemTable->EntryStartingWith(hoverItem, typedInTable));
    return true;
}
void TFormMain::MarkEntry(int entry) {
    if (!itemTable || entry < 1 || entry == hoverItem)
        return;
    hoverItem = itemTable->MoveTo(entry, game->GetLevel() == Level::Tutorial);
    gui::AccessibleCurrentChanged(*PBWantedT1);
}
