#pragma once
// The fixed layout of the Tree of Life as the game draws it, for artwork that must line up with
// it (the glow of the window background) or show it small (icon, dialog pictures).

#include <utility>
#include <vector>

#include <QPoint>

namespace assetgen {

/// Centre of sphere 1-10 relative to the centre of sphere 1, in the game's pixels.
QPoint SphereOffset(int sphere);

/// The two spheres each path 11-32 joins, in path order.
const std::vector<std::pair<int, int>>& PathEnds();

/// Where the game's tree paint box lies in the main window, and its anchor (sphere 1's centre)
/// inside the box.
inline constexpr QPoint kTreeBoxOrigin(128, 82);
inline constexpr QPoint kTreeAnchor(140, 25);

} // namespace assetgen
