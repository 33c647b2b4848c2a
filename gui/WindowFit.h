#pragma once
// Keeping the game's windows on the screen: where they open and where the window system or the
// player leaves them, their frames lie wholly in the screen's free area (without its task bars).

#include <QRect>
#include <QSize>

class QWidget;

namespace gui {

/// The free area of the screen that holds `near`'s window where that window is shown, else of
/// the screen under the mouse, else of the first screen; empty without a screen.
QRect FreeAreaNear(const QWidget* near);

/// `frame` moved into `room`: shrunk first to the room's size where it is larger and
/// `canShrink`, else kept at its size with its top-left corner inside the room.
QRect Inside(const QRect& frame, const QRect& room, bool canShrink);

/// Places the top-level `window` at its size with its frame's top-left corner at `frameTopLeft`
/// (screen coordinates), moved and, where it can be resized, shrunk (not below its minimum size)
/// so that its frame lies wholly in the free area near `near` (see FreeAreaNear). A window not
/// yet shown is given the frame edges of `near`'s window.
void PlaceInside(QWidget& window, const QPoint& frameTopLeft, const QWidget* near);

/// Places `window` so that a box of size `centred` at its top-left corner (its whole size, or
/// the part that stood there before it grew) is centred over `over`'s window, or over the free
/// area while that window is hidden; kept inside as PlaceInside keeps it.
void CentreOver(QWidget& window, const QWidget* over, const QSize& centred);

/// Brings a shown, normal (not maximised) window's frame back wholly into its screen's free
/// area, shrinking it where it can be resized; does nothing where it lies inside already.
void KeepOnScreen(QWidget& window);

} // namespace gui
