// The picture list: the mask colour, a mask picture, the picture size and drawing by index,
// checked by pixels.

#include "tree/PictureList.h"

#include "platform/QtBridge.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage Filled(int w, int h, TColor colour) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(ToQColor(colour));
    return image;
}

void SetPixel(QImage& image, int x, int y, TColor colour) {
    image.setPixel(x, y, ToQColor(colour).rgba());
}

TColor At(const QImage& image, int x, int y) {
    return FromQColor(image.pixelColor(x, y));
}

/// `list`'s picture `index` drawn at (x, y) on a navy picture of w x h.
QImage DrawnOnNavy(const PictureList& list, int index, int x, int y, int w, int h) {
    QImage target = Filled(w, h, clNavy);
    QPainter painter(&target);
    list.Draw(painter, x, y, index);
    return target;
}

TEST(PictureList, MaskColourShowsTheBackgroundAndOnlyASizeChangeEmptiesTheList) {
    PictureList list;
    list.SetSize(4, 4);
    QImage source = Filled(6, 6, clLime);
    SetPixel(source, 1, 1, clRed);
    SetPixel(source, 3, 3, clRed);
    EXPECT_EQ(list.AddMasked(source, clLime), 0);
    EXPECT_EQ(list.Add(source), 1);

    QImage target = DrawnOnNavy(list, 0, 2, 2, 10, 10);
    EXPECT_EQ(At(target, 3, 3), clRed);
    EXPECT_EQ(At(target, 2, 2), clNavy) << "mask colour shows the background";
    EXPECT_EQ(At(target, 6, 6), clNavy) << "only Width x Height of the source";
    target = DrawnOnNavy(list, 1, 2, 2, 10, 10);
    EXPECT_EQ(At(target, 2, 2), clLime);
    EXPECT_EQ(list.Image(1).size(), QSize(4, 4));
    for (int index : {-1, 2}) {
        EXPECT_EQ(DrawnOnNavy(list, index, 0, 0, 10, 10), Filled(10, 10, clNavy)) << index;
        EXPECT_TRUE(list.Image(index).isNull()) << index;
    }

    list.SetSize(4, 4);
    EXPECT_EQ(list.Count(), 2);
    list.SetSize(5, 4);
    EXPECT_EQ(list.Count(), 0);
}

TEST(PictureList, ASmallSourceLeavesTheRestTransparentAndAMaskClearsWhereItIsWhite) {
    PictureList list;
    list.SetSize(4, 4);
    QImage small = Filled(2, 3, clRed);
    SetPixel(small, 1, 1, clLime);
    QImage mask = Filled(4, 4, clBlack);
    SetPixel(mask, 0, 0, clWhite);
    SetPixel(mask, 1, 2, RGB(255, 255, 254));
    EXPECT_EQ(list.AddMasked(small, clLime), 0);
    EXPECT_EQ(list.Add(small, mask), 1);
    EXPECT_EQ(list.AddMasked(QImage(), clNone), 2) << "no picture still takes its number";

    struct Case {
        int index;
        int x;
        int y;
        TColor expected;
    };
    const Case cases[] = {
        {0, 0, 0, clRed},  {0, 1, 1, clNavy}, {0, 2, 0, clNavy}, {0, 0, 3, clNavy}, {1, 0, 0, clNavy},
        {1, 1, 1, clLime}, {1, 1, 2, clRed},  {1, 3, 3, clNavy}, {2, 0, 0, clNavy},
    };
    for (const Case& c : cases) {
        const QImage target = DrawnOnNavy(list, c.index, 0, 0, 4, 4);
        EXPECT_EQ(At(target, c.x, c.y), c.expected) << c.index << " at " << c.x << "," << c.y;
    }
    EXPECT_EQ(qAlpha(list.Image(0).pixel(1, 1)), 0) << "the picture itself holds the mask as alpha";
}

TEST(PictureList, DrawLaysThePictureOverWhateverThePainterWasSetTo) {
    PictureList list;
    list.SetSize(2, 1);
    QImage half = Filled(2, 1, clRed);
    half.setPixel(1, 0, qRgba(0, 0, 0, 0));
    list.Add(half);
    QImage target = Filled(2, 1, clNavy);
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    list.Draw(painter, 0, 0, 0);
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_Source) << "the painter's state is kept";
    painter.end();
    EXPECT_EQ(At(target, 0, 0), clRed);
    EXPECT_EQ(At(target, 1, 0), clNavy) << "transparent pixels leave what lies beneath";
}

TEST(PictureList, APictureAddedForLaterIsReadOnceWhenFirstAskedForAndMaskedAsAnyOther) {
    PictureList list;
    list.SetSize(4, 4);
    int reads = 0;
    QImage source = Filled(4, 4, clLime);
    SetPixel(source, 2, 2, clRed);
    list.AddMasked(Filled(4, 4, clBlue), clNone);
    EXPECT_EQ(list.AddMaskedLater(
                  [&] {
                      ++reads;
                      return source;
                  },
                  clLime),
              1);
    list.AddMaskedLater([&] { return QImage(); }, clLime);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(reads, 0) << "nothing is read before the picture is asked for";

    const QImage drawn = DrawnOnNavy(list, 1, 0, 0, 4, 4);
    EXPECT_EQ(At(drawn, 2, 2), clRed);
    EXPECT_EQ(At(drawn, 0, 0), clNavy) << "the mask colour is left out";
    list.Image(1);
    EXPECT_EQ(reads, 1) << "a picture is read once";
    // A picture that could not be read is an empty one; the numbering holds.
    EXPECT_EQ(DrawnOnNavy(list, 2, 0, 0, 4, 4), Filled(4, 4, clNavy));
    EXPECT_EQ(At(DrawnOnNavy(list, 0, 0, 0, 4, 4), 1, 1), clBlue);
}

} // namespace
