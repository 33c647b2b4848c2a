/*
 * Converts font sizes between points and pixels; only the getters round, so 10 points give
 * Height() 13 yet Size() 10.
 */
#include "platform/Graphics.h"

#include <cmath>
#include <cstdlib>

int TFont::Size() const {
    return static_cast<int>(std::lround(pixels_ * 72.0 / 96.0));
}

void TFont::SetSize(int points) {
    pixels_ = std::abs(points) * 96.0 / 72.0;
}

int TFont::Height() const {
    return static_cast<int>(std::lround(pixels_));
}

void TFont::SetHeight(int pixels) {
    pixels_ = std::abs(pixels);
}
