#pragma once
// The events by which the player acts on a window: mouse buttons, the wheel, keys and shortcuts;
// and the keys the game's own controls hear.

#include <QEvent>

#include <functional>

class QKeyEvent;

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

/// The key of `event` when it is one the game's controls use (Enter, given as Qt::Key_Return,
/// Space, the arrows, Page Up and Down, Home, End, Escape, Backspace); 0 for any other key and
/// for a key held with Ctrl or Alt, which belongs to the menu's shortcuts.
int GameKey(const QKeyEvent& event);

/// Hands a key to a control of the game: first its GameKey to `down`, then, unless that used it, the
/// character it types (Windows-1252, no control character) to `typed`. Returns whether either
/// used it; a key nobody used goes on to the window. An error that escapes a handler is shown.
bool HandKey(const QKeyEvent& event, const std::function<bool(int key)>& down,
             const std::function<bool(char typed)>& typed);

} // namespace gui
