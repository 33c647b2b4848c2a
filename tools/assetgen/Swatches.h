#pragma once
// The colour swatches of the four scales.

#include <QImage>

#include "tools/assetgen/PictureTable.h"

namespace assetgen {

/// A 120 x 40 keyed picture: four vertical bands of 16 px (King, Queen, Prince, Princess) in the
/// left 64 x 40 pixels with their patterns, framed; the rest is the key colour.
QImage PaintColourSwatch(const ElementColours& colours, unsigned seed);

} // namespace assetgen
