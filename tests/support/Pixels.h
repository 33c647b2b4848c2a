#pragma once
// Reading what a widget shows, pixel by pixel, for the window tests.

#include "gui/QtText.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <ostream>

/// A colour in a test's message: its name (#rrggbb), its alpha when not opaque, or "no colour".
inline void PrintTo(const QColor& colour, std::ostream* out) {
    if (!colour.isValid()) {
        *out << "no colour";
        return;
    }
    *out << colour.name().toStdString();
    if (colour.alpha() != 255)
        *out << " alpha " << colour.alpha();
}

namespace testing_support {

/// The colour of a pixel of a grabbed image.
inline QColor ColourAt(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

/// What `widget` shows, one pixel per logical pixel whatever the scale factor: what was drawn
/// sharper is read at the middle of each logical pixel, so every probe reads the pixel drawn there.
/// Whether two colours are within `tolerance` of each other in every channel (a JPEG's colours
/// come back near enough).
inline bool Near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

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
