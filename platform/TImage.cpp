/*
 * Shows a picture at its own size or stretched over the control, with picture, auto-size and
 * transparency changes all going through PictureChanged, which marks the graphic, fits the bounds
 * and repaints.
 */
#include "platform/TImage.h"

#include <QPainter>

TImage::TImage(TComponent* owner)
    : TGraphicControl(owner,
                      new gui::GraphicWidget([this](QPainter& painter, const QRect&) { Paint(painter); })) {
    picture_.OnChange = [this] { PictureChanged(); };
    SetBounds(0, 0, 105, 105);
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    Invalidate();
}

void TImage::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    PictureChanged();
}

void TImage::SetTransparent(bool transparent) {
    transparent_ = transparent;
    PictureChanged();
}

void TImage::PictureChanged() {
    // Marking the picture transparent reports a change of its own; it needs no second round.
    if (changing_)
        return;
    changing_ = true;
    if (TGraphic* graphic = picture_.Graphic())
        graphic->SetTransparent(transparent_);
    changing_ = false;
    // A picture without width or height leaves the bounds alone, so the control does not collapse
    // to nothing.
    if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0)
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Invalidate();
}

void TImage::Paint(QPainter& painter) {
    const TGraphic* graphic = picture_.Graphic();
    // Without a picture nothing is drawn, and what lies behind the control stays visible.
    if (!graphic || graphic->Empty())
        return;
    const QImage& image = graphic->DrawImage();
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRect(0, 0, Width(), Height()), image);
    } else {
        // Drawn unscaled from the top-left corner; a smaller picture leaves the rest of the
        // control unpainted.
        painter.drawImage(QPoint(0, 0), image);
    }
}
