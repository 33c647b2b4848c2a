#pragma once
// The one place where the layer's 8-bit text, colours and fonts meet Qt's types. Every string
// that crosses the classic API is Windows-1252 bytes; only this code turns it into a QString.

#include "platform/Graphics.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <string>

/// The Qt colour of a classic colour: system colours resolve through the application palette,
/// clNone gives a fully transparent colour.
QColor ToQColor(TColor color);

/// The classic colour of a Qt colour (alpha is dropped).
TColor FromQColor(const QColor& color);

namespace gui {

/// Decodes Windows-1252 bytes. The five bytes the code page leaves unassigned map to the C1
/// control characters of the same value, so every byte string survives a round trip.
QString ToQString(const std::string& bytes);

/// Encodes as Windows-1252; a character the code page cannot hold becomes '?'.
std::string FromQString(const QString& text);

/// Whether Windows-1252 can hold the character.
bool IsWin1252(QChar c);

/// The Qt font for a classic font on a device of the given logical resolution.
QFont ToQFont(const TFont& font, int logicalDpi);

/// The Qt font of the classic face `name` ("MS Sans Serif", "Arial") at a size in pixels, on a
/// device of the given logical resolution: the font ToQFont makes of the same face and size.
QFont ClassicFont(const std::string& name, double pixels, int logicalDpi);

inline QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

/// Marks an image as 96 dpi, the resolution every font size of the layer assumes.
void SetDpi96(QImage& image);

/// A fresh surface of the layer's pixel format at 96 dpi, filled with `fill` (premultiplied).
QImage MakeSurface(int width, int height, QRgb fill);

/// Copies as much of the top-left of `source` (any format) as the surface `target` holds, with
/// every opaque pixel of colour `key` made fully transparent (clNone keeps every pixel).
void CopyTopLeft(const QImage& source, QImage& target, TColor key = clNone);

} // namespace gui
