/*
 * Turns anti-aliased paintings into pictures with hard, key-coloured transparency, and supplies
 * the fonts, outlines and gold fills used to paint them. PaintKeyed ties the first part together:
 * it paints on a NewCanvas, keys the result with ApplyKey and, for a larger scale, paints again
 * and lets the small keyed picture decide through ApplyKeyLike what is transparent. Drawn pixels
 * in both cases go through DrawnColour, which keeps them away from the key colour.
 */
#include "tools/assetgen/Drawing.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>

namespace assetgen {

bool NearKey(QRgb colour) {
    if ((colour | 0xFF000000) == kKeyColour)
        return false;
    // The largest channel difference counts. (230, 30, 240) differs by 25, 30 and 15, so its
    // distance is 30 and it is near; with green at 50 it would not be.
    const int distance =
        std::max({std::abs(qRed(colour) - qRed(kKeyColour)), std::abs(qGreen(colour) - qGreen(kKeyColour)),
                  std::abs(qBlue(colour) - qBlue(kKeyColour))});
    return distance <= kKeyGuard;
}

QImage NewCanvas(int width, int height, int scale) {
    QImage canvas(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    return canvas;
}

namespace {

// A painted pixel (unpremultiplied) composited over the matte and kept clear of the key colour.
QRgb DrawnColour(QRgb painted, QRgb matte) {
    const int alpha = qAlpha(painted);
    // Adding 127 rounds to the nearest value. Red 200 at alpha 128 over matte red 11 gives 27124 /
    // 255 = 106.
    auto blend = [alpha](int front, int back) { return (front * alpha + back * (255 - alpha) + 127) / 255; };
    const QRgb colour = qRgb(blend(qRed(painted), qRed(matte)), blend(qGreen(painted), qGreen(matte)),
                             blend(qBlue(painted), qBlue(matte)));
    // NearKey answers false for the key colour itself, hence the second test. A colour caught here
    // has green of at most 40, so raising green to 41 is enough to leave the guarded range while
    // red and blue stay as they are.
    if (NearKey(colour) || colour == kKeyColour)
        return qRgb(qRed(colour), kKeyGuard + 1, qBlue(colour));
    return colour;
}

bool IsKey(QRgb pixel) {
    return (pixel | 0xFF000000) == kKeyColour;
}

enum class Around { Drawn, Transparent, Edge };

// What the 3 x 3 pixels around each pixel of a keyed picture are, row by row.
std::vector<Around> Surroundings(const QImage& keyed) {
    std::vector<Around> around;
    around.reserve(static_cast<size_t>(keyed.width()) * static_cast<size_t>(keyed.height()));
    for (int y = 0; y < keyed.height(); ++y) {
        for (int x = 0; x < keyed.width(); ++x) {
            int drawn = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                // The bounds test must come first, as it stops pixel() from being called outside
                // the image. A pixel on the border therefore never reaches nine and is at best an
                // Edge.
                for (int dx = -1; dx <= 1; ++dx)
                    drawn += keyed.rect().contains(x + dx, y + dy) && !IsKey(keyed.pixel(x + dx, y + dy));
            }
            around.push_back(drawn == 9 ? Around::Drawn : drawn == 0 ? Around::Transparent : Around::Edge);
        }
    }
    return around;
}

} // namespace

QImage ApplyKey(const QImage& painted, QRgb matte) {
    // DrawnColour multiplies by alpha itself, so it needs unpremultiplied channels; premultiplied
    // ones would be darkened twice.
    const QImage source = painted.convertToFormat(QImage::Format_ARGB32);
    QImage keyed(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            out[x] = qAlpha(in[x]) < 128 ? kKeyColour : DrawnColour(in[x], matte);
    }
    return keyed;
}

QImage ApplyKeyLike(const QImage& painted, const QImage& keyed, QRgb matte) {
    const QImage source = painted.convertToFormat(QImage::Format_ARGB32);
    const std::vector<Around> around = Surroundings(keyed);
    QImage twin(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(twin.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Halving maps each 2 x 2 block to one small pixel, for instance (7, 4) to (3, 2). The
            // painted canvas must therefore be exactly twice the size of the keyed picture, or the
            // index leaves the table or hits the wrong pixel.
            const Around under = around[static_cast<size_t>(y / 2) * static_cast<size_t>(keyed.width()) +
                                        static_cast<size_t>(x / 2)];
            // Coverage decides only along edges. Inside a drawn area even a pixel of alpha 0
            // counts as drawn and comes out in the matte colour, which is how a fine gap is
            // closed.
            const bool drawn = under == Around::Edge ? qAlpha(in[x]) >= 128 : under == Around::Drawn;
            out[x] = drawn ? DrawnColour(in[x], matte) : kKeyColour;
        }
    }
    return twin;
}

QImage PaintKeyed(int width, int height, int scale, const std::function<void(QPainter&)>& draw) {
    auto paint = [&](int at) {
        QImage canvas = NewCanvas(width, height, at);
        QPainter painter(&canvas);
        draw(painter);
        // Painting must be finished before the canvas is handed back.
        painter.end();
        return canvas;
    };
    const QImage keyed = ApplyKey(paint(1));
    // ApplyKeyLike halves coordinates, so 2 is the only other scale that works here.
    return scale == 1 ? keyed : ApplyKeyLike(paint(scale), keyed);
}

void FillFrame(QPainter& painter, const QRect& area, const QColor& colour) {
    const int w = area.width();
    const int h = area.height();
    // The side edges leave out the first and last row, so corners are filled once and a
    // translucent colour would not double there. QRect's right() and bottom() are the last pixels
    // inside the area, which keeps the frame within it.
    for (const QRect& edge :
         {QRect(area.left(), area.top(), w, 1), QRect(area.left(), area.bottom(), w, 1),
          QRect(area.left(), area.top() + 1, 1, h - 2), QRect(area.right(), area.top() + 1, 1, h - 2)})
        painter.fillRect(edge, colour);
}

namespace {

QFont FixedFont(const char* family, int pixelSize, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Without merging, a missing glyph is not quietly borrowed from another family.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
    // Hinting would bend outlines to the pixel grid of one size.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

} // namespace

QFont LatinFont(int pixelSize, bool bold) {
    return FixedFont("Liberation Sans", pixelSize, bold);
}

QFont SymbolFont(int pixelSize) {
    return FixedFont("DejaVu Sans", pixelSize, false);
}

void RequireFonts() {
    for (const QFont& font : {LatinFont(12), SymbolFont(12)}) {
        // QFontInfo reports the font actually matched, while family() on the QFont only repeats
        // the request; a difference means a substitute.
        const QString found = QFontInfo(font).family();
        if (found.compare(font.family(), Qt::CaseInsensitive) != 0)
            throw std::runtime_error("font \"" + font.family().toStdString() + "\" is not installed (got \"" +
                                     found.toStdString() + "\")");
    }
}

bool FontHasGlyph(const QFont& font, char32_t character) {
    return QFontMetricsF(font).inFontUcs4(static_cast<uint>(character));
}

QPainterPath TextPath(const QFont& font, const QString& text) {
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    return path;
}

QPainterPath FitInto(const QPainterPath& path, const QRectF& box, qreal maxScale) {
    const QRectF bounds = path.boundingRect();
    // Avoids dividing by zero. A path without width or height, such as a straight horizontal line,
    // comes back neither moved nor scaled.
    if (bounds.isEmpty())
        return path;
    // Bounds of 20 x 10 in a box of 100 x 30 allow factors 5 and 3; 3 wins and the result is 60 x
    // 30.
    const qreal scale = std::min({box.width() / bounds.width(), box.height() / bounds.height(), maxScale});
    QTransform transform;
    // The steps act on the path in reverse order: its centre moves to the origin, it is scaled
    // there, then it moves to the centre of the box.
    transform.translate(box.center().x(), box.center().y());
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(path);
}

QPainterPath StrokeOf(const QPainterPath& path, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    // Simplifying merges overlapping parts of the stroke, so no inner edges remain if the result
    // is outlined in turn.
    return stroker.createStroke(path).simplified();
}

void FillOutlined(QPainter& painter, const QPainterPath& path, const QBrush& fill, QColor outline,
                  qreal outlineWidth) {
    // The pen is centred on the path, so it is twice as wide as asked and the fill then hides its
    // inner half: 1.2 takes a 2.4 pen. Zero must skip the stroke, since Qt draws a pen of width 0
    // as a one-pixel line.
    if (outlineWidth > 0)
        painter.strokePath(path, QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, fill);
}

QBrush GoldBrush(const QRectF& over, qreal brightness) {
    // The gradient is fixed to the coordinates of the rectangle, so a shape moved afterwards needs
    // a new brush. Beyond the rectangle the end colours continue.
    QLinearGradient gradient(over.topLeft(), over.bottomLeft());
    gradient.setColorAt(0.0, Shade(QColor(0xFF, 0xF0, 0xA8), brightness));
    gradient.setColorAt(0.45, Shade(QColor(0xF2, 0xC2, 0x4A), brightness));
    gradient.setColorAt(1.0, Shade(QColor(0xB8, 0x80, 0x1E), brightness));
    return QBrush(gradient);
}

QColor Shade(QColor colour, qreal factor) {
    // Rounds, then clamps: at factor 1.05, 240 becomes 252, while 255 would be 267.75 and stays
    // 255.
    auto channel = [factor](int value) { return std::clamp(static_cast<int>(value * factor + 0.5), 0, 255); };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()), colour.alpha());
}

} // namespace assetgen
