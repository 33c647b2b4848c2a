#include "tools/assetgen/Drawing.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>

namespace assetgen {

bool NearKey(QRgb colour) {
    if ((colour | 0xFF000000) == kKeyColour)
        return false;
    const int distance =
        std::max({std::abs(qRed(colour) - qRed(kKeyColour)), std::abs(qGreen(colour) - qGreen(kKeyColour)),
                  std::abs(qBlue(colour) - qBlue(kKeyColour))});
    return distance <= kKeyGuard;
}

QImage NewCanvas(int width, int height) {
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

QImage ApplyKey(const QImage& painted, QRgb matte) {
    const QImage source = painted.convertToFormat(QImage::Format_ARGB32);
    QImage keyed(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int alpha = qAlpha(in[x]);
            if (alpha < 128) {
                out[x] = kKeyColour;
                continue;
            }
            auto blend = [alpha](int front, int back) {
                return (front * alpha + back * (255 - alpha) + 127) / 255;
            };
            QRgb colour = qRgb(blend(qRed(in[x]), qRed(matte)), blend(qGreen(in[x]), qGreen(matte)),
                               blend(qBlue(in[x]), qBlue(matte)));
            if (NearKey(colour) || colour == kKeyColour)
                colour = qRgb(qRed(colour), kKeyGuard + 1, qBlue(colour));
            out[x] = colour;
        }
    }
    return keyed;
}

namespace {

QFont FixedFont(const char* family, int pixelSize, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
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
    if (bounds.isEmpty())
        return path;
    const qreal scale = std::min({box.width() / bounds.width(), box.height() / bounds.height(), maxScale});
    QTransform transform;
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
    return stroker.createStroke(path).simplified();
}

void FillOutlined(QPainter& painter, const QPainterPath& path, const QBrush& fill, QColor outline,
                  qreal outlineWidth) {
    if (outlineWidth > 0)
        painter.strokePath(path, QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, fill);
}

QBrush GoldBrush(const QRectF& over, qreal brightness) {
    QLinearGradient gradient(over.topLeft(), over.bottomLeft());
    gradient.setColorAt(0.0, Shade(QColor(0xFF, 0xF0, 0xA8), brightness));
    gradient.setColorAt(0.45, Shade(QColor(0xF2, 0xC2, 0x4A), brightness));
    gradient.setColorAt(1.0, Shade(QColor(0xB8, 0x80, 0x1E), brightness));
    return QBrush(gradient);
}

QColor Shade(QColor colour, qreal factor) {
    auto channel = [factor](int value) { return std::clamp(static_cast<int>(value * factor + 0.5), 0, 255); };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()), colour.alpha());
}

} // namespace assetgen
