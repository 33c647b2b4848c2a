#include "display/SkyView.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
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

void SkyView::SetScale(qreal scale) {
    if (scale <= 0 || scale == scale_)
        return;
    scale_ = scale;
    update();
}

void SkyView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QLinearGradient night(0, 0, 0, height());
    night.setColorAt(0.0, QColor(0x0E, 0x17, 0x3C));
    night.setColorAt(1.0, QColor(0x05, 0x08, 0x18));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Part by part: the sky is seen on two sides of the content, and what lies between them is
    // not painted.
    for (const QRect& area : event->region()) {
        painter.setClipRect(area);
        painter.fillRect(area, night);
        const qreal reachOut = 2 * scale_;
        const QRectF reach = QRectF(area).adjusted(-reachOut, -reachOut, reachOut, reachOut);
        const qreal tile = kTile * scale_;
        // The tiles whose stars reach into the part, those beyond its edges included.
        const auto first = [tile](qreal from) { return static_cast<int>(std::floor(from / tile)); };
        const int lastRow = first(reach.bottom()), lastColumn = first(reach.right());
        for (int row = first(reach.top()); row <= lastRow; ++row) {
            for (int column = first(reach.left()); column <= lastColumn; ++column) {
                for (const Star& star : Stars()) {
                    const QPointF at = (star.at + QPointF(column * kTile, row * kTile)) * scale_;
                    if (!reach.contains(at))
                        continue;
                    painter.setBrush(star.colour);
                    painter.drawEllipse(at, star.radius * scale_, star.radius * scale_);
                }
            }
        }
    }
}
