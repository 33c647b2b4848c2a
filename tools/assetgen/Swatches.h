#pragma once
// The colour swatches of the four scales.

#include <QImage>

#include "tools/assetgen/PictureTable.h"

namespace assetgen {

/// A 120 x 40 keyed picture: four vertical bands of 16 x 10 px (King, Queen, Prince, Princess) at
/// (0, 7), with their patterns, framed; the rest is the key colour. Sizes are logical pixels, each
/// `scale` device pixels wide.
QImage PaintColourSwatch(const ElementColours& colours, unsigned seed, int scale);

} // namespace assetgen
