/*
 * Draws a gold falcon from vector paths and paints three kinds of picture with it: the button, one
 * frame of the turn, and the icon. The paths are laid out in one shared design box. DrawFalcon
 * maps them into the target box with a single transform, fills the silhouette, and then lays hood,
 * beak, feather lines and eye over it in that order. The Paint functions differ in canvas, box,
 * width factor and brightness, and leave the figure itself to DrawFalcon.
 */
#include "tools/assetgen/Falcon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "tools/assetgen/Drawing.h"
#include "tools/assetgen/TreeLayout.h"

namespace assetgen {

namespace {

constexpr qreal kDesignWidth = 100;
constexpr qreal kDesignHeight = 120;
// QColor ignores the alpha byte of a packed RGB value, so this colour is opaque.
const QColor kFalconOutline(0x3A2404);

// Four separate open curves, meant to be stroked without a brush; a brush would fill the area
// between each curve and its chord.
QPainterPath WingLines() {
    QPainterPath lines;
    // The folded wing's leading edge, and the long primaries reaching down along the tail.
    lines.moveTo(49, 30);
    lines.cubicTo(57, 46, 56, 72, 31, 106);
    lines.moveTo(50, 66);
    lines.cubicTo(45, 80, 38, 92, 29, 104);
    lines.moveTo(47, 56);
    lines.cubicTo(42, 70, 36, 84, 28, 98);
    lines.moveTo(44, 44);
    lines.cubicTo(40, 56, 35, 70, 31, 84);
    return lines;
}

// The dark hood of a falcon's head with the stripe below the eye.
QPainterPath Hood() {
    QPainterPath hood;
    // The first two curves repeat the crown and nape of FalconShape point for point. Change them
    // together, or the hood will leave a gold rim or stick out of the silhouette.
    hood.moveTo(77, 18);
    hood.cubicTo(72, 12, 62, 9, 55, 12);
    hood.cubicTo(50, 14, 47, 20, 46, 26);
    hood.cubicTo(49, 30, 52, 32, 56, 31);
    hood.cubicTo(60, 30, 63, 32, 64, 36);
    hood.cubicTo(64, 42, 66, 44, 69, 44);
    hood.cubicTo(69, 38, 68, 32, 70, 28);
    hood.cubicTo(72, 25, 74, 22, 77, 18);
    hood.closeSubpath();
    return hood;
}

// The hooked beak, darker than the plumage.
QPainterPath Beak() {
    QPainterPath beak;
    // Apart from the inner edge next to the face, these are the same points as the beak in
    // FalconShape, so the dark fill ends exactly at the silhouette.
    beak.moveTo(82, 29);
    beak.cubicTo(84.5, 25, 83, 20, 77, 18);
    beak.cubicTo(75.5, 21, 75, 24, 75, 27);
    beak.lineTo(76, 28);
    beak.cubicTo(78, 29, 80, 30, 82, 29);
    beak.closeSubpath();
    return beak;
}

// Short bars across the pale breast.
QPainterPath BreastBars() {
    QPainterPath bars;
    const QPointF marks[] = {{71, 52}, {66, 58}, {73, 62}, {68, 69}, {63, 76}, {70, 76}, {65, 84}};
    for (const QPointF& at : marks) {
        // Each mark is the middle of a shallow sagging bar, 4.4 units wide. The one at (71, 52)
        // runs from (68.8, 51.2) through (71, 52.2) to (73.2, 51.2).
        bars.moveTo(at + QPointF(-2.2, -0.8));
        bars.quadTo(at + QPointF(0, 1.2), at + QPointF(2.2, -0.8));
    }
    return bars;
}

} // namespace

QPainterPath FalconShape(bool withPerch) {
    QPainterPath body;
    body.moveTo(82, 29); // the hooked tip of the beak
    body.cubicTo(84.5, 25, 83, 20, 77, 18);
    body.cubicTo(72, 12, 62, 9, 55, 12);
    body.cubicTo(50, 14, 47, 20, 46, 26);
    body.cubicTo(40, 36, 34, 52, 31, 70);
    body.cubicTo(29, 84, 27, 96, 24, 108);
    body.lineTo(22, 118);
    body.lineTo(33, 119);
    body.lineTo(37, 106);
    body.cubicTo(42, 100, 50, 96, 55, 94);
    body.lineTo(57, 104);
    body.lineTo(50, 108);
    body.lineTo(71, 108);
    body.lineTo(66, 104);
    body.lineTo(65, 94);
    body.cubicTo(74, 86, 80, 68, 78, 50);
    body.cubicTo(77, 42, 75, 36, 73, 31);
    body.lineTo(76, 28);
    body.cubicTo(78, 29, 80, 30, 82, 29);
    body.closeSubpath();
    if (withPerch) {
        QPainterPath perch;
        // The branch starts at y 107 while the feet reach down to 108. This overlap lets united()
        // merge both into one outline with no line between feet and branch.
        perch.addRoundedRect(QRectF(38, 107, 56, 6), 3, 3);
        body = body.united(perch);
    }
    return body;
}

void DrawFalcon(QPainter& painter, const QRectF& box, qreal widthScale, qreal brightness, bool withPerch) {
    // The smaller ratio wins, so the figure fits both ways. An 80 x 98 box gives min(0.8, 0.817) =
    // 0.8, a falcon 80 wide and 96 high.
    const qreal scale = std::min(box.width() / kDesignWidth, box.height() / kDesignHeight);
    QTransform place;
    // QTransform applies the last call first: a point is moved so that the design centre (50, 60)
    // lies at the origin, then scaled, then moved to the centre of the box. A negative widthScale
    // therefore mirrors the falcon in place.
    place.translate(box.center().x(), box.center().y());
    place.scale(scale * widthScale, scale);
    place.translate(-kDesignWidth / 2, -kDesignHeight / 2);

    // The paths are mapped instead of the painter, so pen widths are not squeezed along with the
    // figure when widthScale is small.
    const QPainterPath shape = place.map(FalconShape(withPerch));
    const QRectF bounds = shape.boundingRect();
    QLinearGradient gold(bounds.topLeft(), bounds.bottomLeft());
    gold.setColorAt(0.0, Shade(QColor(0xFF, 0xEE, 0xA0), brightness));
    gold.setColorAt(0.5, Shade(QColor(0xF0, 0xBE, 0x40), brightness));
    gold.setColorAt(1.0, Shade(QColor(0xA8, 0x70, 0x18), brightness));
    // The outline never gets darker than brightness 0.6, even where the gold does. Its width grows
    // with the square root of the scale, so larger falcons get relatively finer edges.
    FillOutlined(painter, shape, gold, Shade(kFalconOutline, std::max(brightness, 0.6)),
                 1.2 * std::sqrt(scale));

    // Seen this nearly edge-on, the details would crowd into a few pixels, so the silhouette
    // stands alone. The return comes before save(), which keeps save and restore paired.
    if (std::abs(widthScale) < 0.35)
        return;
    const qreal line = std::max(0.9, 1.5 * scale);
    painter.save();
    painter.fillPath(place.map(Hood()), Shade(QColor(0x6A, 0x44, 0x0C), brightness));
    painter.fillPath(place.map(Beak()), Shade(QColor(0x4A, 0x40, 0x3A), brightness));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Shade(QColor(0x8A, 0x5A, 0x10), brightness), line, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(place.map(WingLines()));
    painter.setPen(
        QPen(Shade(QColor(0x9A, 0x68, 0x18), brightness), 0.8 * line, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(place.map(BreastBars()));
    // A pale ring round a dark eye, and the dark beak tip.
    const QPointF eye = place.map(QPointF(68, 20));
    // The radius across follows the turn while the one down does not, so the eye narrows with the
    // head. Both stay at 1 or more to remain visible.
    const qreal rx = std::max(1.0, 3.4 * scale * std::abs(widthScale));
    const qreal ry = std::max(1.0, 3.4 * scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Shade(QColor(0xFF, 0xE8, 0x80), brightness));
    painter.drawEllipse(eye, rx, ry);
    painter.setBrush(QColor(0x1A, 0x10, 0x04));
    painter.drawEllipse(eye, rx * 0.62, ry * 0.62);
    painter.restore();
}

QImage PaintFalconButton(int scale) {
    return PaintKeyed(84, 104, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        DrawFalcon(painter, QRectF(2, 2, 80, 98), 1.0, 1.0, true);
    });
}

QImage PaintIntroFrame(int frame, int frames, int scale) {
    return PaintKeyed(170, 190, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        // Frame `frames` would equal frame 0, so the frames 0 to frames - 1 loop without a
        // repeated picture. `frames` must not be 0.
        const qreal angle = 2 * std::numbers::pi * frame / frames;
        const qreal c = std::cos(angle);
        // A turning silhouette never vanishes completely: at its edge it is a thin sliver.
        const qreal width = (c >= 0 ? 1 : -1) * std::max(std::abs(c), 0.05);
        // The front runs from 0.72 edge-on to 1.0 facing, the back from 0.42 to 0.60, so the far
        // side is darker throughout.
        const qreal brightness = c >= 0 ? 0.72 + 0.28 * c : 0.42 + 0.18 * -c;
        DrawFalcon(painter, QRectF(8, 6, 154, 178), width, brightness, true);
    });
}

QImage PaintIcon() {
    QImage icon(256, 256, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; this clears the corners outside the rounded plate.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF plate(8, 8, 240, 240);
    QLinearGradient night(plate.topLeft(), plate.bottomLeft());
    night.setColorAt(0, QColor(0x16, 0x22, 0x52));
    night.setColorAt(1, QColor(0x06, 0x0A, 0x1C));
    painter.setPen(QPen(GoldBrush(plate), 6));
    painter.setBrush(night);
    painter.drawRoundedRect(plate, 40, 40);

    QRadialGradient glow(QPointF(128, 150), 110);
    glow.setColorAt(0, QColor(0x40, 0x58, 0xB0, 150));
    glow.setColorAt(1, QColor(0x40, 0x58, 0xB0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(128, 150), 110, 110);

    // The tree, scaled into the plate below the falcon.
    const qreal scale = 0.30;
    const QPointF top(128, 104);
    auto at = [&](int sphere) {
        const QPoint offset = SphereOffset(sphere);
        return QPointF(top.x() + offset.x() * scale, top.y() + offset.y() * scale);
    };
    painter.setPen(QPen(QColor(0xE8, 0xEC, 0xF6, 220), 3.2));
    // The paths come before the spheres, which then cover the line ends.
    for (const auto& [from, to] : PathEnds())
        painter.drawLine(at(from), at(to));
    for (int sphere = 1; sphere <= 10; ++sphere) {
        // The focal point lies 3 pixels up and left of the centre, which puts the highlight there.
        QRadialGradient silver(at(sphere), 8.5, at(sphere) - QPointF(3, 3));
        silver.setColorAt(0, Qt::white);
        silver.setColorAt(1, QColor(0x90, 0x98, 0xAC));
        painter.setPen(QPen(QColor(0x20, 0x28, 0x48), 1.5));
        painter.setBrush(silver);
        painter.drawEllipse(at(sphere), 8, 8);
    }
    // Perched on the crown: its feet rest on sphere 1.
    DrawFalcon(painter, QRectF(80, 14, 80, 96), 1.0, 1.0, false);
    painter.end();
    return icon;
}

} // namespace assetgen
