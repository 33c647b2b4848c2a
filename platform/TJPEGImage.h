#pragma once
// JPEG pictures, decoded by libjpeg itself (never through Qt's image plugins).

#include "platform/TBitmap.h"

#include <QImage>

#include <string>

/// A JPEG picture; always opaque. Loading checks the file and reads its size; the pixels are
/// decoded when first drawn, so the background of a window that is never opened costs no
/// decoding and no memory.
class TJPEGImage : public TGraphic {
public:
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    /// Reads a baseline or progressive JPEG (colour or greyscale); raises EFOpenError naming
    /// the file and libjpeg's reason when its headers are not a JPEG libjpeg can decode.
    void LoadFromFile(const std::string& fileName) override;
    /// The decoded pixels. Damage that only decoding finds (a truncated file, for one) leaves
    /// the rest of the picture grey, as libjpeg does.
    const QImage& DrawImage() const override;

private:
    int width_ = 0;
    int height_ = 0;
    // The file's bytes while its pixels are not decoded yet.
    mutable std::string pending_;
    mutable QImage image_;
};
