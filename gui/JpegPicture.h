#pragma once
// JPEG pictures, decoded by libjpeg itself (never through Qt's image plugins).

#include <QImage>

#include <string>

/// A JPEG picture; always opaque. Loading checks the file and reads its size; the pixels are
/// decoded when first asked for, so the background of a window that is never opened costs no
/// decoding and no memory.
class JpegPicture {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Reads a baseline or progressive JPEG (colour or greyscale); raises EFOpenError naming
    /// the file and libjpeg's reason when its headers are not a JPEG libjpeg can decode, keeping
    /// the picture loaded before.
    void LoadFromFile(const std::string& fileName);
    /// The decoded pixels. Damage that only decoding finds (a truncated file, for one) leaves
    /// the rest of the picture grey, as libjpeg does.
    const QImage& Image() const;

private:
    int width_ = 0;
    int height_ = 0;
    // The file's bytes while its pixels are not decoded yet.
    mutable std::string pending_;
    mutable QImage image_;
};
