/*
 * Paints the four background pictures in layers, from back to front. Each Paint function asks
 * NightSky for an opaque, star-sprinkled gradient, opens a second painter on that image and adds
 * glows, plates, frames, titles and drawings over it. Later layers cover or tint earlier ones, so
 * the order of calls is part of the design. The helpers share only the painter they are given, and
 * most of them leave their pen and brush set on it.
 */
#include "tools/assetgen/Backdrops.h"

#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "tools/assetgen/Drawing.h"
#include "tools/assetgen/Falcon.h"
#include "tools/assetgen/TreeLayout.h"

namespace assetgen {

namespace {

/// A sky of width x height logical pixels, `scale` device pixels to each: painters on it draw in
/// logical pixels.
QImage NightSky(int width, int height, unsigned seed, int scale = 1) {
    QImage sky(width * scale, height * scale, QImage::Format_RGB32);
    // Must be set before the painter is opened, since the painter takes its logical-to-device
    // scaling from the image when it begins.
    sky.setDevicePixelRatio(scale);
    QPainter painter(&sky);
    QLinearGradient night(0, 0, 0, height);
    night.setColorAt(0.0, QColor(0x0E, 0x17, 0x3C));
    night.setColorAt(1.0, QColor(0x05, 0x08, 0x18));
    // Covers the whole image, which is why the uninitialised pixels need no earlier fill.
    painter.fillRect(QRectF(0, 0, width, height), night);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    Scatter scatter(seed);
    // The count comes from the logical size, not the device size, so a twin at scale 2 gets the
    // same stars in the same places. For 784 x 595 it is 466480 / 900 = 518.
    const int stars = width * height / 900;
    for (int i = 0; i < stars; ++i) {
        const QPointF at(scatter.Unit() * width, scatter.Unit() * height);
        // Every star takes five numbers from the sequence. Adding or dropping a draw here moves
        // and recolours all the stars after it.
        const double size = scatter.Unit();
        const int alpha = 40 + static_cast<int>(scatter.Unit() * 110);
        const QColor tint =
            scatter.Unit() < 0.2 ? QColor(0xFF, 0xE8, 0xB0, alpha) : QColor(0xD8, 0xE2, 0xFF, alpha);
        painter.setBrush(tint);
        // About nine stars in ten get the small radius.
        const qreal radius = size < 0.9 ? 0.6 : 1.1;
        painter.drawEllipse(at, radius, radius);
    }
    return sky;
}

// Draws a circular gradient of radius rx and squeezes or stretches it vertically into an ellipse,
// so rx must not be zero. With rx 210 and ry 330 the vertical factor is about 1.57, and the
// circle's 210 reaches 330.
void Glow(QPainter& painter, QPointF centre, qreal rx, qreal ry, QColor colour) {
    painter.save();
    painter.translate(centre);
    painter.scale(1.0, ry / rx);
    QRadialGradient glow(QPointF(0, 0), rx);
    glow.setColorAt(0.0, colour);
    // The rim keeps the same red, green and blue at alpha 0, so the glow fades out without
    // shifting towards another colour.
    colour.setAlpha(0);
    glow.setColorAt(1.0, colour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(0, 0), rx, rx);
    painter.restore();
}

// The fill is translucent (120 of 255), so stars and glows beneath are dimmed rather than hidden.
void QuietPlate(QPainter& painter, const QRectF& area, qreal radius) {
    painter.setPen(QPen(QColor(0xC8, 0x98, 0x38, 150), 1.0));
    painter.setBrush(QColor(0x03, 0x06, 0x14, 120));
    painter.drawRoundedRect(area, radius, radius);
}

// The outer line is centred on the edge of the area and so reaches one pixel beyond it; the thin
// second line runs five pixels inside.
void GoldFrame(QPainter& painter, const QRectF& area) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(GoldBrush(area), 2.0));
    painter.drawRoundedRect(area, 8, 8);
    painter.setPen(QPen(QColor(0xC8, 0x98, 0x38, 140), 1.0));
    painter.drawRoundedRect(area.adjusted(5, 5, -5, -5), 5, 5);
}

// The tree small: white paths, silver spheres with a gold rim.
void MiniTree(QPainter& painter, QPointF sphereOne, qreal scale, qreal sphereRadius) {
    auto at = [&](int sphere) {
        const QPoint offset = SphereOffset(sphere);
        return QPointF(sphereOne.x() + offset.x() * scale, sphereOne.y() + offset.y() * scale);
    };
    // The floor of 1.0 keeps the paths visible in small trees: at scale 0.24 the width would
    // otherwise be 0.48.
    painter.setPen(QPen(QColor(0xE8, 0xEC, 0xF6, 190), std::max(1.0, 2 * scale)));
    // Paths go first so that the spheres cover their ends.
    for (const auto& [from, to] : PathEnds())
        painter.drawLine(at(from), at(to));
    for (int sphere = 1; sphere <= 10; ++sphere) {
        // The focal point lies a third of the radius up and to the left, which puts the highlight
        // there.
        QRadialGradient silver(at(sphere), sphereRadius,
                               at(sphere) - QPointF(sphereRadius / 3, sphereRadius / 3));
        silver.setColorAt(0, Qt::white);
        silver.setColorAt(1, QColor(0x88, 0x90, 0xA8));
        painter.setPen(QPen(QColor(0xE0, 0xB0, 0x48), 1.2));
        painter.setBrush(silver);
        painter.drawEllipse(at(sphere), sphereRadius, sphereRadius);
    }
}

void Title(QPainter& painter, const QString& text, int pixelSize, QPointF centre) {
    QPainterPath shape = TextPath(LatinFont(pixelSize, true), text);
    // Centres the bounds of the drawn outline, not the text's advance width or baseline. The gold
    // brush must be made after this move, because its gradient is fixed to the shape's final
    // position.
    shape.translate(centre - shape.boundingRect().center());
    FillOutlined(painter, shape, GoldBrush(shape.boundingRect()), QColor(0x1A, 0x10, 0x02), 1.2);
}

} // namespace

QImage PaintMainBackground() {
    // Window x = picture x - 6.
    const QPoint shift(6, 0);
    QImage sky = NightSky(784, 595, 11);
    QPainter painter(&sky);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF sphereOne = QPointF(kTreeBoxOrigin + kTreeAnchor + shift);
    // Centred 240 below sphere one with a vertical radius of 330, the glow runs from 90 above that
    // sphere to 570 below it.
    Glow(painter, sphereOne + QPointF(0, 240), 210, 330, QColor(0x2A, 0x40, 0x96, 150));
    for (int sphere = 1; sphere <= 10; ++sphere)
        Glow(painter, sphereOne + QPointF(SphereOffset(sphere)), 34, 34, QColor(0x6A, 0x84, 0xD8, 90));
    // Given in window coordinates like the plate below, then shifted: window x 424 becomes picture
    // x 430.
    QuietPlate(painter, QRectF(QPointF(424, 88) + shift, QSizeF(332, 484)), 10);
    QuietPlate(painter, QRectF(QPointF(8, 520) + shift, QSizeF(89, 50)), 8);
    painter.end();
    return sky;
}

QImage PaintHighScoresBackground(int scale) {
    QImage sky = NightSky(801, 561, 23, scale);
    QPainter painter(&sky);
    painter.setRenderHint(QPainter::Antialiasing);
    Glow(painter, QPointF(470, 300), 380, 240, QColor(0x22, 0x34, 0x80, 120));
    // Ends at 786 x 487, which leaves the same 6 pixel margin to the visible 792 x 493 as at the
    // left and top.
    GoldFrame(painter, QRectF(6, 6, 780, 481));
    Title(painter, QStringLiteral("High Scores"), 44, QPointF(476, 76));
    QuietPlate(painter, QRectF(172, 132, 606, 340), 12);
    DrawFalcon(painter, QRectF(30, 150, 120, 200), 1.0, 0.85, true);
    painter.end();
    return sky;
}

QImage PaintDocumentationBackground(int scale) {
    QImage sky = NightSky(200, 429, 37, scale);
    QPainter painter(&sky);
    painter.setRenderHint(QPainter::Antialiasing);
    Glow(painter, QPointF(100, 170), 110, 170, QColor(0x2A, 0x40, 0x96, 150));
    MiniTree(painter, QPointF(100, 42), 0.5, 9);
    Title(painter, QStringLiteral("Morvenia"), 30, QPointF(100, 340));
    Title(painter, QStringLiteral("Documentation"), 16, QPointF(100, 372));
    GoldFrame(painter, QRectF(4, 4, 192, 421));
    painter.end();
    return sky;
}

QImage PaintAboutBackground(int scale) {
    QImage sky = NightSky(333, 222, 41, scale);
    QPainter painter(&sky);
    painter.setRenderHint(QPainter::Antialiasing);
    Glow(painter, QPointF(170, 100), 150, 90, QColor(0x2A, 0x40, 0x96, 140));
    // The window shows the picture from 8,8 to 333,203, so this frame, from 11,11 to 328,200,
    // stays wholly in view.
    GoldFrame(painter, QRectF(11, 11, 317, 189));
    MiniTree(painter, QPointF(44, 44), 0.24, 5);
    DrawFalcon(painter, QRectF(258, 40, 60, 80), 1.0, 0.9, true);
    painter.end();
    return sky;
}

} // namespace assetgen
