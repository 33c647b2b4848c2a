#pragma once
// The picture holder of images: loads BMP or JPEG files by their extension.

#include "platform/TBitmap.h"

#include <functional>
#include <memory>
#include <string>

class TPicture {
public:
    /// Loads "*.bmp" as a TBitmap and "*.jpg"/"*.jpeg" as a TJPEGImage (extension in any case);
    /// raises EFOpenError naming the file and the reason, keeping the old picture.
    void LoadFromFile(const std::string& fileName);

    /// The picture held, or nullptr.
    TGraphic* Graphic() const { return graphic_.get(); }
    /// Replaces the picture with a copy of `graphic`'s pixels (nullptr empties it).
    void Assign(const TGraphic* graphic);
    /// The bitmap held. As in the classic library, a picture that holds no bitmap is replaced by
    /// an empty one.
    TBitmap* Bitmap();

    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    /// Told after every load or change of the picture.
    std::function<void()> OnChange;

private:
    void Take(std::unique_ptr<TGraphic> graphic);
    void Changed();

    std::unique_ptr<TGraphic> graphic_;
};
