#pragma once
// The contrast of two colours as WCAG 2.2 measures it, for the tests that check the drawn marks.

#include <QColor>

#include <QColor>

#include <algorithm>
#include <cmath>

namespace testing_support {

/// The relative luminance of red, green and blue of 0 .. 255: 0 for black to 1 for white.
inline double Luminance(int red, int green, int blue) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(red) + 0.7152 * channel(green) + 0.0722 * channel(blue);
}

/// The relative luminance of an opaque colour.
inline double Luminance(QColor c) {
    return Luminance(QColor(c).red(), QColor(c).green(), QColor(c).blue());
}

/// The relative luminance of an opaque pixel as Qt gives it.
inline double PixelLuminance(QRgb c) {
    return Luminance(qRed(c), qGreen(c), qBlue(c));
}

/// The contrast ratio of two relative luminances: (L1 + 0.05) / (L2 + 0.05), 1 to 21.
inline double LuminanceContrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

/// The contrast ratio of two opaque colours.
inline double Contrast(QColor a, QColor b) {
    return LuminanceContrast(Luminance(a), Luminance(b));
}

} // namespace testing_support
