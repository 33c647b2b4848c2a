#include "platform/TLabel.h"

#include "platform/QtBridge.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

int TextFlags(TAlignment alignment, bool wordWrap) {
    int flags = Qt::AlignTop;
    switch (alignment) {
    case taRightJustify:
        flags |= Qt::AlignRight;
        break;
    case taCenter:
        flags |= Qt::AlignHCenter;
        break;
    case taLeftJustify:
        flags |= Qt::AlignLeft;
        break;
    }
    if (wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

} // namespace

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner, new gui::GraphicWidget()) {
    auto* widget = static_cast<gui::GraphicWidget*>(Widget());
    widget->paint = [this](QPainter& painter, const QRect&) { Paint(painter); };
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

void TLabel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    Fit();
    Invalidate();
}

void TLabel::Fit() {
    if (!autoSize_ || !Widget())
        return;
    const QFontMetrics metrics(gui::ToQFont(Font(), Widget()->logicalDpiY()));
    const QString text = gui::ToQString(caption_);
    if (wordWrap_) {
        const QRect r = metrics.boundingRect(QRect(0, 0, Width(), 100000), TextFlags(alignment_, true), text);
        SetBounds(Left(), Top(), Width(), r.height());
    } else {
        SetBounds(Left(), Top(), metrics.horizontalAdvance(text), metrics.height());
    }
}

void TLabel::Paint(QPainter& painter) {
    const QRect area(0, 0, Width(), Height());
    if (!transparent_)
        painter.fillRect(area, ToQColor(Color()));
    painter.setFont(gui::ToQFont(Font(), Widget()->logicalDpiY()));
    painter.setPen(ToQColor(Font().Color));
    painter.drawText(area, TextFlags(alignment_, wordWrap_), gui::ToQString(caption_));
}
