#pragma once
// The look the windows of review/ share with the game: night blue behind everything, yellow
// captions, white text, and the tree's box as on the main window.

#include <QColor>

#include <QColor>
#include <QFont>

#include <algorithm>

namespace review_look {

constexpr QColor kNightBlue = QColor(12, 18, 46);
inline const QColor kNightBlueQ(12, 18, 46);
inline const QColor kListBase(18, 26, 62);
inline const QColor kListAlternate(24, 34, 76);
inline const QColor kListSelected(58, 82, 160);
inline const QColor kCaption(255, 255, 0);
inline const QColor kText(255, 255, 255);
/// Text that says something is missing ("not answered").
inline const QColor kDimText(176, 180, 204);

// The tree's box and the anchor of sphere 1 in it, as on the main window.
constexpr int kTreeWidth = 281;
constexpr int kTreeHeight = 494;
constexpr int kTreeAnchorX = 140;
constexpr int kTreeAnchorY = 25;

/// The font `factor` times as large, whether it is sized in points or in pixels.
inline QFont Scaled(QFont font, double factor) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * factor)));
    return font;
}

} // namespace review_look
