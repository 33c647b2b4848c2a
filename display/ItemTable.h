#pragma once
// The item table of "Select Item" games: the entries of the current column in the table area,
// sorted or shuffled, in one of four layouts, optionally shaded, with the current entry shown as a
// band behind its row and an arrow at its start that follow the mouse and the keys from entry to
// entry. A text too wide for its cell is drawn smaller, so that every entry shows whole.

#include "display/PanelDisplay.h"

#include <QRect>

#include <memory>

class Game;
class SimpleTree;
class VeshDBase;

class ItemTable {
public:
    /// Draws into `box` with `cursor` as the mouse cursor; the clean background and the drawn
    /// table are kept in the slots of `panels`.
    ItemTable(TPaintBox& box, const QImage& cursor, TranspDraw& compositor, PanelDisplay& panels,
              const EntryPictures& pictures, Game& game, const VeshDBase& dbase, SimpleTree& tree);
    ~ItemTable();
    ItemTable(const ItemTable&) = delete;
    ItemTable& operator=(const ItemTable&) = delete;

    /// Draws the entries of `column` (shuffled when the column has a layout, sorted otherwise),
    /// on the shaded background when `shade`, with the band on entry `current` when it is one.
    void Draw(int column, bool shade, int current = 0);
    /// Darkens every other pixel of the work bitmap, when `shade`.
    void Shade(bool shade);
    /// The mouse at (x, y) of the table while a game runs: the band and the arrow move to the
    /// entry under it, and in a tutorial its element lights up on the tree. Returns the entry the
    /// mouse is over (which may lie outside 1 .. 32).
    int MouseMove(int x, int y, bool tutorial);
    /// The entry at (x, y) of the table (may lie outside 1 .. 32).
    int EntryAt(int x, int y) const;
    /// Moves the band and the arrow to entry `entry` as a mouse over it would (see MouseMove).
    int MoveTo(int entry, bool tutorial);
    /// The entry the band lies on, or 0.
    int Marked() const { return marked_; }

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
    /// Where entry `entry` lies in the table's box: its cell, which its band fills.
    QRect EntryPlace(int entry) const;
    /// An entry's text as last drawn: where it lies (as wide as the canvas's TextWidth measures
    /// it) and its size in pixels; an empty place for an entry without text.
    struct DrawnText {
        QRect place;
        int pixels = 0;
    };
    DrawnText EntryText(int entry) const;
    /// The entries the table shows now.
    int Entries() const { return tableEntries_; }

    /// The layout code of the current column's table (0 .. 3).
    int tableLayout = 0;
    /// The element lit up on the tree for the entry under the mouse (tutorial), or 0.
    int hoverPath = 0;

private:
    /// Loads the clean table background, shaded when `shade`, into the work bitmap (making it
    /// first when there is none); false when there is no background to draw on.
    bool LoadBackground(bool shade);
    /// Draws the whole table afresh: the band behind entry `marked` (none outside the entries),
    /// every entry's text and pictures, and the arrow at the band.
    void Paint(int marked);
    /// Writes one entry's text at (x, y) of a cell ending at `cellRight`, smaller when it would
    /// run past it, and keeps where it went.
    void WriteText(TCanvas* canvas, int entry, int x, int y, int cellRight, const std::string& shown);

    TPaintBox& box_;
    const QImage& cursor_;
    TranspDraw& compositor_;
    PanelDisplay& panels_;
    EntryPictures pictures_;
    Game& game_;
    const VeshDBase& dbase_;
    SimpleTree& tree_;
    // Entries the table shows now, of column_: places after them answer nothing.
    int tableEntries_ = 0;
    int column_ = 0;
    // The size the column's texts are drawn in when they fit.
    int textPoints_ = 10;
    // The shade the drawn table background was made with.
    bool shadedTableShade_ = false;
    int marked_ = 0;
    DrawnText drawnTexts_[33];
    /// The texts at each size they were drawn in, measured and laid out once: the table is drawn
    /// anew for every column, and shaping its texts was most of that work.
    class Texts;
    std::unique_ptr<Texts> texts_;
};
