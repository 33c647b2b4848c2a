/*
 * Keeps what the program draws in an off-screen image and copies it to the widget when Qt paints.
 * Drawing on either canvas reports its area to SurfaceChanged, which records it as pending,
 * registers the box and schedules a Qt update. PaintSurface composes the surface and then the
 * overlay, and takes the painted area off the pending region. FlushPaintBoxes repaints at once
 * what is still pending in the registered boxes. OnPaint is a separate path, run through
 * RequestPaint after a show or a resize.
 */
#include "platform/TPaintBox.h"

#include "platform/EventGuard.h"
#include "platform/QtBridge.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// A count rather than a flag, so HidePaintBoxes objects may overlap: painting resumes when the
// last one is destroyed.
int hidingPaintBoxes = 0;

} // namespace

/// The overlay's pixels and the canvas on them; the canvas keeps the image's address.
struct PaintBoxOverlay {
    PaintBoxOverlay(const QSize& size, std::function<void(const QRect&)> changed)
        : surface(gui::MakeSurface(size.width(), size.height(), 0)), canvas(&surface, std::move(changed)) {}
    // Declared before the canvas, so that the image is built before the canvas receives its
    // address.
    QImage surface;
    TCanvas canvas;
};

/// The paint boxes with changes that have not reached the screen yet.
class PaintBoxRegistry {
public:
    static std::vector<TPaintBox*>& Pending() {
        static std::vector<TPaintBox*> boxes;
        return boxes;
    }
    static void Add(TPaintBox* box) {
        auto& boxes = Pending();
        if (std::find(boxes.begin(), boxes.end(), box) == boxes.end())
            boxes.push_back(box);
    }
    static void Remove(TPaintBox* box) {
        auto& boxes = Pending();
        boxes.erase(std::remove(boxes.begin(), boxes.end(), box), boxes.end());
    }
    static void FlushAll() {
        // Walks a list of its own, because Flush repaints at once and PaintSurface then calls
        // Remove, which would change the registry's vector during the loop.
        auto boxes = std::move(Pending());
        Pending().clear();
        for (TPaintBox* box : boxes)
            box->Flush();
    }
};

namespace {

/// Tells its paint box when Qt shows the widget, which needs the content drawn afresh.
class PaintBoxWidget : public gui::GraphicWidget {
public:
    PaintBoxWidget(TPaintBox* box, PaintFunction paint) : gui::GraphicWidget(std::move(paint)), box_(box) {}
    void Detach() {
        box_ = nullptr;
        gui::GraphicWidget::Detach();
    }

protected:
    void showEvent(QShowEvent* event) override {
        gui::GraphicWidget::showEvent(event);
        if (box_)
            box_->RequestPaint();
    }

private:
    TPaintBox* box_;
};

} // namespace

TPaintBox::TPaintBox(TComponent* owner)
    : TGraphicControl(owner,
                      new PaintBoxWidget(this, [this](QPainter& painter,
                                                      const QRect& area) { PaintSurface(painter, area); })),
      surface_(gui::MakeSurface(0, 0, 0)),
      canvas_(&surface_, [this](const QRect& area) { SurfaceChanged(area); }) {
    canvas_.Brush.Color = Color();
    SetBounds(0, 0, 105, 105);
}

TPaintBox::~TPaintBox() {
    PaintBoxRegistry::Remove(this);
    // The widget still exists here while the box's members are about to go. Once detached, a later
    // show event finds no box to call.
    if (auto* widget = dynamic_cast<PaintBoxWidget*>(Widget()))
        widget->Detach();
}

TCanvas* TPaintBox::OverlayCanvas() {
    if (!overlay_)
        overlay_ = std::make_unique<PaintBoxOverlay>(surface_.size(),
                                                     [this](const QRect& area) { SurfaceChanged(area); });
    return &overlay_->canvas;
}

void TPaintBox::ColorChanged() {
    canvas_.Brush.Color = Color();
}

void TPaintBox::Resized() {
    if (surface_.size() == QSize(Width(), Height()))
        return;
    QImage resized = gui::MakeSurface(Width(), Height(), 0);
    gui::CopyTopLeft(surface_, resized);
    // The canvases point at their images, so the pixels are swapped in.
    surface_.swap(resized);
    if (overlay_) {
        QImage overlay = gui::MakeSurface(Width(), Height(), 0);
        gui::CopyTopLeft(overlay_->surface, overlay);
        overlay_->surface.swap(overlay);
    }
    // A hidden box asks for nothing here; its show event will make the request.
    if (Widget() && Widget()->isVisible())
        RequestPaint();
}

void TPaintBox::SurfaceChanged(const QRect& area) {
    pending_ += area;
    PaintBoxRegistry::Add(this);
    if (Widget())
        Widget()->update(area);
}

void TPaintBox::PaintSurface(QPainter& painter, const QRect& area) {
    // Returns before pending_ is reduced, so rendering a background without the boxes does not
    // count as having shown their changes.
    if (hidingPaintBoxes > 0)
        return;
    pending_ -= area;
    if (pending_.isEmpty())
        PaintBoxRegistry::Remove(this);
    painter.drawImage(area.topLeft(), surface_, area);
    if (overlay_)
        painter.drawImage(area.topLeft(), overlay_->surface, area);
}

// The region is taken and cleared first, since repaint() runs PaintSurface before it returns. A
// hidden box drops its region without loss: the surface keeps the pixels for the next paint.
void TPaintBox::Flush() {
    const QRegion region = pending_;
    pending_ = QRegion();
    if (Widget() && Widget()->isVisible() && !region.isEmpty())
        Widget()->repaint(region);
}

// The zero timer fires once control is back in the event loop, so several requests within one
// event give one OnPaint. The flag is cleared before the handler runs, so a request made inside
// OnPaint queues another run. With the widget as context, the call is dropped if the widget is
// destroyed first.
void TPaintBox::RequestPaint() {
    if (paintRequested_ || !Widget())
        return;
    paintRequested_ = true;
    QTimer::singleShot(0, Widget(), [this] {
        paintRequested_ = false;
        canvas_.Brush.Color = Color();
        gui::Fire(OnPaint, this);
    });
}

namespace gui {

void FlushPaintBoxes() {
    PaintBoxRegistry::FlushAll();
}

HidePaintBoxes::HidePaintBoxes() {
    ++hidingPaintBoxes;
}

HidePaintBoxes::~HidePaintBoxes() {
    --hidingPaintBoxes;
}

} // namespace gui
