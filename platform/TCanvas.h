#pragma once
// The classic drawing surface: GDI-like text, lines, rectangle copies and pictures on a
// retained image that a bitmap or a paint box owns.

#include "platform/Graphics.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

class TGraphic;

/// Draws immediately on an image it does not own and tells its owner every rectangle it
/// changed. Pen, Brush, Font, CopyMode and Smooth are plain settings read by each operation.
class TCanvas {
public:
    /// `surface` must outlive the canvas; `changed` hears of every drawn area.
    TCanvas(QImage* surface, std::function<void(const QRect&)> changed);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TCopyMode CopyMode = cmSrcCopy;
    /// Whether Ellipse and Polyline smooth their edges; LineTo never does.
    bool Smooth = false;

    /// Writes `text` with its cell's top-left corner at (x, y). With a solid brush the cell is
    /// filled with the brush colour first; with a clear brush only the glyphs are drawn.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    void MoveTo(int x, int y);
    /// A line in the pen's colour and width from the pen position to (x, y), without
    /// antialiasing and without its end point; the pen position moves to (x, y).
    void LineTo(int x, int y);
    TPoint PenPos() const { return penPos_; }
    /// The ellipse inscribed in the rectangle (x2, y2 just outside it, as in TRect): filled
    /// with the brush unless it is clear, outlined with the pen unless its colour is clNone.
    void Ellipse(int x1, int y1, int x2, int y2);
    /// Lines through the points in the pen's colour and width, with round ends and joins.
    void Polyline(const std::vector<TPoint>& points);

    /// Draws a picture with its top-left corner at (x, y). A transparent picture leaves out
    /// its transparent pixels; an opaque one is combined as CopyMode says.
    void Draw(int x, int y, const TGraphic* graphic);
    /// Lays `image` over the surface with its top-left corner at (x, y), its alpha blended.
    void DrawImage(int x, int y, const QImage& image);
    /// Copies `sourceRect` of `source` (which may be this canvas) into `dest`, scaled when the
    /// sizes differ, combined as CopyMode says.
    void CopyRect(const TRect& dest, const TCanvas* source, const TRect& sourceRect);
    /// Fills with the brush colour (nothing with a clear brush; clNone clears to transparent).
    void FillRect(const TRect& rect);
    /// Lays `colour` over the rectangle, `alpha` of 255 opaque: what lies beneath shows through.
    void Tint(const TRect& rect, TColor colour, int alpha);

    /// The colour at (x, y); clNone outside the surface or where it is fully transparent.
    TColor Pixels(int x, int y) const;
    /// Sets one opaque pixel; outside the surface nothing happens.
    void SetPixel(int x, int y, TColor color);

    /// The image drawn on (for the layer's own widgets and tests).
    const QImage& Surface() const { return *surface_; }
    /// The image drawn on, for drawing with a painter of one's own; Touched tells the owner
    /// what that drawing changed.
    QImage* Target() { return surface_; }
    void Touched(const QRect& area) { Changed(area); }

private:
    void Changed(const QRect& area);

    QImage* surface_;
    std::function<void(const QRect&)> changed_;
    TPoint penPos_;
};
