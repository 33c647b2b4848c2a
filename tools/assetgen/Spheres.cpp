/*
 * Paints the 41 x 41 discs for the spheres and the misc pictures. Each painter gives PaintKeyed a
 * lambda that turns on antialiasing, draws the shaded disc and then puts any number, symbol or
 * ring over it, so the disc must come first. Coordinates are logical pixels, and `scale` goes only
 * to PaintKeyed. All disc colours come from PaletteOf.
 */
#include "tools/assetgen/Spheres.h"

#include <QPainter>
#include <QRadialGradient>

#include "tools/assetgen/Drawing.h"
#include "tools/assetgen/Glyphs.h"
#include "tools/assetgen/PictureTable.h"

namespace assetgen {

namespace {

// The middle of a 41-pixel square. The rim's 1.4 pen reaches 0.7 beyond the radius, to 19.7, which
// leaves 0.8 free at each edge.
constexpr QPointF kCentre(20.5, 20.5);
constexpr qreal kRadius = 19.0;

// PaletteOf fills this by position, so the order of the fields matters.
struct Palette {
    QColor light, base, dark, rim, number, numberOutline;
};

Palette PaletteOf(SphereLook look) {
    switch (look) {
    case SphereLook::True:
        return {QColor(0xFF9A88), QColor(0xD42222), QColor(0x5E0606),
                QColor(0x3A0404), Qt::white,        QColor(0x4A0505)};
    case SphereLook::False:
        return {QColor(0x60606C), QColor(0x1C1C22), QColor(0x050507),
                QColor(0xC8CAD4), QColor(0xD8DAE2), QColor(0x050507)};
    case SphereLook::High:
        return {QColor(0xB4D0FF), QColor(0x2F64E0), QColor(0x0A1C66),
                QColor(0x06123E), Qt::white,        QColor(0x06123E)};
    case SphereLook::Virgin:
        return {QColor(0xFFFFFF), QColor(0xD8DDE8), QColor(0x7A8296),
                QColor(0x3C4254), QColor(0x141A3A), QColor(0xF4F6FA)};
    // Neutral leaves the switch for the grey palette below. Having no default label lets compilers
    // warn when a new look is not handled.
    case SphereLook::Neutral:
        break;
    }
    return {QColor(0xC8C8C8), QColor(0x8A8A90), QColor(0x3C3C42),
            QColor(0x202024), Qt::white,        QColor(0x202024)};
}

void DrawDisc(QPainter& painter, const Palette& palette) {
    // The light falls near the top, above the number: behind the number the disc keeps its base
    // colour, on which the number reads at 4.5:1 or more.
    QRadialGradient shading(kCentre, kRadius, QPointF(kCentre.x() - 8, kCentre.y() - 14));
    // Stop 0 is the focal point, about 16.1 from the centre; it has to stay inside the radius of
    // 19. Stop 1 is the circle's edge.
    shading.setColorAt(0.0, palette.light);
    shading.setColorAt(0.3, palette.base);
    shading.setColorAt(1.0, palette.dark);
    painter.setPen(QPen(palette.rim, 1.4));
    painter.setBrush(shading);
    painter.drawEllipse(kCentre, kRadius, kRadius);
}

void DrawNumber(QPainter& painter, const QString& text, const QBrush& fill, QColor outline,
                const QRectF& box) {
    // The text is turned into a path so that it can be fitted and outlined like the suit marks.
    const QPainterPath shape = FitInto(TextPath(LatinFont(18, true), text), box, 1.0);
    FillOutlined(painter, shape, fill, outline, 1.1);
}

} // namespace

QImage PaintSphere(SphereLook look, int number, int scale) {
    return PaintKeyed(41, 41, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        const Palette palette = PaletteOf(look);
        DrawDisc(painter, palette);
        DrawNumber(painter, QString::number(number), palette.number, palette.numberOutline,
                   QRectF(8, 10, 25, 21));
    });
}

// Reads the same palette as PaintSphere, so the two can't drift apart.
QColor SphereNumberColour(SphereLook look) {
    return PaletteOf(look).number;
}

QImage PaintMonoSphere(SphereLook look, int scale) {
    return PaintKeyed(41, 41, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        DrawDisc(painter, PaletteOf(look));
    });
}

QImage PaintPlanetDisc(int number, int scale) {
    return PaintKeyed(41, 41, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        DrawDisc(painter, PaletteOf(SphereLook::True));
        // Both numbers count from 1, hence the two subtractions. A number outside 1-10 makes at()
        // throw std::out_of_range.
        const SymbolEntry& symbol = Symbols().at(static_cast<size_t>(PlanetSymbols().at(number - 1) - 1));
        const QRectF box(9, 9, 23, 23);
        DrawSymbol(painter, symbol, box, GoldBrush(box, 1.08));
    });
}

QImage PaintPipDisc(int number, int scale) {
    return PaintKeyed(41, 41, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        DrawDisc(painter, PaletteOf(SphereLook::True));
        const QString numeral = number == 1 ? QStringLiteral("A") : QString::number(number);
        // Sits above the middle, y 6 to 23, to leave room for the row of suits that starts at y
        // 25.
        const QRectF numberBox(10, 6, 21, 17);
        DrawNumber(painter, numeral, GoldBrush(numberBox, 1.1), QColor(0x3A0404), numberBox);
        const SymbolKind suits[4] = {SymbolKind::Wand, SymbolKind::Cup, SymbolKind::Sword,
                                     SymbolKind::Pentacle};
        for (int s = 0; s < 4; ++s) {
            // The four marks start at x 7.5, 14.3, 21.1 and 27.9, with gaps of 1, and end at 33.7.
            // At their lowest line, y 33.5, the disc spans about x 6.6 to 34.4, so the outer boxes
            // just fit.
            const QRectF box(7.5 + 6.8 * s, 25, 5.8, 8.5);
            const QPainterPath mark = FitInto(DrawnSymbolShape(suits[s], 0), box);
            FillOutlined(painter, mark, QColor(0xFFE9A0), QColor(0x3A0404), 0.6);
        }
    });
}

QImage PaintGenericDisc(int number, int scale) {
    return PaintKeyed(41, 41, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        DrawDisc(painter, PaletteOf(SphereLook::True));
        painter.setPen(QPen(QColor(0xF2C24A), 1.6));
        // DrawDisc leaves its shading set as the brush; without this the ring would be filled and
        // not just stroked.
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(kCentre, kRadius - 4, kRadius - 4);
        // The corners lie about 14.16 from the centre, just within the ring's inner edge at 14.2.
        // A larger box would let the number touch the ring.
        const QRectF box(10, 11, 21, 19);
        DrawNumber(painter, QString::number(number), GoldBrush(box, 1.1), QColor(0x3A0404), box);
    });
}

} // namespace assetgen
