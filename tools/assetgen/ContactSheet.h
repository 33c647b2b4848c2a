#pragma once
// One PNG that shows every generated picture at 1:1 with its file name, grouped by folder, for
// reviewers; the game never loads it.

#include <vector>

#include <QImage>

#include "tools/assetgen/Generator.h"

namespace assetgen {

/// Keyed pictures are shown with their key colour transparent over a dark checkerboard, the way
/// the game shows them, so fringes and holes stand out. Twins drawn at twice the size are left out.
QImage PaintContactSheet(const std::vector<WrittenPicture>& pictures);

} // namespace assetgen
