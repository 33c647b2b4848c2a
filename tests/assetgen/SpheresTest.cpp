// The sphere pictures: the number a sphere carries stays readable on its disc in every state.

#include "tools/assetgen/Spheres.h"

#include "support/Contrast.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace assetgen;

using testing_support::LuminanceContrast;
using testing_support::PixelLuminance;

TEST(Spheres, EveryNumberStandsOutFromTheDiscBeneathItAtFourAndAHalfToOne) {
    const struct {
        SphereLook look;
        const char* name;
    } looks[] = {{SphereLook::True, "true"},
                 {SphereLook::False, "false"},
                 {SphereLook::High, "high"},
                 {SphereLook::Virgin, "virgin"}};
    for (const auto& l : looks) {
        // The same disc without its number shows what lies beneath each of the number's pixels.
        const QImage disc = PaintMonoSphere(l.look, 1);
        const QRgb fill = SphereNumberColour(l.look).rgb();
        for (int n = 1; n <= 10; ++n) {
            const QImage sphere = PaintSphere(l.look, n, 1);
            int filled = 0;
            double worst = 21;
            for (int y = 0; y < sphere.height(); ++y) {
                for (int x = 0; x < sphere.width(); ++x) {
                    if ((sphere.pixel(x, y) | 0xFF000000) != (fill | 0xFF000000))
                        continue;
                    ++filled;
                    worst = std::min(
                        worst, LuminanceContrast(PixelLuminance(fill), PixelLuminance(disc.pixel(x, y))));
                }
            }
            EXPECT_GE(filled, 15) << l.name << " " << n << ": the number is drawn";
            EXPECT_GE(worst, 4.5) << l.name << " " << n;
        }
    }
}

} // namespace
