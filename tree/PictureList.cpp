#include "tree/PictureList.h"

#include "platform/QtBridge.h"

#include <QPainter>

void PictureList::SetSize(int width, int height) {
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    images_.clear();
}

int PictureList::AddMasked(const QImage& image, TColor maskColour) {
    QImage picture = gui::MakeSurface(width_, height_, 0);
    gui::CopyTopLeft(image, picture, maskColour);
    images_.push_back(std::move(picture));
    return Count() - 1;
}

int PictureList::Add(const QImage& image, const QImage& mask) {
    QImage picture = gui::MakeSurface(width_, height_, 0);
    gui::CopyTopLeft(image, picture);
    if (!mask.isNull()) {
        QImage maskImage = gui::MakeSurface(width_, height_, 0);
        gui::CopyTopLeft(mask, maskImage);
        for (int y = 0; y < picture.height(); ++y) {
            const auto* masked = reinterpret_cast<const QRgb*>(maskImage.constScanLine(y));
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                if ((masked[x] & 0xFFFFFFu) == 0xFFFFFFu)
                    line[x] = 0;
            }
        }
    }
    images_.push_back(std::move(picture));
    return Count() - 1;
}

const QImage& PictureList::Image(int index) const {
    static const QImage none;
    if (index < 0 || index >= Count())
        return none;
    return images_[static_cast<size_t>(index)];
}

void PictureList::Draw(QPainter& painter, int x, int y, int index) const {
    const QImage& image = Image(index);
    if (image.isNull())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(x, y), image);
    painter.restore();
}
