#pragma once
// The game's pictures: BMP files read by our decoder (8-bit palette, 24-bit and 32-bit,
// uncompressed, stored bottom-up or top-down), JPEG files by libjpeg, and the surfaces the game
// draws them on. On screens that draw more than one device pixel to a logical pixel, a BMP
// picture is read from its twin drawn at twice the size, where there is one.

#include <QColor>
#include <QImage>
#include <QSize>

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
/// The same of `logical` size in a screen's pixels, `ratio` device pixels to a logical one: painted
/// in logical pixels, it stays sharp on that screen.
QImage MakeSurface(QSize logical, qreal ratio, QRgb fill);

/// Copies as much of the top-left of `source` (any format) as the surface `target` holds, with
/// every opaque pixel of colour `key` made fully transparent (an invalid colour keeps every pixel).
void CopyTopLeft(const QImage& source, QImage& target, const QColor& key = QColor());

/// Sets the device pixels to a logical pixel that the BMP pictures are read for, for the whole
/// process: 1 (the default) or 2; a larger number counts as 2, a smaller one as 1. Set it before
/// the pictures are read.
void SetPictureScale(int scale);
/// The scale SetPictureScale set.
int PictureScale();

/// The name of a picture file's twin drawn at twice its size: "@2x" before the extension
/// ("Sephs\True01.bmp" gives "Sephs\True01@2x.bmp"), or at the end of a name without one.
std::string TwinFileName(const std::string& fileName);

/// Whether the twin of a picture file is to be looked for: at picture scale 2, when the file
/// itself is there (without it there is no picture, whatever its twin).
bool LooksForTwin(const std::string& fileName);

} // namespace gui

/// Reads a BMP file (the game's path form); raises EFOpenError naming the file and the reason
/// when it is missing or not a BMP file the decoder reads.
QImage ReadBmp(const std::string& fileName);

/// Reads a BMP file as ReadBmp does, at the picture scale: at scale 2, when the file is there and
/// its twin (gui::TwinFileName) can be read, the twin instead, with device pixel ratio 2, so that
/// it is drawn at the file's size in logical pixels. A twin that is missing or cannot be read
/// leaves the file itself to be read; at scale 1 no twin is looked for.
QImage ReadScaledBmp(const std::string& fileName);

/// Whether a picture file of the game is a JPEG (by its extension, in any case) rather than a BMP;
/// raises EFOpenError naming the file for another extension.
bool IsJpegFile(const std::string& fileName);

/// Reads a picture file of the game (BMP or JPEG by its extension; the game's path form) as it is
/// drawn: a BMP at the picture scale (ReadScaledBmp; a JPEG is scaled smoothly when drawn and has
/// no twin), and when `transparent`, the pixels of its bottom-left pixel's colour get alpha 0.
/// Raises EFOpenError naming the file when it cannot be read.
QImage ReadPicture(const std::string& fileName, bool transparent);
