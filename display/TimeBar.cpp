/*
 * Paints a vertical progress bar by hand, with clamped setters in front of QProgressBar's own
 * range and value. Painting asks FilledLength each time, so no fill length is stored.
 */
#include "display/TimeBar.h"

#include <QPainter>

#include <algorithm>

TimeBar::TimeBar(QWidget* parent) : QProgressBar(parent) {
    setOrientation(Qt::Vertical);
    setTextVisible(false);
    setRange(0, 100);
    setValue(100);
}

void TimeBar::SetMax(int max) {
    // QProgressBar empties itself when the range leaves its value behind; this bar keeps the
    // nearest position instead.
    const int top = std::max(minimum(), max);
    // Must be read before setRange can reset it; 80 under a new top of 50 becomes 50.
    const int position = std::clamp(value(), minimum(), top);
    setRange(minimum(), top);
    setValue(position);
}

void TimeBar::SetPosition(int position) {
    setValue(std::clamp(position, minimum(), maximum()));
}

int TimeBar::FilledLength() const {
    const int length = height() - 2;
    if (maximum() <= minimum() || length <= 0)
        return 0;
    // Widened so the product cannot overflow int: a length of 100 at 10 of 40 gives 25 pixels.
    return static_cast<int>(static_cast<long long>(length) * (value() - minimum()) / (maximum() - minimum()));
}

void TimeBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, h, palette().color(QPalette::Button));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, 0, 0, h - 1);
    painter.setPen(Qt::white);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, h - 1);
    const int filled = FilledLength();
    // The fill ends on row h - 2, just above the frame's bottom line.
    if (filled > 0)
        painter.fillRect(QRect(1, h - 1 - filled, w - 2, filled), palette().color(QPalette::Highlight));
}
