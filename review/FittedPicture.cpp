/*
 * Shows a picture drawn in design coordinates, shrunk evenly to fit the widget and never enlarged.
 * paintEvent keeps the result in shown_ and calls paint_ again only when that image is missing or
 * of the wrong size, so a change of content shows only after Changed. Mouse positions go back
 * through the same scale.
 */
#include "review/FittedPicture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

FittedPicture::FittedPicture(QSize design, QColor background, Paint paint, QWidget* parent)
    : QWidget(parent), design_(design), background_(background), paint_(std::move(paint)) {
    // Qt then erases nothing before paintEvent, so background_ has to cover what paint_ leaves
    // free.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(design_ / 2);
    setMaximumSize(design_);
}

QSize FittedPicture::sizeHint() const {
    // Before it is shown its height is no layout's yet.
    if (!isVisible() || height() >= design_.height())
        return design_;
    // A 400 by 300 design at height 240 asks for width 320.
    const int width = static_cast<int>(std::lround(double(height()) * design_.width() / design_.height()));
    return {std::max(width, design_.width() / 2), design_.height()};
}

void FittedPicture::Changed() {
    shown_ = QImage();
    update();
}

double FittedPicture::Scale() const {
    // The tighter side decides: a 400 by 300 design in a 400 by 150 widget gets 0.5.
    return std::min({1.0, static_cast<double>(width()) / design_.width(),
                     static_cast<double>(height()) / design_.height()});
}

QPoint FittedPicture::ToDesign(QPoint widgetPoint) const {
    // floor rounds down on both sides of zero: at scale 0.75, -1 becomes -2. The result is not
    // clamped to the design.
    const double scale = Scale();
    return {static_cast<int>(std::floor(widgetPoint.x() / scale)),
            static_cast<int>(std::floor(widgetPoint.y() / scale))};
}

void FittedPicture::resizeEvent(QResizeEvent* event) {
    // The layout gives the height; the width asked for follows it.
    if (event->oldSize().height() != height())
        updateGeometry();
    shown_ = QImage();
    QWidget::resizeEvent(event);
}

void FittedPicture::paintEvent(QPaintEvent* event) {
    // Painted whole once per change and the asked area taken from that: painted under the area's
    // clip, the wide lines it cuts would end a pixel off.
    const qreal ratio = devicePixelRatioF();
    // Rounded up so that a fractional ratio leaves no edge uncovered: 101 at 1.5 needs 152 pixels.
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio)));
    if (shown_.isNull() || shown_.size() != pixels) {
        shown_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        shown_.setDevicePixelRatio(ratio);
        shown_.fill(background_);
        QPainter painter(&shown_);
        const double scale = Scale();
        if (scale != 1.0 || ratio != 1.0) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.scale(scale, scale);
        }
        paint_(painter);
    }
    QPainter painter(this);
    // The source area counts in the image's own pixels: at ratio 2, the widget point (10, 10) is
    // taken from (20, 20).
    painter.drawImage(event->rect(), shown_,
                      QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));
}

void FittedPicture::mouseMoveEvent(QMouseEvent* event) {
    if (onMove)
        onMove(ToDesign(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void FittedPicture::leaveEvent(QEvent* event) {
    if (onLeave)
        onLeave();
    QWidget::leaveEvent(event);
}
