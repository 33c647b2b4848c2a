#pragma once
// The background pictures (JPEG): the main window and the three dialogs. Night blue with a faint
// starfield; where the game draws text, the picture stays dark and calm. The dialogs' pictures,
// which carry titles and drawings, are painted at `scale` device pixels to a logical pixel (1, or
// 2 for their twins); the main window's, a plain sky with glows, only at 1.

#include <QImage>

namespace assetgen {

/// "Bauteile/Hintergrund.jpg", 784 x 595, placed at x = -6 in the window: a soft glow where the
/// tree stands, quiet plates under the item table and the points.
QImage PaintMainBackground();

/// "Bauteile/HighScores.jpg", 801 x 561 (792 x 493 of it visible).
QImage PaintHighScoresBackground(int scale);

/// "Bauteile/Documentation.jpg", 200 x 429: a banner with the tree.
QImage PaintDocumentationBackground(int scale);

/// "Bauteile/About.jpg", 333 x 222, placed at -8,-8 in a 325 x 195 window.
QImage PaintAboutBackground(int scale);

} // namespace assetgen
