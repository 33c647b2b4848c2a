/*
 * Draws a caption through a paint callback handed to a Qt widget, and sizes the control to that
 * caption while AutoSize is on. Caption, font and AutoSize changes go through Fit, which measures
 * with the same font conversion that Paint draws with, so the size matches the drawn text.
 * Alignment and transparency matter only at paint time.
 */
#include "platform/TLabel.h"

#include "platform/QtBridge.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

int TextFlags(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignTop | Qt::AlignRight;
    case taCenter:
        return Qt::AlignTop | Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignTop | Qt::AlignLeft;
}

} // namespace

TLabel::TLabel(TComponent* owner)
    : TGraphicControl(owner,
                      new gui::GraphicWidget([this](QPainter& painter, const QRect&) { Paint(painter); })) {
    SetBounds(0, 0, 65, 13);
}

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    Fit();
    Invalidate();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Fit();
}

void TLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

// Keeps Left and Top and replaces the size. Without a widget there is no DPI to measure at, so the
// bounds stay. An empty caption gives width 0 but still a line's height.
void TLabel::Fit() {
    if (!autoSize_ || !Widget())
        return;
    const QFontMetrics metrics(gui::ToQFont(Font(), Widget()->logicalDpiY()));
    SetBounds(Left(), Top(), metrics.horizontalAdvance(gui::ToQString(caption_)), metrics.height());
}

void TLabel::Paint(QPainter& painter) {
    const QRect area(0, 0, Width(), Height());
    if (!transparent_)
        painter.fillRect(area, ToQColor(Color()));
    painter.setFont(gui::ToQFont(Font(), Widget()->logicalDpiY()));
    painter.setPen(ToQColor(Font().Color));
    painter.drawText(area, TextFlags(alignment_), gui::ToQString(caption_));
}
