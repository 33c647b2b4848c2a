/*
 * Draws a framed bar by hand on a plain Qt widget whose paint event calls back into Paint. Changes
 * to the range or the position pass through Clamp, which brings the position back into range and
 * asks for a repaint; Paint then gets the filled part from FilledLength.
 */
#include "platform/TProgressBar.h"

#include "platform/QtBridge.h"

#include <QPainter>

#include <algorithm>

namespace {

class ProgressWidget : public QWidget {
public:
    explicit ProgressWidget(std::function<void(QPainter&)> paint) : paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter);
    }

private:
    const std::function<void(QPainter&)> paint_;
};

} // namespace

TProgressBar::TProgressBar(TComponent* owner)
    : TWinControl(owner, new ProgressWidget([this](QPainter& painter) { Paint(painter); })) {
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::SetMin(int min) {
    min_ = min;
    Clamp();
}

void TProgressBar::SetMax(int max) {
    max_ = max;
    Clamp();
}

void TProgressBar::SetPosition(int position) {
    position_ = position;
    Clamp();
}

void TProgressBar::SetOrientation(TProgressBarOrientation orientation) {
    orientation_ = orientation;
    Invalidate();
}

// std::clamp needs its low bound not above its high one, so a Max below Min counts as Min. The cut
// is permanent: with Max 100, SetPosition(150) stores 100, and a later SetMax(200) leaves it
// there.
void TProgressBar::Clamp() {
    position_ = std::clamp(position_, min_, std::max(min_, max_));
    Invalidate();
}

int TProgressBar::FilledLength() const {
    const int length = (orientation_ == pbVertical ? Height() : Width()) - 2;
    if (max_ <= min_ || length <= 0)
        return 0;
    // Multiplied as long long so that large ranges do not overflow. Width 150 leaves 148 pixels,
    // so 25 of 0 .. 100 fills 37. Rounding down means the bar is full only at Max.
    return static_cast<int>(static_cast<long long>(length) * (position_ - min_) / (max_ - min_));
}

void TProgressBar::Paint(QPainter& painter) {
    const int w = Width();
    const int h = Height();
    painter.fillRect(0, 0, w, h, ToQColor(clBtnFace));
    painter.setPen(ToQColor(clGray));
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, 0, 0, h - 1);
    painter.setPen(ToQColor(clWhite));
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, h - 1);
    const int filled = FilledLength();
    if (filled <= 0)
        return;
    // Vertical filling grows up from the bottom frame line: height 100 with 40 filled covers rows
    // 59 to 98.
    if (orientation_ == pbVertical)
        painter.fillRect(QRect(1, h - 1 - filled, w - 2, filled), ToQColor(clHighlight));
    else
        painter.fillRect(QRect(1, 1, filled, h - 2), ToQColor(clHighlight));
}
