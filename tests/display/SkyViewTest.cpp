// The sky beneath the main window's content: the backdrop's night, with stars that stay where
// they are while the window's size changes, drawn alike whatever part of it is repainted.

#include "display/SkyView.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

QImage Render(SkyView& sky, const QRect& part) {
    QImage image(sky.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    sky.render(&image, part.topLeft(), QRegion(part));
    return image;
}

int Brightness(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

TEST(SkyViewTest, TheNightRunsFromTopToBottomWithStarsThatStayWhileTheWidthChanges) {
    SkyView sky(nullptr);
    sky.resize(2 * SkyView::kTile + 100, 600);
    const QImage wide = sky.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The gradient: lighter at the top than at the bottom, the backdrop's colours.
    int starPixels = 0;
    for (int x = 0; x < wide.width(); ++x) {
        for (int y = 0; y < wide.height(); ++y)
            starPixels += Brightness(wide.pixel(x, y)) > Brightness(qRgb(0x0E, 0x17, 0x3C)) + 30;
    }
    EXPECT_GT(starPixels, wide.width() * wide.height() / 2000) << "stars";
    EXPECT_LT(starPixels, wide.width() * wide.height() / 50) << "faint and sparse";
    QRgb top = wide.pixel(0, 0), bottom = wide.pixel(0, wide.height() - 1);
    for (int x = 0; x < wide.width(); ++x) {
        top = std::min(top, wide.pixel(x, 0), [](QRgb a, QRgb b) { return Brightness(a) < Brightness(b); });
        bottom = std::min(bottom, wide.pixel(x, wide.height() - 1),
                          [](QRgb a, QRgb b) { return Brightness(a) < Brightness(b); });
    }
    EXPECT_LE(std::abs(Brightness(top) - Brightness(qRgb(0x0E, 0x17, 0x3C))), 6);
    EXPECT_LE(std::abs(Brightness(bottom) - Brightness(qRgb(0x05, 0x08, 0x18))), 6);

    // Narrower at the same height: what is left shows the very same pixels.
    sky.resize(SkyView::kTile + 37, 600);
    const QImage narrow = sky.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(narrow, wide.copy(narrow.rect()));
}

// Beside content drawn at twice its size, the stars are twice as large and as far apart, as the
// backdrop's are: the pattern repeats every kTile pixels at scale 1 and every 2 kTile at scale 2.
TEST(SkyViewTest, TheStarsFollowTheContentsScale) {
    for (const int scale : {1, 2}) {
        SkyView sky(nullptr);
        sky.SetScale(scale);
        sky.resize(2 * SkyView::kTile * scale + 64, 900);
        const QImage image = sky.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int period = SkyView::kTile * scale;
        EXPECT_EQ(image.copy(0, 0, 64 + period, 900), image.copy(period, 0, 64 + period, 900)) << scale;
        if (scale == 2) {
            EXPECT_NE(image.copy(0, 0, SkyView::kTile, 900),
                      image.copy(SkyView::kTile, 0, SkyView::kTile, 900))
                << "not the pattern of scale 1";
        }
    }
}

TEST(SkyViewTest, APartRepaintedAloneLooksAsInTheWhole) {
    SkyView sky(nullptr);
    sky.resize(SkyView::kTile + 300, 700);
    const QImage whole = Render(sky, sky.rect());
    // Parts whose edges cut through stars, on both sides of a tile's edge.
    for (const QRect part :
         {QRect(0, 0, 37, 700), QRect(SkyView::kTile - 50, 13, 101, 300), QRect(700, 600, 112, 100)}) {
        const QImage alone = Render(sky, part);
        EXPECT_EQ(alone.copy(part), whole.copy(part))
            << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
    }
}

} // namespace
