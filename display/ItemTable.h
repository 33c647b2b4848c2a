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
    // Entries the table shows now: places after them answer nothing.
    int tableEntries_ = 0;
    // The shade the drawn table background was made with, and the cursor's size.
    bool shadedTableShade_ = false;
    int cursorWidth_ = -1;
    int cursorHeight_ = -1;
};
