#pragma once
// The events by which the player acts on a window: mouse buttons, the wheel, keys and shortcuts.

#include <QEvent>

namespace gui {

/// Whether an event of `type` is the player acting (not a move of the pointer, a paint or a timer).
inline bool IsPlayerInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace gui
