#pragma once
// Picture files written by the tests themselves: BMPs of each depth the game reads and JPEGs
// encoded by libjpeg.

#include <QColor>

#include <functional>
#include <string>

namespace testing_support {

/// The colour of pixel (x, y) of a picture to write.
using PixelSource = std::function<QColor(int x, int y)>;

/// A bottom-up BMP file of 8 (palette of the colours used, at most 256), 24 or 32 bits per pixel;
/// 32-bit pixels carry 0 in their fourth byte, as BMP writers of that depth commonly do.
std::string MakeBmp(int bitsPerPixel, int width, int height, const PixelSource& pixel);

/// A JPEG file (quality 95, full-resolution colour), baseline or progressive.
std::string MakeJpeg(int width, int height, const PixelSource& pixel, bool progressive = false);

} // namespace testing_support
