/*
 * Works out where a top-level window may stand so that its frame fits a screen's free area, then
 * moves or shrinks it. CentreOver turns a centring request into a frame corner and hands it to
 * PlaceInside, which adds the frame edges to the size, lets Inside clamp the result and takes the
 * edges off again. KeepOnScreen uses the same clamp for a window already shown. Clamping works on
 * frames, while Qt's geometry and resize calls take the client area, so edges must be added and
 * removed in pairs.
 */
#include "gui/WindowFit.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace gui {

namespace {

// Equal minimum and maximum sizes are what setFixedSize leaves, as in the About box.
bool CanResize(const QWidget& window) {
    return window.minimumSize() != window.maximumSize();
}

// The edges the window system puts round `window`: its own once shown, else those of `like`.
QMargins FrameEdges(const QWidget& window, const QWidget* like) {
    const QWidget* measured = window.isVisible() ? &window : like ? like->window() : nullptr;
    if (!measured || !measured->isVisible())
        return {};
    const QRect frame = measured->frameGeometry();
    const QRect client = measured->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

} // namespace

QRect FreeAreaNear(const QWidget* near) {
    const QScreen* screen = nullptr;
    if (near && near->window()->isVisible())
        screen = near->window()->screen();
    if (!screen)
        screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect Inside(const QRect& frame, const QRect& room, bool canShrink) {
    QRect inside = frame;
    if (canShrink)
        inside.setSize(frame.size().boundedTo(room.size()));
    // A room from 0 to 1919 and a width of 600 give a largest left edge of 1320, so 1500 becomes
    // 1320. The outer max wins for a frame wider than the room, which then starts at the room's
    // left edge.
    inside.moveLeft(std::max(room.left(), std::min(inside.left(), room.right() + 1 - inside.width())));
    inside.moveTop(std::max(room.top(), std::min(inside.top(), room.bottom() + 1 - inside.height())));
    return inside;
}

void PlaceInside(QWidget& window, const QPoint& frameTopLeft, const QWidget* near) {
    const QRect room = FreeAreaNear(near);
    const QMargins edges = FrameEdges(window, near);
    const QRect place(frameTopLeft, window.size().grownBy(edges));
    if (!room.isValid()) {
        window.setGeometry(place.marginsRemoved(edges));
        return;
    }
    const QRect frame = Inside(place, room, CanResize(window));
    QRect client = frame.marginsRemoved(edges);
    client.setSize(client.size().expandedTo(window.minimumSize()));
    window.setGeometry(client);
}

void CentreOver(QWidget& window, const QWidget* over, const QSize& centred) {
    const QWidget* shown = over && over->window()->isVisible() ? over->window() : nullptr;
    const QRect area = shown ? shown->frameGeometry() : FreeAreaNear(over);
    if (!area.isValid())
        return;
    PlaceInside(window, area.center() - QPoint(centred.width() / 2, centred.height() / 2), over);
}

void KeepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen || !window.isVisible() || window.windowState() != Qt::WindowNoState)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (room.contains(frame))
        return;
    const QMargins edges = FrameEdges(window, nullptr);
    const QRect inside = Inside(frame, room, CanResize(window));
    // resize takes the client size, so the edges come off the shrunk frame first.
    if (inside.size() != frame.size())
        window.resize(inside.marginsRemoved(edges).size().expandedTo(window.minimumSize()));
    // A top-level window moves by its frame.
    window.move(inside.topLeft());
}

} // namespace gui
