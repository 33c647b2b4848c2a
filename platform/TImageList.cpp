#include "platform/TImageList.h"

#include "platform/QtBridge.h"

#include <algorithm>

void TImageList::SetSize(int width, int height) {
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    images_.clear();
}

QImage TImageList::Crop(const QImage& image, TColor maskColour) const {
    QImage picture = gui::MakeSurface(width_, height_, 0);
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb opaqueKey = maskColour == clNone ? 0 : ToQColor(maskColour).rgba();
    const int rows = std::min(height_, source.height());
    const int columns = std::min(width_, source.width());
    for (int y = 0; y < rows; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // Transparent pixels are 0 already, so a key of 0 ("no colour") changes nothing.
        for (int x = 0; x < columns; ++x)
            out[x] = in[x] == opaqueKey ? 0 : in[x];
    }
    return picture;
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

int TImageList::AddMasked(const TBitmap* image, TColor maskColour) {
    if (!image)
        return -1;
    return Append(Crop(image->Image(), maskColour));
}

int TImageList::Add(const TBitmap* image, const TBitmap* mask) {
    if (!image)
        return -1;
    QImage picture = Crop(image->Image(), clNone);
    if (mask) {
        const QImage maskImage = Crop(mask->Image(), clNone);
        for (int y = 0; y < picture.height(); ++y) {
            const auto* masked = reinterpret_cast<const QRgb*>(maskImage.constScanLine(y));
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                if ((masked[x] & 0xFFFFFFu) == 0xFFFFFFu)
                    line[x] = 0;
            }
        }
    }
    return Append(picture);
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const {
    if (!canvas || index < 0 || index >= Count())
        return;
    canvas->Draw(x, y, images_[static_cast<size_t>(index)].get());
}
