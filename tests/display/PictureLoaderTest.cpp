// The picture loader at both picture scales: list pictures, their blanks and single pictures come
// from the twins drawn at twice the size at scale 2, from the pictures themselves where a twin is
// missing or broken (silently) and at scale 1; a missing picture is reported at either scale and
// replaced by a blank of the scale's size.

#include "display/PictureLoader.h"
#include "gui/PictureFiles.h"
#include "gui/Pictures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::MakeBmp;
using testing_support::TempFolder;
using testing_support::WriteBytes;

const QColor kKey(255, 0, 255);

// A side x side picture in one colour with the key colour in its top-left quarter.
std::string Keyed(int side, QColor colour) {
    return MakeBmp(24, side, side,
                   [=](int x, int y) { return x < side / 2 && y < side / 2 ? kKey : colour; });
}

bool AllTransparent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

class PictureLoading : public testing::TestWithParam<int> {
protected:
    PictureLoading() { gui::SetPictureScale(GetParam()); }
    ~PictureLoading() override { gui::SetPictureScale(1); }

    TempFolder folder_;
    PictureLoader loader_;
};

TEST_P(PictureLoading, ListPicturesComeFromTheirTwinsAtScaleTwoAndFromThemselvesWithoutOne) {
    const int scale = GetParam();
    WriteBytes("Sephs/blank.bmp", MakeBmp(24, 2, 2, [](int, int) { return kKey; }));
    WriteBytes("Sephs/blank@2x.bmp", MakeBmp(24, 4, 4, [](int, int) { return kKey; }));
    WriteBytes("Sephs/True01.bmp", Keyed(2, Qt::green));
    WriteBytes("Sephs/True01@2x.bmp", Keyed(4, Qt::red));
    WriteBytes("Sephs/True02.bmp", Keyed(2, Qt::green));
    // True03 is missing.
    WriteBytes("Sephs/True04.bmp", Keyed(2, Qt::green));
    WriteBytes("Sephs/True04@2x.bmp", "BM not a bitmap");
    WriteBytes("Sephs/True05.bmp", "there, but not a picture");

    for (bool whenFirstUsed : {false, true}) {
        PictureList list;
        loader_.missing.clear();
        loader_.LoadList(&list, 5, "sephs\\", "True", 2, 2, true, whenFirstUsed);
        ASSERT_EQ(list.Count(), 6);
        struct Case {
            int index;
            int ratio;
            QColor colour; // of the picture's bottom-right pixel; no colour: a blank
        };
        const Case cases[] = {
            {0, scale, {}},
            {1, scale, scale == 2 ? QColor(Qt::red) : QColor(Qt::green)},
            {2, 1, QColor(Qt::green)},
            {3, scale, {}},
            {4, 1, QColor(Qt::green)},
            {5, scale, {}},
        };
        for (const Case& c : cases) {
            const QImage& picture = list.Image(c.index);
            const std::string label =
                std::to_string(c.index) + (whenFirstUsed ? " read when first used" : "");
            EXPECT_EQ(picture.devicePixelRatio(), c.ratio) << label;
            EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(2, 2)) << label;
            if (!c.colour.isValid()) {
                EXPECT_TRUE(AllTransparent(picture)) << label;
                continue;
            }
            EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1), c.colour) << label;
            EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << label << ": masked in the blank's colour";
        }
        EXPECT_EQ(loader_.missing, (std::vector<std::string>{"sephs\\True03.bmp", "sephs\\True05.bmp"}))
            << "a twin missing or broken is no missing picture";
    }
}

TEST_P(PictureLoading, SinglePicturesAndTheBlanksForMissingOnesFollowTheScale) {
    const int scale = GetParam();
    // Keyed at the bottom left, as single pictures are.
    WriteBytes("Bauteile/falke.bmp",
               MakeBmp(24, 3, 2, [](int x, int y) { return x == 0 && y == 1 ? kKey : QColor(Qt::green); }));
    WriteBytes("Bauteile/falke@2x.bmp",
               MakeBmp(24, 6, 4, [](int x, int y) { return x < 2 && y >= 2 ? kKey : QColor(Qt::red); }));
    WriteBytes("Bauteile/frame.bmp", Keyed(2, Qt::green));

    const QImage falcon = loader_.Picture("Bauteile\\falke.bmp", 3, 2, true);
    EXPECT_EQ(falcon.devicePixelRatio(), scale);
    EXPECT_EQ(falcon.deviceIndependentSize(), QSizeF(3, 2));
    EXPECT_EQ(falcon.pixelColor(falcon.width() - 1, 0), scale == 2 ? QColor(Qt::red) : QColor(Qt::green));
    EXPECT_EQ(qAlpha(falcon.pixel(0, falcon.height() - 1)), 0);
    loader_.ReadAhead("Bauteile\\falke.bmp", true);
    EXPECT_EQ(loader_.Picture("Bauteile\\falke.bmp", 3, 2, true).devicePixelRatio(), scale) << "read ahead";

    const QImage frame = loader_.Picture("Bauteile\\frame.bmp", 2, 2, false);
    EXPECT_EQ(frame.size(), QSize(2, 2));
    EXPECT_EQ(frame.devicePixelRatio(), 1);
    EXPECT_TRUE(loader_.missing.empty());

    const QImage gone = loader_.Picture("Bauteile\\gone.bmp", 5, 3, false);
    EXPECT_EQ(gone.size(), QSize(5, 3) * scale);
    EXPECT_EQ(gone.devicePixelRatio(), scale);
    EXPECT_EQ(gone.pixelColor(gone.width() - 1, gone.height() - 1), QColor(12, 16, 40)) << "night blue";
    const QImage goneTransparent = loader_.Picture("Bauteile\\gone.bmp", 5, 3, true);
    EXPECT_EQ(goneTransparent.size(), QSize(5, 3) * scale);
    EXPECT_TRUE(AllTransparent(goneTransparent));
    EXPECT_EQ(loader_.missing, (std::vector<std::string>{"Bauteile\\gone.bmp", "Bauteile\\gone.bmp"}));

    // A folder without its blank: the blank made for it masks in magenta, at the scale's size.
    PictureList list;
    loader_.LoadList(&list, 1, "Symbol\\", "", 2, 2, true);
    ASSERT_EQ(list.Count(), 2);
    for (int index : {0, 1}) {
        EXPECT_EQ(list.Image(index).size(), QSize(2, 2) * scale) << index;
        EXPECT_TRUE(AllTransparent(list.Image(index))) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PictureLoading, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Scale" + std::to_string(info.param);
                         });

} // namespace
