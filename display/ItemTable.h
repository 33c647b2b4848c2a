#pragma once
// The item table of "Select Item" games: the entries of the current column in the table area,
// sorted or shuffled, in one of four layouts, optionally shaded, with a cursor that follows the
// mouse from entry to entry.

#include "display/PanelDisplay.h"

class Game;
class SimpleTree;
class VeshDBase;

class ItemTable {
public:
    /// Draws into `box` with `cursor` as the mouse cursor; the clean background and the drawn
    /// table are kept in the slots of `panels`.
    ItemTable(TPaintBox& box, TImage& cursor, TranspDraw& compositor, PanelDisplay& panels,
              const EntryPictures& pictures, Game& game, const VeshDBase& dbase, SimpleTree& tree);

    /// Draws the entries of `column` (shuffled when the column has a layout, sorted otherwise),
    /// on the shaded background when `shade`.
    void Draw(int column, bool shade);
    /// Darkens every other pixel of the work bitmap, when `shade`.
    void Shade(bool shade);
    /// The mouse at (x, y) of the table while a game runs: the cursor moves to the entry under it,
    /// and in a tutorial its element lights up on the tree. `hoverItem` is the entry the mouse was
    /// over; returns the entry it is over now (which may lie outside 1 .. 32).
    int MouseMove(int x, int y, int hoverItem, bool tutorial);
    /// The entry at (x, y) of the table (may lie outside 1 .. 32).
    int EntryAt(int x, int y) const;
    /// Moves the cursor to entry `entry` as a mouse over it would (see MouseMove).
    int MoveTo(int entry, int hoverItem, bool tutorial);

    // The keyboard.
    /// The entry a navigation key (VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_HOME,
    /// VK_END) leads to from `entry`; from no entry, the first (or the last, going up); 0 when the
    /// table is empty.
    int EntryForKey(int entry, WORD key) const;
    /// The next entry after `entry` (wrapping round) whose text begins with `typed`, ignoring
    /// case; typing more letters keeps the entry while it still fits. 0 when none does.
    int EntryStartingWith(int entry, const std::string& typed) const;
    /// The text entry `entry` shows, on one line; empty for a place without an entry.
    std::string EntryName(int entry) const;
    /// Where entry `entry` lies in the table's box.
    QRect EntryPlace(int entry) const;
    /// The entries the table shows now.
    int Entries() const { return tableEntries_; }

    /// The layout code of the current column's table (0 .. 3).
    int tableLayout = 0;
    /// The element lit up on the tree for the entry under the mouse (tutorial), or 0.
    int hoverPath = 0;

private:
    TPaintBox& box_;
    TImage& cursor_;
    TranspDraw& compositor_;
    PanelDisplay& panels_;
    EntryPictures pictures_;
    Game& game_;
    const VeshDBase& dbase_;
    SimpleTree& tree_;
    // Entries the table shows now, of column_: places after them answer nothing.
    int tableEntries_ = 0;
    int column_ = 0;
    // The shade the drawn table background was made with, and the cursor's size.
    bool shadedTableShade_ = false;
    int cursorWidth_ = -1;
    int cursorHeight_ = -1;
};
