/*
 * Cuts each picture to the list's size at its own pixel ratio, applies its mask and keeps the
 * result for drawing by index. `images_` and `unread_` run in parallel, so each add appends to
 * both. A deferred picture holds a null image until Image first asks for it, then goes through
 * Masked like the others.
 */
#include "tree/PictureList.h"

#include "gui/Pictures.h"
#include "gui/QtText.h"

#include <QPainter>

#include <utility>

void PictureList::SetSize(int width, int height) {
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    // Kept pictures were cut to the old size, so indices handed out before no longer hold.
    Clear();
}

QImage PictureList::Surface(const QImage& image) const {
    const qreal ratio = image.devicePixelRatio();
    // Device pixels: a 16 x 16 list and an image of ratio 2 give 32 x 32.
    QImage surface = gui::MakeSurface(qRound(width_ * ratio), qRound(height_ * ratio), 0);
    surface.setDevicePixelRatio(ratio);
    return surface;
}

QImage PictureList::Masked(const QImage& image, QColor maskColour) const {
    QImage picture = Surface(image);
    gui::CopyTopLeft(image, picture, maskColour);
    return picture;
}

int PictureList::AddMasked(const QImage& image, QColor maskColour) {
    images_.push_back(Masked(image, maskColour));
    unread_.emplace_back();
    return Count() - 1;
}

int PictureList::AddMaskedLater(std::function<QImage()> read, QColor maskColour) {
    images_.emplace_back();
    unread_.push_back(Unread{std::move(read), maskColour});
    return Count() - 1;
}

int PictureList::Add(const QImage& image, const QImage& mask) {
    QImage picture = Surface(image);
    gui::CopyTopLeft(image, picture);
    if (!mask.isNull()) {
        // Built from `image`, not `mask`, so both surfaces have equal dimensions and share x and y
        // below.
        QImage maskImage = Surface(image);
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
    unread_.emplace_back();
    return Count() - 1;
}

// The reference may dangle once a picture is added or the list is cleared.
const QImage& PictureList::Image(int index) const {
    static const QImage none;
    if (index < 0 || index >= Count())
        return none;
    const auto place = static_cast<size_t>(index);
    if (unread_[place].read) {
        // Taken out first: a reader that fails may tell of it, and nothing may read it twice.
        const Unread unread = std::exchange(unread_[place], Unread{});
        // If `read` throws, the slot keeps its null image and Draw skips it from then on.
        images_[place] = Masked(unread.read(), unread.mask);
    }
    return images_[place];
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
