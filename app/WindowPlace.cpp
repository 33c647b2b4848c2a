/*
 * Settles the window's size first, then its position, since centring and clamping both need the
 * final size.
 */
#include "app/WindowPlace.h"

#include <algorithm>

QRect WindowPlace(const QRect& kept, bool keptHere, const QRect& room, const WindowShape& shape) {
    QSize size =
        kept.isValid() ? kept.size() : QSize(shape.client.width(), shape.client.height() + shape.menu);
    if (size.width() > room.width() || size.height() > room.height()) {
        // A kept size too large either way is dropped for the largest designed shape that fits,
        // menu height unscaled.
        const double scale =
            std::min(static_cast<double>(room.width()) / shape.client.width(),
                     static_cast<double>(room.height() - shape.menu) / shape.client.height());
        size = QSize(static_cast<int>(shape.client.width() * scale),
                     static_cast<int>(shape.client.height() * scale) + shape.menu);
    }
    // The room is applied last, so it beats the minimum; a larger size would invert the clamp
    // bounds below, which is undefined.
    size = size.expandedTo(shape.minimum).boundedTo(room.size());
    QRect place(QPoint(0, 0), size);
    if (kept.isValid() && keptHere)
        place.moveTopLeft(kept.topLeft());
    else
        place.moveCenter(room.center());
    // QRect's right() is left + width - 1, hence the + 1.
    place.moveLeft(std::clamp(place.left(), room.left(), room.right() + 1 - place.width()));
    place.moveTop(std::clamp(place.top(), room.top(), room.bottom() + 1 - place.height()));
    return place;
}
