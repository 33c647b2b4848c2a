#pragma once
// A list of equally sized pictures with their masks applied, drawn by index. The size is in
// logical pixels: a picture read at twice the size keeps its device pixel ratio and is drawn at
// the list's size all the same.

#include <QColor>

#include <QImage>

#include <functional>
#include <vector>

class QPainter;

class PictureList {
public:
    PictureList() = default;
    PictureList(const PictureList&) = delete;
    PictureList& operator=(const PictureList&) = delete;

    /// Sets the picture size in logical pixels; a change of size empties the list, the same size
    /// keeps it.
    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Adds the top-left area of the list's picture size from `image` (missing parts transparent)
    /// with the pixels of `maskColour` made transparent (QColor() masks nothing); returns the new
    /// index. The picture keeps the image's device pixel ratio: at ratio 2 the area is twice the
    /// list's size each way in device pixels.
    int AddMasked(const QImage& image, QColor maskColour);
    /// Adds a picture that is read only when it is first asked for: `read` gives it then (a null
    /// image stands for an empty picture), and it is taken as AddMasked takes it. Returns the new
    /// index.
    int AddMaskedLater(std::function<QImage()> read, QColor maskColour);
    /// Adds the area as it is, or, with `mask`, transparent where the mask is white; the mask's
    /// pixels are the image's, at its device pixel ratio.
    int Add(const QImage& image, const QImage& mask = QImage());

    /// Picture `index`, transparent where masked; a null image for an index outside the list.
    const QImage& Image(int index) const;
    /// Lays picture `index` over what lies beneath, top-left at (x, y). An index outside the list
    /// draws nothing.
    void Draw(QPainter& painter, int x, int y, int index) const;

    void Clear() {
        images_.clear();
        unread_.clear();
    }
    int Count() const { return static_cast<int>(images_.size()); }

private:
    int width_ = 16;
    int height_ = 16;
    /// A picture not read yet, at its place in the list.
    struct Unread {
        std::function<QImage()> read;
        QColor mask = QColor();
    };
    /// A transparent picture of the list's size at the device pixel ratio of `image`.
    QImage Surface(const QImage& image) const;
    QImage Masked(const QImage& image, QColor maskColour) const;

    // Pictures read on first use are kept as they are read.
    mutable std::vector<QImage> images_;
    mutable std::vector<Unread> unread_;
};
