/*
 * Keeps a picture's pixels in one image that the canvas draws on directly, and derives a second,
 * masked image from it for drawing with transparency. Loading, assigning and resizing build a new
 * image first and pass it through SetImage. That path, the canvas callback and a new key colour
 * end in PixelsChanged, which marks the mask stale and then tells OnChange. The mask is rebuilt
 * only when DrawImage next needs it.
 */
#include "platform/TBitmap.h"

#include "platform/Exceptions.h"
#include "platform/QtBridge.h"
#include "platform/TextFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

void TGraphic::SetTransparent(bool transparent) {
    if (transparent_ == transparent)
        return;
    // The cached mask stays valid here, since it depends on the pixels and the key but not on this
    // flag.
    transparent_ = transparent;
    Changed();
}

void TGraphic::Changed() {
    if (OnChange)
        OnChange();
}

namespace gui {

QImage WithoutColour(const QImage& image, TColor key) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (key == clNone)
        return result;
    // Only fully opaque pixels with exactly this colour match: red 255, green 0, blue 128 gives
    // 0xFFFF0080.
    const QRgb opaqueKey = 0xFF000000u | (static_cast<QRgb>(GetRValue(key)) << 16) |
                           (static_cast<QRgb>(GetGValue(key)) << 8) | static_cast<QRgb>(GetBValue(key));
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (line[x] == opaqueKey)
                line[x] = 0;
        }
    }
    return result;
}

} // namespace gui

TBitmap::TBitmap()
    : image_(gui::MakeSurface(0, 0, 0)), canvas_(&image_, [this](const QRect&) { PixelsChanged(); }) {}

void TBitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height())
        return;
    QImage resized = gui::MakeSurface(width, height, 0xFFFFFFFFu);
    {
        // The inner block ends the painter before the image is moved away. Source mode copies old
        // pixels with their alpha instead of blending them onto the white.
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), image_);
    }
    SetImage(std::move(resized));
}

void TBitmap::SetImage(QImage image) {
    // The canvas holds a pointer to image_, so the pixels are swapped in, never the object.
    image_.swap(image);
    PixelsChanged();
}

void TBitmap::PixelsChanged() {
    maskedValid_ = false;
    Changed();
}

void TBitmap::LoadFromFile(const std::string& fileName) {
    const std::string bytes = ReadWholeFile(fileName);
    // The array borrows the string's memory without copying, so `bytes` must outlive the reader.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image;
    if (!reader.read(&image))
        throw EFOpenError::ForFile(fileName, "Not a valid bitmap file (" +
                                                 gui::FromQString(reader.errorString()) + ")");
    AssignImage(image);
}

void TBitmap::Assign(const TGraphic& source) {
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
        // Key and flag are set before SetImage, so an OnChange handler already sees the new
        // transparency.
        fixedKey_ = bitmap->fixedKey_;
        key_ = bitmap->key_;
        transparent_ = bitmap->transparent_;
        SetImage(bitmap->image_.copy());
        return;
    }
    // Another kind of picture hands over its drawn pixels, transparency already applied.
    fixedKey_ = true;
    key_ = clNone;
    transparent_ = source.Transparent();
    AssignImage(source.DrawImage());
}

void TBitmap::AssignImage(const QImage& image) {
    QImage copy = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    gui::SetDpi96(copy);
    SetImage(std::move(copy));
}

TColor TBitmap::TransparentColor() const {
    if (fixedKey_)
        return key_;
    if (Empty())
        return clNone;
    // Read afresh from the current pixels, so drawing over the bottom-left pixel changes the key.
    return canvas_.Pixels(0, Height() - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
    fixedKey_ = true;
    key_ = color;
    PixelsChanged();
}

const QImage& TBitmap::DrawImage() const {
    if (!transparent_)
        return image_;
    if (!maskedValid_) {
        masked_ = gui::WithoutColour(image_, TransparentColor());
        maskedValid_ = true;
    }
    return masked_;
}
