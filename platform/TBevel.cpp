#include "platform/TBevel.h"

#include "platform/QtBridge.h"

#include <QPainter>

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner, new gui::GraphicWidget()) {
    auto* widget = static_cast<gui::GraphicWidget*>(Widget());
    widget->paint = [this](QPainter& painter, const QRect&) { Paint(painter); };
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape shape) {
    shape_ = shape;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle style) {
    style_ = style;
    Invalidate();
}

void TBevel::Paint(QPainter& painter) {
    const QColor shadow = ToQColor(clGray);
    const QColor light = ToQColor(clWhite);
    const QColor first = style_ == bsLowered ? shadow : light;
    const QColor second = style_ == bsLowered ? light : shadow;
    const int w = Width();
    const int h = Height();
    // A box has one line of each colour; a frame is two nested rectangles, which etches it.
    auto edges = [&](int left, int top, int right, int bottom, const QColor& topLeft,
                     const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(left, top, right, top);
        painter.drawLine(left, top, left, bottom);
        painter.setPen(bottomRight);
        painter.drawLine(right, top, right, bottom);
        painter.drawLine(left, bottom, right, bottom);
    };
    if (shape_ == bsFrame) {
        edges(1, 1, w - 1, h - 1, second, second);
        edges(0, 0, w - 2, h - 2, first, first);
    } else {
        edges(0, 0, w - 1, h - 1, first, second);
    }
}
