/*
 * Draws at once on a borrowed QImage, opening a QPainter for a single operation and reporting the
 * touched rectangle through Changed. The painter is closed before that report, so the owner's
 * callback finds a finished image with no painter active on it. MoveTo, LineTo and TextOut share
 * the pen position, which they update even when the surface is null; the other drawing calls leave
 * it alone.
 */
#include "platform/TCanvas.h"

#include "platform/QtBridge.h"
#include "platform/TBitmap.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QPainter>

#include <algorithm>

namespace {

// The AND mode combines colour bits: a white source pixel (all ones) keeps what lies beneath, a
// black one turns it black. Any other mode simply replaces the target.
QPainter::CompositionMode ModeOf(TCopyMode mode) {
    return mode == cmSrcAnd ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_Source;
}

} // namespace

TCanvas::TCanvas(QImage* surface, std::function<void(const QRect&)> changed)
    : surface_(surface), changed_(std::move(changed)) {}

void TCanvas::Changed(const QRect& area) {
    // Callers may pass areas that reach past the edges. A null surface has an empty rectangle, so
    // nothing is reported for it; otherwise changed_ is called without a check and must hold a
    // function.
    QRect clipped = area.intersected(surface_->rect());
    if (!clipped.isEmpty())
        changed_(clipped);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    const QString qtext = gui::ToQString(text);
    // The font is scaled by the surface's own DPI, here as in TextWidth and TextHeight, so
    // measured sizes match the cell that is drawn.
    const QFont font = gui::ToQFont(Font, surface_->logicalDpiY());
    const QFontMetrics metrics(font, surface_);
    const QRect cell(x, y, metrics.horizontalAdvance(qtext), metrics.height());
    if (!surface_->isNull()) {
        QPainter painter(surface_);
        if (Brush.Style == bsSolid)
            painter.fillRect(cell, ToQColor(Brush.Color));
        painter.setFont(font);
        painter.setPen(ToQColor(Font.Color));
        // drawText places the baseline, while y is the top of the cell: with y 10 and an ascent of
        // 12 the baseline lies at 22.
        painter.drawText(QPoint(x, y + metrics.ascent()), qtext);
    }
    // Glyphs may overhang their advance (italics, wide letters at the end).
    Changed(cell.adjusted(-2, 0, 2, 0));
    penPos_ = TPoint{x + cell.width(), y};
}

int TCanvas::TextWidth(const std::string& text) const {
    const QFontMetrics metrics(gui::ToQFont(Font, surface_->logicalDpiY()), surface_);
    return metrics.horizontalAdvance(gui::ToQString(text));
}

int TCanvas::TextHeight(const std::string&) const {
    const QFontMetrics metrics(gui::ToQFont(Font, surface_->logicalDpiY()), surface_);
    return metrics.height();
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = TPoint{x, y};
}

void TCanvas::LineTo(int x, int y) {
    const int width = std::max(1, Pen.Width);
    if (!surface_->isNull()) {
        QPainter painter(surface_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(ToQColor(Pen.Color));
        pen.setWidth(width);
        // QPen's default square cap would carry the line half a pen width past its ends.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawLine(penPos_.X, penPos_.Y, x, y);
    }
    // A line drawn leftwards or upwards gives a rectangle of negative size, which normalized turns
    // round. The margin of one pen width then covers the thickness of the stroke.
    QRect area = QRect(QPoint(penPos_.X, penPos_.Y), QPoint(x, y)).normalized();
    Changed(area.adjusted(-width, -width, width, width));
    penPos_ = TPoint{x, y};
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    // The corners may come in either order. From 0 to 10 the box is 10 wide and covers pixels 0 to
    // 9.
    const QRect box = QRect(x1, y1, x2 - x1, y2 - y1).normalized();
    const bool outlined = Pen.Color != clNone;
    const int width = std::max(1, Pen.Width);
    if (!surface_->isNull()) {
        QPainter painter(surface_);
        painter.setRenderHint(QPainter::Antialiasing, Smooth);
        if (outlined)
            painter.setPen(QPen(ToQColor(Pen.Color), width));
        else
            painter.setPen(Qt::NoPen);
        painter.setBrush(Brush.Style == bsClear ? QBrush() : QBrush(ToQColor(Brush.Color)));
        painter.drawEllipse(QRectF(box));
    }
    // Half of the outline falls outside the box, so a full pen width is margin enough. Without an
    // outline one pixel remains for smoothed edges.
    const int reach = outlined ? width : 1;
    Changed(box.adjusted(-reach, -reach, reach, reach));
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    // Without points there is no area to draw or report.
    if (points.empty())
        return;
    const int width = std::max(1, Pen.Width);
    QPolygon polygon;
    for (const TPoint& p : points)
        polygon << QPoint(p.X, p.Y);
    if (!surface_->isNull()) {
        QPainter painter(surface_);
        painter.setRenderHint(QPainter::Antialiasing, Smooth);
        painter.setPen(QPen(ToQColor(Pen.Color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(polygon);
    }
    Changed(polygon.boundingRect().adjusted(-width, -width, width, width));
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (!graphic || graphic->Empty() || surface_->isNull())
        return;
    const QImage& image = graphic->DrawImage();
    {
        QPainter painter(surface_);
        // CopyMode counts only for opaque pictures; a transparent one is blended by its alpha.
        painter.setCompositionMode(graphic->Transparent() ? QPainter::CompositionMode_SourceOver
                                                          : ModeOf(CopyMode));
        painter.drawImage(QPoint(x, y), image);
    }
    Changed(QRect(x, y, image.width(), image.height()));
}

void TCanvas::DrawImage(int x, int y, const QImage& image) {
    if (image.isNull() || surface_->isNull())
        return;
    {
        QPainter painter(surface_);
        painter.drawImage(QPoint(x, y), image);
    }
    Changed(QRect(x, y, image.width(), image.height()));
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas* source, const TRect& sourceRect) {
    if (!source || surface_->isNull() || source->surface_->isNull())
        return;
    const QRect target = gui::ToQRect(dest);
    const QRect from = gui::ToQRect(sourceRect);
    if (target.isEmpty() || from.isEmpty())
        return;
    {
        QPainter painter(surface_);
        painter.setCompositionMode(ModeOf(CopyMode));
        if (source->surface_ == surface_) {
            // Source and target may overlap on the same image, so the pixels are taken out first;
            // painting straight from the surface could read pixels it had already overwritten.
            const QImage copy = surface_->copy(from);
            painter.drawImage(target, copy);
        } else if (target.size() == from.size()) {
            painter.drawImage(target.topLeft(), *source->surface_, from);
        } else {
            painter.drawImage(target, *source->surface_, from);
        }
    }
    Changed(target);
}

void TCanvas::FillRect(const TRect& rect) {
    if (Brush.Style == bsClear || surface_->isNull())
        return;
    const QRect area = gui::ToQRect(rect);
    {
        QPainter painter(surface_);
        // Source mode replaces the alpha along with the colour. With normal blending a transparent
        // brush colour would leave the old pixels standing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(area, ToQColor(Brush.Color));
    }
    Changed(area);
}

void TCanvas::Tint(const TRect& rect, TColor colour, int alpha) {
    if (surface_->isNull())
        return;
    const QRect area = gui::ToQRect(rect);
    {
        QPainter painter(surface_);
        QColor tint = ToQColor(colour);
        // Values out of range are clamped: 300 counts as 255 and -5 as 0, which changes nothing
        // visible.
        tint.setAlpha(std::clamp(alpha, 0, 255));
        painter.fillRect(area, tint);
    }
    Changed(area);
}

TColor TCanvas::Pixels(int x, int y) const {
    // A null surface has no valid position, so it gives clNone as well.
    if (!surface_->valid(x, y))
        return clNone;
    const QRgb pixel = surface_->pixel(x, y);
    // Without this test a fully transparent pixel would pass for black. A partly transparent one
    // returns its colour without the alpha.
    if (qAlpha(pixel) == 0)
        return clNone;
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    if (!surface_->valid(x, y))
        return;
    surface_->setPixel(x, y, ToQColor(color).rgba());
    Changed(QRect(x, y, 1, 1));
}
