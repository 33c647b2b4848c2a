#pragma once
// Reading what a widget shows, pixel by pixel, for the window tests.

#include "platform/QtBridge.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace testing_support {

/// The colour of a pixel of a grabbed image.
inline TColor ColourAt(const QImage& image, int x, int y) {
    return FromQColor(image.pixelColor(x, y));
}

/// What `widget` shows, one pixel per logical pixel whatever the scale factor: what was drawn
/// sharper is read at the middle of each logical pixel, so every probe reads the pixel drawn there.
inline QImage GrabLogical(QWidget& widget) {
    const QImage grabbed = widget.grab().toImage();
    if (grabbed.size() == widget.size())
        return grabbed;
    QImage logical = grabbed.scaled(widget.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    logical.setDevicePixelRatio(1);
    return logical;
}

inline void ProcessEvents() {
    QApplication::processEvents();
}

} // namespace testing_support
