#pragma once
// The paint box: a retained drawing surface over whatever lies beneath it.

#include "platform/TCanvas.h"
#include "platform/TControl.h"

#include <QImage>
#include <QRegion>

#include <memory>

/// The pixels a paint box draws over its picture, with their canvas.
struct PaintBoxOverlay;

/// A control whose canvas draws into a retained ARGB surface, transparent where nothing was
/// drawn. Drawing schedules a repaint; the widget's paint only composes the surface over what
/// lies beneath (lower controls, the form's background). What is drawn stays until drawn over;
/// a change of size keeps the top-left content. OnPaint runs only when the content must be
/// drawn again for a reason outside the program (shown, restored, resized), once per reason,
/// never because the program drew.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner);
    ~TPaintBox() override;

    TCanvas* Canvas() { return &canvas_; }
    /// A second surface of the box's size, composed above the canvas's and transparent until
    /// drawn on; made on first use, so a box that never asks for it pays nothing.
    TCanvas* OverlayCanvas();

    TNotifyEvent OnPaint;

    /// Runs OnPaint later, once for all requests until then (the form asks on its own events).
    void RequestPaint();

protected:
    void ColorChanged() override;
    void Resized() override;

private:
    friend class PaintBoxRegistry;
    void SurfaceChanged(const QRect& area);
    void PaintSurface(QPainter& painter, const QRect& area);
    void Flush();

    QImage surface_;
    TCanvas canvas_;
    std::unique_ptr<PaintBoxOverlay> overlay_;
    QRegion pending_;
    bool paintRequested_ = false;
};

namespace gui {

/// Pushes every paint box change not yet on screen to the screen now, synchronously.
void FlushPaintBoxes();

/// While set, paint boxes paint nothing: forms render their background without them.
class HidePaintBoxes {
public:
    HidePaintBoxes();
    ~HidePaintBoxes();
    HidePaintBoxes(const HidePaintBoxes&) = delete;
    HidePaintBoxes& operator=(const HidePaintBoxes&) = delete;
};

} // namespace gui
