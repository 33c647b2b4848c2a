// The picture list: the mask colour, a mask picture, the picture size and drawing by index,
// checked by pixels.

#include "support/Pixels.h"
#include "tree/PictureList.h"

#include "gui/QtText.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Pins down how PictureList cuts, masks and draws its entries, using small solid images in which a
// few pixels differ. Each test sets the list's size first, since a new size empties the list, then
// adds sources and reads pixels back. DrawnOnNavy paints one entry over dark blue, so a pixel that
// is still dark blue was transparent in the entry or outside it. Other checks read the entry
// itself through Image, where transparency shows as alpha 0. The later tests repeat this for
// entries read on demand and for sources of two device pixels to the logical pixel.
QImage Filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(colour));
    return image;
}

// Coordinates are device pixels, also on an image whose ratio is 2, so the tests can mark exact
// pixels whatever the ratio.
void SetPixel(QImage& image, int x, int y, QColor colour) {
    image.setPixel(x, y, QColor(colour).rgba());
}

QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

/// `list`'s picture `index` drawn at (x, y) on a navy picture of w x h.
QImage DrawnOnNavy(const PictureList& list, int index, int x, int y, int w, int h) {
    QImage target = Filled(w, h, QColor(Qt::darkBlue));
    QPainter painter(&target);
    list.Draw(painter, x, y, index);
    return target;
}

TEST(PictureList, MaskColourShowsTheBackgroundAndOnlyASizeChangeEmptiesTheList) {
    PictureList list;
    list.SetSize(4, 4);
    // The source is larger than the list's 4 x 4, so both adds must crop it to its top-left part.
    QImage source = Filled(6, 6, QColor(Qt::green));
    SetPixel(source, 1, 1, QColor(Qt::red));
    SetPixel(source, 3, 3, QColor(Qt::red));
    EXPECT_EQ(list.AddMasked(source, QColor(Qt::green)), 0);
    // The same source without a mask colour: its green stays opaque, which the check at 2,2
    // further down relies on.
    EXPECT_EQ(list.Add(source), 1);

    // Drawn at 2,2, source pixel 1,1 lands on target 3,3, and target 6,6 would be source 4,4, the
    // first one past the 4 x 4 entry.
    QImage target = DrawnOnNavy(list, 0, 2, 2, 10, 10);
    EXPECT_EQ(At(target, 3, 3), QColor(Qt::red));
    EXPECT_EQ(At(target, 2, 2), QColor(Qt::darkBlue)) << "mask colour shows the background";
    EXPECT_EQ(At(target, 6, 6), QColor(Qt::darkBlue)) << "only Width x Height of the source";
    target = DrawnOnNavy(list, 1, 2, 2, 10, 10);
    EXPECT_EQ(At(target, 2, 2), QColor(Qt::green));
    EXPECT_EQ(list.Image(1).size(), QSize(4, 4));
    // With two entries, -1 and 2 are the nearest numbers outside the range. Draw must leave the
    // target as it was and Image must give a null picture.
    for (int index : {-1, 2}) {
        EXPECT_EQ(DrawnOnNavy(list, index, 0, 0, 10, 10), Filled(10, 10, QColor(Qt::darkBlue))) << index;
        EXPECT_TRUE(list.Image(index).isNull()) << index;
    }

    // Setting the size it already has keeps both entries; changing the width alone is enough to
    // drop them.
    list.SetSize(4, 4);
    EXPECT_EQ(list.Count(), 2);
    list.SetSize(5, 4);
    EXPECT_EQ(list.Count(), 0);
}

TEST(PictureList, ASmallSourceLeavesTheRestTransparentAndAMaskClearsWhereItIsWhite) {
    PictureList list;
    list.SetSize(4, 4);
    QImage small = Filled(2, 3, QColor(Qt::red));
    SetPixel(small, 1, 1, QColor(Qt::green));
    QImage mask = Filled(4, 4, QColor(Qt::black));
    SetPixel(mask, 0, 0, QColor(Qt::white));
    // One step short of white in blue only: the mask clears at exact white, so source pixel 1,2
    // stays red.
    SetPixel(mask, 1, 2, QColor(255, 255, 254));
    EXPECT_EQ(list.AddMasked(small, QColor(Qt::green)), 0);
    // With a mask picture no colour is left out, so the green at 1,1 that entry 0 loses is still
    // there in entry 1.
    EXPECT_EQ(list.Add(small, mask), 1);
    EXPECT_EQ(list.AddMasked(QImage(), QColor()), 2) << "no picture still takes its number";

    struct Case {
        int index;
        int x;
        int y;
        QColor expected;
    };
    // Entry 0 is transparent at 2,0 and 0,3 because the source is only 2 wide and 3 high. Entry 1
    // is transparent at 3,3 for the same reason, although the mask is black there. Entry 2 came
    // from a null image and draws nothing.
    const Case cases[] = {
        {0, 0, 0, QColor(Qt::red)},      {0, 1, 1, QColor(Qt::darkBlue)}, {0, 2, 0, QColor(Qt::darkBlue)},
        {0, 0, 3, QColor(Qt::darkBlue)}, {1, 0, 0, QColor(Qt::darkBlue)}, {1, 1, 1, QColor(Qt::green)},
        {1, 1, 2, QColor(Qt::red)},      {1, 3, 3, QColor(Qt::darkBlue)}, {2, 0, 0, QColor(Qt::darkBlue)},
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
    QImage half = Filled(2, 1, QColor(Qt::red));
    half.setPixel(1, 0, qRgba(0, 0, 0, 0));
    list.Add(half);
    QImage target = Filled(2, 1, QColor(Qt::darkBlue));
    QPainter painter(&target);
    // In Source mode the transparent pixel at 1,0 would replace the dark blue, so Draw has to lay
    // the picture over for itself and then put the painter's mode back.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    list.Draw(painter, 0, 0, 0);
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_Source) << "the painter's state is kept";
    painter.end();
    EXPECT_EQ(At(target, 0, 0), QColor(Qt::red));
    EXPECT_EQ(At(target, 1, 0), QColor(Qt::darkBlue)) << "transparent pixels leave what lies beneath";
}

TEST(PictureList, APictureAddedForLaterIsReadOnceWhenFirstAskedForAndMaskedAsAnyOther) {
    PictureList list;
    list.SetSize(4, 4);
    int reads = 0;
    QImage source = Filled(4, 4, QColor(Qt::green));
    SetPixel(source, 2, 2, QColor(Qt::red));
    // An entry added at once in front of the deferred ones. Its invalid colour masks nothing, so
    // it must still be blue at the end.
    list.AddMasked(Filled(4, 4, QColor(Qt::blue)), QColor());
    // The reader captures locals by reference and counts its calls; the entry takes number 1 at
    // once, before the reader has run.
    EXPECT_EQ(list.AddMaskedLater(
                  [&] {
                      ++reads;
                      return source;
                  },
                  QColor(Qt::green)),
              1);
    list.AddMaskedLater([&] { return QImage(); }, QColor(Qt::green));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(reads, 0) << "nothing is read before the picture is asked for";

    // This draw is the first request for entry 1, so it runs the reader and applies the mask
    // colour to the result.
    const QImage drawn = DrawnOnNavy(list, 1, 0, 0, 4, 4);
    EXPECT_EQ(At(drawn, 2, 2), QColor(Qt::red));
    EXPECT_EQ(At(drawn, 0, 0), QColor(Qt::darkBlue)) << "the mask colour is left out";
    // A second request, through Image this time, must use the picture kept from the draw, leaving
    // the count at 1.
    list.Image(1);
    EXPECT_EQ(reads, 1) << "a picture is read once";
    // A picture that could not be read is an empty one; the numbering holds.
    EXPECT_EQ(DrawnOnNavy(list, 2, 0, 0, 4, 4), Filled(4, 4, QColor(Qt::darkBlue)));
    EXPECT_EQ(At(DrawnOnNavy(list, 0, 0, 0, 4, 4), 1, 1), QColor(Qt::blue));
}

TEST(PictureList, APictureReadAtTwiceTheSizeKeepsItsRatioAndTwiceTheAreaMaskedAlike) {
    PictureList list;
    list.SetSize(2, 2);
    // 6 x 6 device pixels at ratio 2: the mask colour green, red at 1,1 and 3,3 (both inside the
    // list's 2 x 2 logical pixels) and blue at 4,4 (outside them).
    QImage source = Filled(6, 6, QColor(Qt::green));
    SetPixel(source, 1, 1, QColor(Qt::red));
    SetPixel(source, 3, 3, QColor(Qt::red));
    SetPixel(source, 4, 4, QColor(Qt::blue));
    source.setDevicePixelRatio(2);
    QImage mask = Filled(6, 6, QColor(Qt::black));
    // White at 3,3 clears a pixel that is red in the source, so entry 2 differs there from entries
    // 0 and 1.
    SetPixel(mask, 3, 3, QColor(Qt::white));
    mask.setDevicePixelRatio(2);
    list.AddMasked(source, QColor(Qt::green));
    list.AddMaskedLater([&] { return source; }, QColor(Qt::green));
    list.Add(source, mask);
    // A source of ratio 1 in the same list: the ratio belongs to the entry, not to the list.
    list.AddMasked(Filled(2, 2, QColor(Qt::red)), QColor(Qt::green));

    struct Case {
        int index;
        QPoint at; // in device pixels
        QColor expected;
    };
    const QColor none(0, 0, 0, 0);
    const Case cases[] = {
        {0, {1, 1}, QColor(Qt::red)}, {0, {3, 3}, QColor(Qt::red)},   {0, {0, 0}, none},
        {1, {1, 1}, QColor(Qt::red)}, {1, {3, 3}, QColor(Qt::red)},   {1, {2, 0}, none},
        {2, {1, 1}, QColor(Qt::red)}, {2, {0, 0}, QColor(Qt::green)}, {2, {3, 3}, none},
    };
    for (const Case& c : cases) {
        const QImage& picture = list.Image(c.index);
        // The list's 2 x 2 logical pixels at ratio 2 make 4 x 4 device pixels, which cuts off the
        // blue at 4,4.
        ASSERT_EQ(picture.size(), QSize(4, 4)) << c.index;
        EXPECT_EQ(picture.devicePixelRatio(), 2.0) << c.index;
        EXPECT_EQ(At(picture, c.at.x(), c.at.y()), c.expected)
            << c.index << " at " << c.at.x() << "," << c.at.y();
    }
    EXPECT_EQ(list.Image(3).size(), QSize(2, 2)) << "a picture of one pixel to the pixel keeps its ratio too";
    EXPECT_EQ(list.Image(3).devicePixelRatio(), 1.0);

    // Drawn on a surface of two device pixels to the logical pixel, 1,1 in logical pixels.
    QImage target = Filled(8, 8, QColor(Qt::darkBlue));
    target.setDevicePixelRatio(2);
    {
        // The inner scope ends the painter before the target's pixels are read. Logical 1,1 is
        // device 2,2, so the entry's device pixel 3,3 lands on 5,5.
        QPainter painter(&target);
        list.Draw(painter, 1, 1, 0);
    }
    EXPECT_EQ(At(target, 2 + 1, 2 + 1), QColor(Qt::red));
    EXPECT_EQ(At(target, 2 + 3, 2 + 3), QColor(Qt::red));
    EXPECT_EQ(At(target, 2, 2), QColor(Qt::darkBlue)) << "masked";
    EXPECT_EQ(At(target, 2 + 4, 2 + 4), QColor(Qt::darkBlue))
        << "two logical pixels wide: the blue is left out";
}

} // namespace
