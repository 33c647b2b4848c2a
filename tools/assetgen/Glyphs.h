#pragma once
// Hebrew letters, Hebrew words and the astrological and elemental symbols: gold on transparent,
// with a dark outline so they read on the dark panels.

#include <QImage>
#include <QPainterPath>

#include "tools/assetgen/PictureTable.h"

class QPainter;

namespace assetgen {

// The pictures' sizes and places are in logical pixels; `scale` is the device pixels to a logical
// pixel (1, or 2 for the twice-sized picture).

/// A 50 x 50 keyed picture of one letter, drawn within x and y 3..47.
QImage PaintHebrewLetter(const LetterEntry& letter, int scale);

/// A 120 x 40 keyed picture of a Hebrew word: right-to-left, its leftmost ink at x = 2 and
/// nothing right of x = 98; a long word gets a smaller size so it fits.
QImage PaintHebrewWord(const WordEntry& word, int scale);

/// A 50 x 50 keyed picture of one symbol, drawn within x and y 3..47.
QImage PaintSymbol(const SymbolEntry& symbol, int scale);

/// Draws a symbol fitted into `box` on any painter (the misc discs use it too) with the given
/// fill and a dark outline.
void DrawSymbol(QPainter& painter, const SymbolEntry& symbol, const QRectF& box, const QBrush& fill);

/// The symbol's shape in a 100 x 100 design square, for figures we draw and for the planets whose
/// glyph the font lacks; an empty path for glyphs that have no drawn form.
QPainterPath DrawnSymbolShape(SymbolKind kind, char32_t codePoint);

} // namespace assetgen
