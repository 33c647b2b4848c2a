#pragma once
// The game's pictures: BMP files read by our decoder (8-bit palette, 24-bit and 32-bit,
// uncompressed, stored bottom-up or top-down), JPEG files by libjpeg, and the surfaces the game
// draws them on.

#include <QColor>
#include <QImage>

#include <string>
#include <string_view>

namespace gui {

/// Decodes the bytes of a BMP file (32-bit pixels are opaque) into an ARGB picture at 96 dpi. On
/// failure returns a null image and sets `error` to the reason: the decoder checks every size and
/// offset against the bytes it was given, so any input is safe.
QImage DecodeBmp(std::string_view bytes, std::string& error);

/// Marks an image as 96 dpi, the resolution every font size of the game assumes.
void SetDpi96(QImage& image);

/// A fresh surface (premultiplied ARGB) at 96 dpi, filled with `fill` (premultiplied).
QImage MakeSurface(int width, int height, QRgb fill);

/// Copies as much of the top-left of `source` (any format) as the surface `target` holds, with
/// every opaque pixel of colour `key` made fully transparent (an invalid colour keeps every pixel).
void CopyTopLeft(const QImage& source, QImage& target, const QColor& key = QColor());

} // namespace gui

/// Reads a BMP file (the game's path form); raises EFOpenError naming the file and the reason
/// when it is missing or not a BMP file the decoder reads.
QImage ReadBmp(const std::string& fileName);

/// Whether a picture file of the game is a JPEG (by its extension, in any case) rather than a BMP;
/// raises EFOpenError naming the file for another extension.
bool IsJpegFile(const std::string& fileName);

/// Reads a picture file of the game (BMP or JPEG by its extension; the game's path form) as it is
/// drawn: when `transparent`, the pixels of its bottom-left pixel's colour get alpha 0. Raises
/// EFOpenError naming the file when it cannot be read.
QImage ReadPicture(const std::string& fileName, bool transparent);
