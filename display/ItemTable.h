#pragma once
// The item table of "Select Item" games: the entries of the current column in the table area,
// sorted or shuffled, in one of four layouts, optionally shaded, with the current entry shown as a
// band behind its row and an arrow at its start that follow the mouse and the keys from entry to
// entry. A text too wide for its cell is drawn smaller, so that every entry shows whole.
//
// Drawing the table lays it out (where each text and picture goes); the table's widget paints
// that layout over the night sky whenever it is painted.

#include "display/PanelDisplay.h"

#include <QImage>
#include <QRect>

#include <memory>
#include <vector>

class Game;
class SimpleTree;
class VeshDBase;

class ItemTable {
public:
    /// Lays the table out for `box` (the size its face is drawn for) with `cursor` as the arrow;
    /// `box` repaints when the table changes, and paints it through Paint.
    ItemTable(PanelView& box, const QImage& cursor, const EntryPictures& pictures, Game& game,
              const VeshDBase& dbase, SimpleTree& tree);
    ~ItemTable();
    ItemTable(const ItemTable&) = delete;
    ItemTable& operator=(const ItemTable&) = delete;

    /// Draws the entries of `column` (shuffled when the column has a layout, sorted otherwise),
    /// on the shaded night sky when `shade`, with the band on entry `current` when it is one.
    void Draw(int column, bool shade, int current = 0);
    /// The table area shows nothing of the table until it is drawn again.
    void Hide();
    /// Whether the table shows.
    bool Shown() const { return shown_; }
    /// Paints the table as last drawn (nothing while it is hidden).
    void Paint(QPainter& painter) const;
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
    /// The entry a navigation key (Qt::Key_Up, Down, Left, Right, PageUp, PageDown, Home, End)
    /// leads to from `entry`; from no entry, the first (or the last, going up); 0 when the table
    /// is empty.
    int EntryForKey(int entry, int key) const;
    /// The next entry after `entry` (wrapping round) whose text begins with `typed`, ignoring
    /// case; typing more letters keeps the entry while it still fits. 0 when none does.
    int EntryStartingWith(int entry, const std::string& typed) const;
    /// The text entry `entry` shows, on one line; empty for a place without an entry.
    std::string EntryName(int entry) const;
    /// Where entry `entry` lies in the table's box: its cell, which its band fills.
    QRect EntryPlace(int entry) const;
    /// An entry's text as last drawn: where it lies (as wide as its advance) and its size in
    /// pixels; an empty place for an entry without text.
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
    /// Lays out the whole table afresh: the band behind entry `marked` (none outside the
    /// entries), every entry's text and pictures, and the arrow at the band; then has the box
    /// repaint it.
    void Lay(int marked);
    /// Lays out one entry's text at (x, y) of a cell ending at `cellRight`, smaller when it would
    /// run past it.
    void LayText(int entry, int x, int y, int cellRight, const std::string& shown);
    /// Darkens every other pixel of the table's area, in a checkerboard.
    void Shade(QPainter& painter) const;
    /// The checkerboard of the shade for `pixels`: black on every other pixel.
    const QImage& ShadePattern(QSize pixels) const;

    PanelView& box_;
    const QImage& cursor_;
    EntryPictures pictures_;
    Game& game_;
    const VeshDBase& dbase_;
    SimpleTree& tree_;
    bool shown_ = false;
    // Entries the table shows now, of column_: places after them answer nothing.
    int tableEntries_ = 0;
    int column_ = 0;
    // The size the column's texts are drawn in when they fit.
    int textPoints_ = 10;
    // The shade the table was last drawn with: toggling the option shows at the next drawing.
    bool shade_ = false;
    int marked_ = 0;
    DrawnText drawnTexts_[33];
    /// The texts at each size they were drawn in, measured and laid out once: the table is drawn
    /// anew for every column, and shaping its texts was most of that work.
    class Texts;
    std::unique_ptr<Texts> texts_;
    /// What the table shows, as laid out: texts and pictures at their places, in the order they
    /// are painted (an entry's pictures may reach into the next entry's line).
    struct Laid {
        QPoint at;
        /// A text's size in pixels and the text; or a picture.
        double pixels = 0;
        std::string text;
        QImage picture;
    };
    std::vector<Laid> laid_;
    mutable QImage shadePattern_;
};
