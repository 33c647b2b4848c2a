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

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Sets the picture size; a change of size empties the list, the same size keeps it.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }

    /// Adds the top-left Width x Height area of `image` (missing parts transparent) with the
    /// pixels of `maskColour` made transparent; returns the new index, or -1 for no image.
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
    /// The top-left Width x Height area, transparent where `image` has no pixels and where it
    /// has the opaque colour `maskColour` (clNone masks nothing).
    QImage Crop(const QImage& image, TColor maskColour) const;

    int width_ = 16;
    int height_ = 16;
    std::vector<std::unique_ptr<TBitmap>> images_;
};
