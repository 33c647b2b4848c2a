/*
 * Sorts a key press into a game key or a typed character and offers it to a control's handlers,
 * the key first and the character only when the key was not used.
 */
#include "gui/PlayerInput.h"

#include "gui/EventGuard.h"
#include "gui/QtText.h"

#include <QKeyEvent>

namespace gui {

int GameKey(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Qt::Key_Return;
    case Qt::Key_Escape:
    case Qt::Key_Space:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Backspace:
        return event.key();
    default:
        return 0;
    }
}

bool HandKey(const QKeyEvent& event, const std::function<bool(int key)>& down,
             const std::function<bool(char typed)>& typed) {
    if (const int key = GameKey(event)) {
        bool used = false;
        Fire([&] { used = down && down(key); });
        if (used)
            return true;
    }
    // GameKey's 0 can also mean a plain letter, so the modifiers are tested again here.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const std::string text = FromQString(event.text());
    // A Space that `down` declined passes as a character; the control characters of Enter and
    // Backspace stop here.
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7F)
        return false;
    bool used = false;
    // An empty handler leaves the key unused.
    Fire([&] { used = typed && typed(text[0]); });
    return used;
}

} // namespace gui
