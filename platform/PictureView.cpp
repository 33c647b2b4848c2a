#include "platform/PictureView.h"

#include "platform/TPicture.h"

#include <QPainter>

PictureView::PictureView(QWidget* parent) : QWidget(parent), picture_(std::make_unique<TPicture>()) {}

PictureView::~PictureView() = default;

void PictureView::LoadFromFile(const std::string& fileName) {
    picture_->LoadFromFile(fileName);
    update();
}

QSize PictureView::PictureSize() const {
    return QSize(picture_->Width(), picture_->Height());
}

void PictureView::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    const TGraphic* graphic = picture_->Graphic();
    if (!graphic || graphic->Empty())
        return;
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(rect(), graphic->DrawImage());
    } else {
        painter.drawImage(QPoint(0, 0), graphic->DrawImage());
    }
}
