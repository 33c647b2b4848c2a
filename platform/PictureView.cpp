#include "platform/PictureView.h"

#include "platform/TPicture.h"

#include <QPainter>

QImage ReadPicture(const std::string& fileName, bool transparent) {
    TPicture picture;
    picture.LoadFromFile(fileName);
    picture.Graphic()->SetTransparent(transparent);
    return picture.Graphic()->DrawImage();
}

PictureView::PictureView(QWidget* parent) : QWidget(parent), picture_(std::make_unique<TPicture>()) {}

PictureView::~PictureView() = default;

void PictureView::LoadFromFile(const std::string& fileName) {
    picture_->LoadFromFile(fileName);
    image_ = QImage();
    update();
}

void PictureView::SetImage(const QImage& image) {
    image_ = image;
    update();
}

QSize PictureView::PictureSize() const {
    if (!image_.isNull())
        return image_.size();
    return QSize(picture_->Width(), picture_->Height());
}

void PictureView::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    const TGraphic* graphic = picture_->Graphic();
    const QImage* shown = !image_.isNull()               ? &image_
                          : graphic && !graphic->Empty() ? &graphic->DrawImage()
                                                         : nullptr;
    if (!shown)
        return;
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(rect(), *shown);
    } else {
        painter.drawImage(QPoint(0, 0), *shown);
    }
}
