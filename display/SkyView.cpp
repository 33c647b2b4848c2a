#include "display/SkyView.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <cstdint>
#include <vector>

namespace {

struct Star {
    QPointF at;
    qreal radius;
    QColor colour;
};

// One tile's stars, as sparse and faint as the backdrop's: one to every 900 square pixels, most of
// them small and bluish white, a fifth warm.
const std::vector<Star>& Stars() {
    static const std::vector<Star> stars = [] {
        std::vector<Star> made;
        std::uint32_t state = 11;
        const auto unit = [&state] {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) / double(1u << 24);
        };
        const int count = SkyView::kTile * SkyView::kTile / 900;
        for (int i = 0; i < count; ++i) {
            const QPointF at(unit() * SkyView::kTile, unit() * SkyView::kTile);
            const qreal radius = unit() < 0.9 ? 0.6 : 1.1;
            const int alpha = 40 + static_cast<int>(unit() * 110);
            const QColor tint =
                unit() < 0.2 ? QColor(0xFF, 0xE8, 0xB0, alpha) : QColor(0xD8, 0xE2, 0xFF, alpha);
            made.push_back({at, radius, tint});
        }
        return made;
    }();
    return stars;
}

} // namespace

SkyView::SkyView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkyView::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    QPainter painter(this);
    QLinearGradient night(0, 0, 0, height());
    night.setColorAt(0.0, QColor(0x0E, 0x17, 0x3C));
    night.setColorAt(1.0, QColor(0x05, 0x08, 0x18));
    painter.fillRect(area, night);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF reach = QRectF(area).adjusted(-2, -2, 2, 2);
    for (int top = area.top() / kTile * kTile; top <= area.bottom(); top += kTile) {
        for (int left = area.left() / kTile * kTile; left <= area.right(); left += kTile) {
            for (const Star& star : Stars()) {
                const QPointF at = star.at + QPointF(left, top);
                if (!reach.contains(at))
                    continue;
                painter.setBrush(star.colour);
                painter.drawEllipse(at, star.radius, star.radius);
            }
        }
    }
}
