#pragma once
// A list of equally sized pictures with masks, drawn by index.

#include "platform/TBitmap.h"

#include <QImage>

#include <memory>
#include <vector>

class TImageList {
public:
    TImageList() = default;
    TImageList(const TImageList&) = delete;
    TImageList& operator=(const TImageList&) = delete;

    /// Sets the picture size; a change of size empties the list, the same size keeps it.
    void SetSize(int width, int height);

    /// Adds the top-left area of the list's picture size from `image` (missing parts transparent)
    /// with the pixels of `maskColour` made transparent (clNone masks nothing); returns the new
    /// index, or -1 for no image.
    int AddMasked(const TBitmap* image, TColor maskColour);
    /// Adds the area opaque, or, with `mask`, transparent where the mask is white.
    int Add(const TBitmap* image, const TBitmap* mask = nullptr);

    /// Draws picture `index` with its mask, top-left at (x, y). An index outside the list draws
    /// nothing.
    void Draw(TCanvas* canvas, int x, int y, int index) const;

    void Clear() { images_.clear(); }
    int Count() const { return static_cast<int>(images_.size()); }

private:
    int Append(const QImage& picture);

    int width_ = 16;
    int height_ = 16;
    std::vector<std::unique_ptr<TBitmap>> images_;
};
