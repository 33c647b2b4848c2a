#pragma once
// The gold falcon: the start button, the frames of its turn around the vertical axis, and the
// application icon that shows it on the tree.

#include <QImage>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace assetgen {

/// The falcon's silhouette facing right in a 100 x 120 design box; `withPerch` adds the branch
/// it stands on.
QPainterPath FalconShape(bool withPerch);

/// Draws the falcon centred in `box` (keeping its proportions), its width multiplied by
/// `widthScale` (negative: seen from the other side, mirrored) and its gold scaled by
/// `brightness`. Eye and wing lines appear only while the falcon is seen broadly enough.
void DrawFalcon(QPainter& painter, const QRectF& box, qreal widthScale, qreal brightness, bool withPerch);

/// "Bauteile/falke5.bmp": 84 x 104 logical pixels of `scale` device pixels each, keyed.
QImage PaintFalconButton(int scale);

/// Frame `frame` of `frames` of the falcon's turn, 170 x 190 logical pixels of `scale` device
/// pixels each, keyed: frame 0 faces right.
QImage PaintIntroFrame(int frame, int frames, int scale);

/// The 256 x 256 application icon with real transparency.
QImage PaintIcon();

} // namespace assetgen
