#include "tools/assetgen/Swatches.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "tools/assetgen/Drawing.h"

namespace assetgen {

namespace {

// The swatch is a strip within one line of the plain item list (lines 14-15 pixels apart, the
// picture drawn 3 pixels above the line's top), so the colour columns can be listed by name; on
// the panels (picture at y 17) it stays below the title line that ends at about y 24.
constexpr int kBandWidth = 16;
constexpr int kPictureHeight = 40;
constexpr int kTop = 7;
constexpr int kHeight = 10;

QColor ColourOf(Rgb rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

void Fleck(QPainter& painter, const QRect& band, const std::vector<Rgb>& colours, Scatter& scatter) {
    const int flecks = 16;
    for (int i = 0; i < flecks; ++i) {
        const int x = band.left() + 1 + static_cast<int>(scatter.Unit() * (band.width() - 3));
        const int y = band.top() + 1 + static_cast<int>(scatter.Unit() * (band.height() - 3));
        painter.fillRect(QRect(x, y, 2, 2), ColourOf(colours[static_cast<size_t>(i) % colours.size()]));
    }
}

void Rays(QPainter& painter, const QRect& band, const std::vector<Rgb>& colours) {
    painter.save();
    painter.setClipRect(band);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF source(band.center().x() + 0.5, band.top() - 8);
    const int rays = 5;
    for (int i = 0; i < rays; ++i) {
        const qreal x = band.left() - 6 + (band.width() + 12) * i / (rays - 1.0);
        painter.setPen(QPen(ColourOf(colours[static_cast<size_t>(i) % colours.size()]), 1.6));
        painter.drawLine(source, QPointF(x, band.bottom() + 1));
    }
    painter.restore();
}

void Quarter(QPainter& painter, const QRect& band, const std::vector<Rgb>& colours) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(band);
    const QPointF c = r.center();
    const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    // Top, right, bottom, left triangles: citrine, olive, black, russet.
    const Rgb fills[4] = {colours[0], colours[1], colours[3], colours[2]};
    for (int q = 0; q < 4; ++q) {
        QPainterPath triangle;
        triangle.moveTo(c);
        triangle.lineTo(corners[q]);
        triangle.lineTo(corners[(q + 1) % 4]);
        triangle.closeSubpath();
        painter.fillPath(triangle, ColourOf(fills[q]));
    }
    painter.restore();
}

void Tinge(QPainter& painter, const QRect& band, Rgb base, Rgb tint) {
    QLinearGradient gradient(band.topLeft(), band.bottomLeft());
    gradient.setColorAt(0.0, ColourOf(base));
    const QColor b = ColourOf(base), t = ColourOf(tint);
    gradient.setColorAt(
        1.0, QColor((b.red() + t.red()) / 2, (b.green() + t.green()) / 2, (b.blue() + t.blue()) / 2));
    painter.fillRect(band, gradient);
}

} // namespace

QImage PaintColourSwatch(const ElementColours& colours, unsigned seed, int scale) {
    return PaintKeyed(120, kPictureHeight, scale, [&](QPainter& painter) {
        Scatter scatter(seed);
        for (int s = 0; s < 4; ++s) {
            const ScaleColour& colour = colours.scale[s];
            const QRect band(s * kBandWidth, kTop, kBandWidth, kHeight);
            painter.fillRect(band, ColourOf(colour.base));
            switch (colour.pattern) {
            case Pattern::Plain:
                break;
            case Pattern::Flecked:
                Fleck(painter, band, colour.second, scatter);
                break;
            case Pattern::Rayed:
                Rays(painter, band, colour.second);
                break;
            case Pattern::Quartered:
                Quarter(painter, band, colour.second);
                if (colour.second.size() > 4)
                    Fleck(painter, band, std::vector<Rgb>(colour.second.begin() + 4, colour.second.end()),
                          scatter);
                break;
            case Pattern::Tinged:
                Tinge(painter, band, colour.base, colour.second.front());
                break;
            }
        }
        // A thin frame keeps white and black bands apart from the panel around them.
        FillFrame(painter, QRect(0, kTop, 4 * kBandWidth, kHeight), QColor(0x9098A8));
    });
}

} // namespace assetgen
