/*
 * Keeps each picture as its own bitmap of the list's common size, with masks turned into alpha
 * when a picture is added, so that drawing needs only an index.
 */
#include "platform/TImageList.h"

#include "platform/QtBridge.h"

void TImageList::SetSize(int width, int height) {
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    // Stored pictures have the old size, and the list holds one size only.
    images_.clear();
}

int TImageList::AddMasked(const TBitmap* image, TColor maskColour) {
    if (!image)
        return -1;
    QImage picture = gui::MakeSurface(width_, height_, 0);
    gui::CopyTopLeft(image->Image(), picture, maskColour);
    return Append(picture);
}

int TImageList::Add(const TBitmap* image, const TBitmap* mask) {
    if (!image)
        return -1;
    QImage picture = gui::MakeSurface(width_, height_, 0);
    gui::CopyTopLeft(image->Image(), picture);
    if (mask) {
        // Starts as zero, which is not white, so where the mask is smaller than the picture, the
        // picture stays.
        QImage maskImage = gui::MakeSurface(width_, height_, 0);
        gui::CopyTopLeft(mask->Image(), maskImage);
        for (int y = 0; y < picture.height(); ++y) {
            const auto* masked = reinterpret_cast<const QRgb*>(maskImage.constScanLine(y));
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                // Alpha is ignored: 0xFFFFFFFF gives 0xFFFFFF and clears the pixel, while
                // 0xFFFEFEFE, almost white, keeps it.
                if ((masked[x] & 0xFFFFFFu) == 0xFFFFFFu)
                    line[x] = 0;
            }
        }
    }
    return Append(picture);
}

int TImageList::Append(const QImage& picture) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->AssignImage(picture);
    // The mask is already alpha; a fixed "no colour" key keeps Draw from masking again.
    bitmap->SetTransparentColor(clNone);
    bitmap->SetTransparent(true);
    images_.push_back(std::move(bitmap));
    return Count() - 1;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const {
    if (!canvas || index < 0 || index >= Count())
        return;
    canvas->Draw(x, y, images_[static_cast<size_t>(index)].get());
}
