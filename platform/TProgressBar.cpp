#include "platform/TProgressBar.h"

#include "platform/QtBridge.h"

#include <QPainter>

#include <algorithm>

namespace {

class ProgressWidget : public QWidget {
public:
    std::function<void(QPainter&)> paint;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint(painter);
    }
};

} // namespace

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner, new ProgressWidget()) {
    static_cast<ProgressWidget*>(Widget())->paint = [this](QPainter& painter) { Paint(painter); };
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

void TProgressBar::SetSmooth(bool smooth) {
    smooth_ = smooth;
    Invalidate();
}

void TProgressBar::Clamp() {
    position_ = std::clamp(position_, min_, std::max(min_, max_));
    Invalidate();
}

int TProgressBar::FilledLength() const {
    const int length = (orientation_ == pbVertical ? Height() : Width()) - 2;
    if (max_ <= min_ || length <= 0)
        return 0;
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
    const QColor fill = ToQColor(clHighlight);
    const bool vertical = orientation_ == pbVertical;
    const QRect bar = vertical ? QRect(1, h - 1 - filled, w - 2, filled) : QRect(1, 1, filled, h - 2);
    if (smooth_) {
        painter.fillRect(bar, fill);
        return;
    }
    // Blocks as wide as two thirds of the bar's thickness, two pixels apart.
    const int block = std::max(2, ((vertical ? w : h) - 2) * 2 / 3);
    for (int offset = 0; offset < filled; offset += block + 2) {
        const int size = std::min(block, filled - offset);
        if (vertical)
            painter.fillRect(QRect(1, h - 1 - offset - size, w - 2, size), fill);
        else
            painter.fillRect(QRect(1 + offset, 1, size, h - 2), fill);
    }
}
