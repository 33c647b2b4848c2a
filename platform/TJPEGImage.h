#pragma once
// JPEG pictures, decoded by libjpeg itself (never through Qt's image plugins).

#include "platform/TBitmap.h"

#include <QImage>

#include <string>

/// A decoded JPEG picture; always opaque.
class TJPEGImage : public TGraphic {
public:
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    /// Decodes a baseline or progressive JPEG (colour or greyscale); raises EFOpenError naming
    /// the file and libjpeg's reason.
    void LoadFromFile(const std::string& fileName) override;
    const QImage& DrawImage() const override { return image_; }

private:
    QImage image_;
};

namespace gui {

/// Decodes JPEG bytes; on failure returns a null image and sets `error` to libjpeg's message.
QImage DecodeJpeg(const std::string& bytes, std::string& error);

} // namespace gui
