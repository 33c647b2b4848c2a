#pragma once
// The 41 x 41 sphere pictures of the tree: shaded discs in the state colours carrying their
// number, the one-colour discs, and the misc discs that stand for spheres in the "right" state.

#include <QImage>

namespace assetgen {

/// The looks of a sphere: the four states of the tree, and a neutral grey.
enum class SphereLook { True, False, High, Virgin, Neutral };

// Every painter takes `scale`, the device pixels to a logical pixel (1, or 2 for the twice-sized
// picture), and returns the picture at that many pixels.

/// Sphere `number` (1-10) in a state, as a keyed picture.
QImage PaintSphere(SphereLook look, int number, int scale);

/// The colour that fills the number of a sphere in `look` (inside its outline).
QColor SphereNumberColour(SphereLook look);

/// A sphere without number in one tint: the picture of every sphere of that state in mono mode.
QImage PaintMonoSphere(SphereLook look, int scale);

/// misc "planet": the planetary sphere of sphere `number` as its symbol on a red disc.
QImage PaintPlanetDisc(int number, int scale);

/// misc "pip": the tarot number Ace..Ten with a small mark of each suit on a red disc.
QImage PaintPipDisc(int number, int scale);

/// The picture for a misc name the artwork has no design for: a red disc with a gold ring and
/// the number.
QImage PaintGenericDisc(int number, int scale);

} // namespace assetgen
