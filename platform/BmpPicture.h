#pragma once
// The game's BMP pictures: 8-bit palette, 24-bit and 32-bit, uncompressed, stored bottom-up or
// top-down.

#include <QImage>

#include <string>
#include <string_view>

namespace gui {

/// Decodes the bytes of a BMP file (32-bit pixels are opaque) into an ARGB picture at 96 dpi. On
/// failure returns a null image and sets `error` to the reason: the decoder checks every size and
/// offset against the bytes it was given, so any input is safe.
QImage DecodeBmp(std::string_view bytes, std::string& error);

} // namespace gui

/// Reads a BMP file (the game's path form); raises EFOpenError naming the file and the reason
/// when it is missing or not a BMP file the decoder reads.
QImage ReadBmp(const std::string& fileName);
