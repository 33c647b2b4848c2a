#include "platform/TBevel.h"

#include "platform/QtBridge.h"

#include <QPainter>

TBevel::TBevel(TComponent* owner)
    : TGraphicControl(owner,
                      new gui::GraphicWidget([this](QPainter& painter, const QRect&) { Paint(painter); })) {
    SetBounds(0, 0, 50, 50);
}

void TBevel::Paint(QPainter& painter) {
    // A light rectangle one pixel in from a dark one etches the frame into the surface.
    const int right = Width() - 1;
    const int bottom = Height() - 1;
    painter.setPen(ToQColor(clWhite));
    painter.drawRect(QRect(QPoint(1, 1), QPoint(right, bottom)).adjusted(0, 0, -1, -1));
    painter.setPen(ToQColor(clGray));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(right - 1, bottom - 1)).adjusted(0, 0, -1, -1));
}
