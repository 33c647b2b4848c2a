#pragma once
// Pictures held in memory: the abstract TGraphic and the drawable TBitmap.

#include "platform/TCanvas.h"

#include <QImage>

#include <functional>
#include <string>
#include <string_view>

/// A picture that a canvas can draw. Transparent pictures leave out their transparent pixels.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    virtual bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool transparent);
    /// Replaces the picture with a file's (system path); raises EFOpenError naming the file and
    /// the reason when it is missing or not a picture of this kind. A failed load keeps the old
    /// picture.
    virtual void LoadFromFile(const std::string& fileName) = 0;
    /// The pixels as a canvas draws them: with alpha 0 where the picture is transparent.
    virtual const QImage& DrawImage() const = 0;

    /// Told after every change of size, pixels or transparency.
    std::function<void()> OnChange;

protected:
    void Changed();
    bool transparent_ = false;
};

/// An image with a canvas. New areas of a resized bitmap are white. Marked transparent, the
/// pixels of its transparent colour (by default the bottom-left pixel's) become alpha 0 when
/// drawn, while the canvas keeps reading and writing the original pixels.
class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    /// Changes the size keeping the top-left content.
    void SetSize(int width, int height);

    TCanvas* Canvas() { return &canvas_; }
    const TCanvas* Canvas() const { return &canvas_; }

    /// Loads a BMP file: 8-bit palette, 24-bit and 32-bit, stored bottom-up or top-down.
    void LoadFromFile(const std::string& fileName) override;
    /// Takes a copy of another picture's pixels and transparency.
    void Assign(const TGraphic& source);
    /// Takes a copy of an image's pixels (any format); for the layer's own code and tests.
    void AssignImage(const QImage& image);

    /// The bottom-left pixel's colour, or the colour set by SetTransparentColor.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);

    const QImage& DrawImage() const override;
    /// The pixels themselves, as the canvas sees them.
    const QImage& Image() const { return image_; }

private:
    void SetImage(QImage image);
    void PixelsChanged();

    QImage image_;
    TCanvas canvas_;
    bool fixedKey_ = false;
    TColor key_ = clNone;
    mutable QImage masked_;
    mutable bool maskedValid_ = false;
};

namespace gui {

/// Decodes the bytes of a BMP file (8-bit palette, 24-bit or 32-bit, uncompressed; 32-bit pixels
/// are opaque) into a layer surface. On failure returns a null image and sets `error` to the
/// reason: the decoder checks every size and offset against the bytes it was given, so any input
/// is safe.
QImage DecodeBmp(std::string_view bytes, std::string& error);

} // namespace gui
