#pragma once
// Where the main window opens: on which screen's free area, where on it and how large.

#include <QRect>
#include <QSize>

/// The main window's designed shape: its client area, the menu bar above it, and the smallest
/// size it may take.
struct WindowShape {
    QSize client;
    int menu = 0;
    QSize minimum;
};

/// Where the window opens in `room`, a screen's free area: at `kept`'s place when the player left
/// it on that screen (`keptHere`), else in the middle; at `kept`'s size when there is one, else at
/// the designed size. A size larger than the room is scaled down to fit, the client area's shape
/// kept; the window lies wholly inside the room.
QRect WindowPlace(const QRect& kept, bool keptHere, const QRect& room, const WindowShape& shape);
