#pragma once
// The single keyed pictures of the main window: the panel cartouches, the frame of the progress
// bars and the table cursor.

#include <QImage>

namespace assetgen {

/// Which end of a cartouche carries its ornament.
enum class OrnamentSide { Left, Right };

// Sizes and places are in logical pixels; `scale` is the device pixels to a logical pixel (1, or 2
// for the twice-sized picture).

/// A 330 x 80 gold-framed dark plate; the panel's title (40,10), text lines (40,25 and 40,39)
/// and pictures (x = 30 + 70k, y = 17, 50 x 50) all lie on the plate.
QImage PaintCartouche(OrnamentSide side, int scale);

/// A 20 x 420 gold frame around a 9 x 413 bar at 4,4; the bar's place stays transparent.
QImage PaintBarFrame(int scale);

/// An 18 x 18 gold arrow pointing right.
QImage PaintCursor(int scale);

} // namespace assetgen
