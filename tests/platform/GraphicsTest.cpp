// Colours, text conversion, the canvas, bitmaps and pictures, checked by pixels.

#include "PictureFiles.h"
#include "support/TempFolder.h"

#include "platform/Exceptions.h"
#include "platform/QtBridge.h"
#include "platform/TBitmap.h"
#include "platform/PictureView.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using testing_support::MakeBmp;
using testing_support::MakeJpeg;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Right and Bottom are excluded, as in the canvas's own rectangles, so Rect(0, 0, 40, 40) covers
// 1600 pixels. Each comparison adds 0 or 1.
int CountColour(const TCanvas* canvas, TColor colour, const TRect& r) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            n += canvas->Pixels(x, y) == colour;
    return n;
}

// The size is set first so that the fill covers the new area. The brush stays solid in this colour
// afterwards, so a test that needs another brush must set it.
void Fill(TBitmap& bitmap, int w, int h, TColor colour) {
    bitmap.SetSize(w, h);
    bitmap.Canvas()->Brush.Color = colour;
    bitmap.Canvas()->Brush.Style = bsSolid;
    bitmap.Canvas()->FillRect(Rect(0, 0, w, h));
}

// Compares channel by channel, for pictures whose lossy compression shifts colours slightly.
bool Near(TColor a, TColor b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST(Win1252, EveryByteSurvivesARoundTripAndTheHighRangeMapsToItsCharacters) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    // The input includes byte 0, so the conversion must go by the string's length and not stop at
    // a terminator.
    const QString text = gui::ToQString(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(gui::FromQString(text), all);
    // The first three bytes differ from Latin-1, which would give U+0080, U+008A and U+009F; 0xE9
    // is the same in both.
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x8A], QChar(0x0160));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
}

TEST(Win1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // The euro sign has a byte of its own, 0x80. The emoji is two UTF-16 units in a QString but
    // must give one question mark, so the whole result is six bytes long.
    EXPECT_EQ(gui::FromQString(QString::fromUtf8("a\u0101\u20AC\u05D0\U0001F600z")), "a?\x80??z");
    EXPECT_TRUE(gui::IsWin1252(QChar(0x2122)));
    EXPECT_FALSE(gui::IsWin1252(QChar(0x0101)));
    // Byte 0x85 stands for the ellipsis U+2026, which leaves the control character U+0085 without
    // a byte.
    EXPECT_FALSE(gui::IsWin1252(QChar(0x0085)));
}

TEST(Colours, ClassicLayoutSystemColoursAndNone) {
    struct Case {
        TColor colour;
        QColor expected;
    };
    const Case cases[] = {
        {clRed, QColor(255, 0, 0)},
        {clBlue, QColor(0, 0, 255)},
        {clYellow, QColor(255, 255, 0)},
        {clNavy, QColor(0, 0, 128)},
        {clSilver, QColor(192, 192, 192)},
        {RGB(1, 2, 3), QColor(1, 2, 3)},
        {clBtnFace, QApplication::palette().color(QPalette::Button)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToQColor(c.colour), c.expected) << std::hex << c.colour;
        // A system colour is looked up in the palette, and the QColor that comes out no longer
        // tells which one it was, so the way back is checked for plain colours only.
        if (c.colour >= 0) {
            EXPECT_EQ(FromQColor(c.expected), c.colour);
        }
    }
    EXPECT_EQ(ToQColor(clNone).alpha(), 0);
}

TEST(Fonts, SizeInPointsAndHeightInPixels) {
    TFont font;
    font.SetSize(10);
    // At 96 dots per inch, 10 points are 10 * 96 / 72 = 13.333 pixels, which Height rounds to 13.
    EXPECT_NEAR(font.PixelSize(), 13.333, 0.001);
    EXPECT_EQ(font.Height(), 13);
    font.SetHeight(-11);
    EXPECT_EQ(font.PixelSize(), 11.0);
    // A negative height gives the size in pixels without its sign: 11 * 72 / 96 = 8.25 points,
    // reported as 8.
    EXPECT_EQ(font.Size(), 8);
}

TEST(Fonts, ClassicFaceNamesDrawWithTheFaceFontconfigWouldChoose) {
    for (const char* name : {"MS Sans Serif", "Arial"}) {
        TFont font;
        font.Name = name;
        font.SetSize(10);
        const QFont chosen = gui::ToQFont(font, 96);
        // Compares the families actually resolved, not the names asked for, so the test holds
        // whichever fonts are installed.
        EXPECT_EQ(QFontInfo(chosen).family(), QFontInfo(QFont(QString::fromLatin1(name))).family()) << name;
        EXPECT_NEAR(chosen.pointSizeF(), 10.0, 0.01) << name;
    }
    TFont other;
    other.Name = "Courier New";
    other.Bold = true;
    const QFont asked = gui::ToQFont(other, 96);
    EXPECT_EQ(asked.family(), "Courier New") << "other names go to fontconfig as they are";
    EXPECT_TRUE(asked.bold());
}

TEST(Canvas, ClearBrushTextLeavesTheBackgroundBetweenGlyphsSolidBrushFillsTheCell) {
    TBitmap bitmap;
    Fill(bitmap, 120, 40, clBlue);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font.Name = "Arial";
    canvas->Font.SetSize(14);
    canvas->Font.Color = clYellow;
    canvas->Brush.Style = bsClear;
    canvas->TextOut(5, 5, "HIH");
    // Measured after the font is set, since the text size depends on the canvas's current font.
    const TRect cell = Rect(5, 5, 5 + canvas->TextWidth("HIH"), 5 + canvas->TextHeight("HIH"));
    // Stops the test here if the text has no real width, as the counts over the cell would then
    // mean nothing.
    ASSERT_GT(cell.Width(), 10);
    const int cellArea = cell.Width() * cell.Height();
    const int yellow = CountColour(canvas, clYellow, cell);
    const int blue = CountColour(canvas, clBlue, cell);
    EXPECT_GT(yellow, 20) << "the glyphs are drawn";
    EXPECT_GT(blue, cellArea / 3) << "the background shows between the glyphs";
    EXPECT_EQ(CountColour(canvas, clYellow, Rect(0, 0, 120, 5)), 0) << "nothing above the cell";

    canvas->Brush.Style = bsSolid;
    canvas->Brush.Color = clRed;
    canvas->TextOut(5, 5, "HIH");
    EXPECT_EQ(CountColour(canvas, clBlue, cell), 0) << "a solid brush fills the whole cell";
    EXPECT_GT(CountColour(canvas, clRed, cell), cellArea / 3);
}

TEST(Canvas, LinesLeaveOutTheEndPointAreNotAntialiasedAndRedrawExactly) {
    TBitmap bitmap;
    Fill(bitmap, 40, 40, clWhite);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Pen.Color = clRed;
    canvas->MoveTo(2, 3);
    canvas->LineTo(12, 3);
    EXPECT_EQ(canvas->Pixels(2, 3), clRed);
    // From 2 to 12 the line colours the ten pixels 2 to 11. The pen still moves on to 12, so a
    // following LineTo joins up without drawing a pixel twice.
    EXPECT_EQ(canvas->Pixels(11, 3), clRed);
    EXPECT_EQ(canvas->Pixels(12, 3), clWhite) << "the end point is not drawn";
    EXPECT_EQ(canvas->PenPos().X, 12);

    canvas->Pen.Width = 2;
    canvas->MoveTo(5, 10);
    canvas->LineTo(30, 35);
    const TRect all = Rect(0, 0, 40, 40);
    const int red = CountColour(canvas, clRed, all);
    // A smoothed edge would give shades that are neither red nor white, and the two counts would
    // fall short of 1600.
    EXPECT_EQ(red + CountColour(canvas, clWhite, all), 40 * 40) << "no blended pixels";
    // Each line must be redrawn with the width it had the first time, so the diagonal goes first
    // while the pen is still 2 wide.
    canvas->Pen.Color = clBlue;
    canvas->MoveTo(5, 10);
    canvas->LineTo(30, 35);
    canvas->MoveTo(2, 3);
    canvas->Pen.Width = 1;
    canvas->LineTo(12, 3);
    EXPECT_EQ(CountColour(canvas, clRed, all), 0) << "the same path in another colour covers it";
    EXPECT_EQ(CountColour(canvas, clBlue, all), red);
}

TEST(Canvas, CopyModeAndCombinesSourceAndDestinationForCopiesAndOpaquePictures) {
    TBitmap pattern;
    // The pattern is white, black, white, black. Under AND, white (all bits set) keeps the
    // destination and black clears it, so 200 & 255 stays 200 and 200 & 0 gives 0.
    Fill(pattern, 4, 1, clWhite);
    pattern.Canvas()->SetPixel(1, 0, clBlack);
    pattern.Canvas()->SetPixel(3, 0, clBlack);
    // CopyRect and Draw are separate ways onto the canvas, and both must obey CopyMode. Both write
    // only row 1, which leaves row 0 as the control.
    for (bool viaDraw : {false, true}) {
        TBitmap target;
        Fill(target, 4, 2, RGB(200, 100, 50));
        target.Canvas()->CopyMode = cmSrcAnd;
        if (viaDraw)
            target.Canvas()->Draw(0, 1, &pattern);
        else
            target.Canvas()->CopyRect(Rect(0, 1, 4, 2), pattern.Canvas(), Rect(0, 0, 4, 1));
        EXPECT_EQ(target.Canvas()->Pixels(0, 1), RGB(200, 100, 50)) << viaDraw;
        EXPECT_EQ(target.Canvas()->Pixels(1, 1), clBlack) << viaDraw;
        EXPECT_EQ(target.Canvas()->Pixels(3, 1), clBlack) << viaDraw;
        EXPECT_EQ(target.Canvas()->Pixels(1, 0), RGB(200, 100, 50)) << viaDraw << ": outside untouched";
    }
}

TEST(Canvas, SourceCopyReplacesPixelsTransparencyIncludedAndMayOverlapItself) {
    TBitmap source;
    Fill(source, 4, 4, clNone);
    source.Canvas()->SetPixel(1, 1, clGreen);
    TBitmap target;
    Fill(target, 6, 6, clRed);
    // Moves everything by (2, 2): the transparent source pixel (0, 0) lands on (2, 2) and the
    // green one from (1, 1) on (3, 3).
    target.Canvas()->CopyRect(Rect(2, 2, 6, 6), source.Canvas(), Rect(0, 0, 4, 4));
    EXPECT_EQ(target.Canvas()->Pixels(2, 2), clNone) << "a transparent source pixel replaces";
    EXPECT_EQ(target.Canvas()->Pixels(3, 3), clGreen);
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clRed);
    // Source and destination share the pixels from (2, 2) to (3, 3). A copy working in place from
    // the bottom right would overwrite the green pixel at (3, 3) before reading it for (1, 1).
    target.Canvas()->CopyRect(Rect(0, 0, 4, 4), target.Canvas(), Rect(2, 2, 6, 6));
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clGreen);
    // Reading outside the bitmap gives clNone and no error; column 6 is one past the last.
    EXPECT_EQ(target.Canvas()->Pixels(-1, 0), clNone);
    EXPECT_EQ(target.Canvas()->Pixels(6, 0), clNone);
}

TEST(Canvas, TintLaysATranslucentColourOverTheRectangleOnly) {
    TBitmap bitmap;
    Fill(bitmap, 6, 4, RGB(0, 0, 100));
    bitmap.Canvas()->SetPixel(2, 1, clYellow);
    // Alpha runs to 255, so 128 is about half: red and green become 200 * 0.5 = 100, and blue
    // falls from 100 to 50.
    bitmap.Canvas()->Tint(Rect(1, 1, 4, 3), RGB(200, 200, 0), 128);
    const TColor tinted = bitmap.Canvas()->Pixels(1, 1);
    EXPECT_NEAR(GetRValue(tinted), 100, 2);
    EXPECT_NEAR(GetGValue(tinted), 100, 2);
    EXPECT_NEAR(GetBValue(tinted), 50, 2) << "half the tint, half what lay beneath";
    EXPECT_NE(bitmap.Canvas()->Pixels(2, 1), tinted) << "what lies beneath shows through";
    EXPECT_EQ(bitmap.Canvas()->Pixels(3, 2), tinted);
    EXPECT_EQ(bitmap.Canvas()->Pixels(4, 1), RGB(0, 0, 100)) << "the right edge lies outside";
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 3), RGB(0, 0, 100)) << "the bottom edge lies outside";
    bitmap.Canvas()->Tint(Rect(0, 0, 6, 4), clWhite, 0);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), RGB(0, 0, 100)) << "nothing at alpha 0";
}

TEST(Bitmap, ResizeKeepsTheTopLeftAndNewAreasAreWhite) {
    TBitmap bitmap;
    Fill(bitmap, 3, 3, clRed);
    // Wider and lower at once: the 3 x 2 corner common to both sizes survives, so (2, 1) is its
    // last red pixel and (3, 0) the first new one.
    bitmap.SetSize(5, 2);
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Canvas()->Pixels(2, 1), clRed);
    EXPECT_EQ(bitmap.Canvas()->Pixels(3, 0), clWhite);
}

TEST(Bitmap, AssignedCopiesDrawIndependently) {
    TBitmap original;
    Fill(original, 4, 4, clRed);
    original.SetTransparent(true);
    TBitmap copy;
    // The copy takes over the Transparent setting too. Both directions are drawn on below, since
    // pixels shared between the two could show up in just one of them.
    copy.Assign(original);
    EXPECT_TRUE(copy.Transparent());
    copy.Canvas()->SetPixel(1, 1, clBlue);
    EXPECT_EQ(original.Canvas()->Pixels(1, 1), clRed) << "drawing on the copy leaves the original";
    original.Canvas()->SetPixel(2, 2, clGreen);
    EXPECT_EQ(copy.Canvas()->Pixels(2, 2), clRed) << "drawing on the original leaves the copy";
    EXPECT_EQ(copy.Canvas()->Pixels(1, 1), clBlue);
}

TEST(Bitmap, TransparentDropsTheBottomLeftColourWhenDrawnButKeepsItsOwnPixels) {
    TBitmap picture;
    Fill(picture, 3, 3, clFuchsia);
    picture.Canvas()->SetPixel(1, 1, clGreen);
    picture.SetTransparent(true);
    // No key has been set, so it is taken from the bottom-left pixel, here (0, 2).
    EXPECT_EQ(picture.TransparentColor(), clFuchsia);
    TBitmap target;
    Fill(target, 3, 3, clBlue);
    target.Canvas()->Draw(0, 0, &picture);
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clBlue);
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clGreen);
    EXPECT_EQ(picture.Canvas()->Pixels(0, 0), clFuchsia) << "the picture itself is unchanged";

    picture.Canvas()->SetPixel(0, 2, clGreen);
    EXPECT_EQ(picture.TransparentColor(), clGreen) << "the key follows the bottom-left pixel";
    // The key is now fuchsia again, but transparency is off. Target pixel (0, 0) is still blue
    // from the first draw, so it turns fuchsia only if the key is ignored.
    picture.SetTransparentColor(clFuchsia);
    picture.SetTransparent(false);
    target.Canvas()->Draw(0, 0, &picture);
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clFuchsia) << "an opaque picture covers everything";
}

TEST(Loading, BmpOfEachDepth) {
    TempFolder folder;
    // Width 3 makes rows that need padding at 8 and 24 bits; the rows are stored bottom-up.
    auto pixel = [](int x, int y) { return RGB(40 * x, 100 + 50 * y, x == y ? 255 : 7); };
    for (int bits : {8, 24, 32}) {
        // A row is padded to a multiple of four bytes: 3 becomes 4 at 8 bits, 9 becomes 12 at 24
        // bits, and 12 needs nothing at 32. All six pixels differ, so swapped rows or columns
        // would show.
        WriteBytes("pics/Pic" + std::to_string(bits) + ".bmp", MakeBmp(bits, 3, 2, pixel));
        TBitmap bitmap;
        // Case and separators differ from the name written above, so loading must go through the
        // case-blind path lookup.
        bitmap.LoadFromFile("PICS\\pic" + std::to_string(bits) + ".BMP");
        ASSERT_EQ(bitmap.Width(), 3) << bits;
        ASSERT_EQ(bitmap.Height(), 2) << bits;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(bitmap.Canvas()->Pixels(x, y), pixel(x, y)) << bits << " bits at " << x << "," << y;
    }
}

TEST(Loading, PicturesAreReadByTheirExtensionJpegThroughLibjpeg) {
    TempFolder folder;
    auto pixel = [](int x, int) { return x < 8 ? clRed : clBlue; };
    WriteBytes("Back.JPG", MakeJpeg(16, 8, pixel));
    const auto colour = [](QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); };
    const QImage jpeg = ReadPicture("back.jpg", true);
    EXPECT_EQ(jpeg.size(), QSize(16, 8));
    // Probed well away from the colour change at x = 8 and with a tolerance, because JPEG does not
    // keep exact values.
    EXPECT_TRUE(Near(colour(jpeg.pixel(2, 4)), clRed, 12));
    EXPECT_TRUE(Near(colour(jpeg.pixel(13, 4)), clBlue, 12));
    EXPECT_EQ(qAlpha(jpeg.pixel(2, 4)), 255) << "a JPEG is always opaque";

    // A transparent bitmap loses the colour of its bottom-left pixel (red here).
    WriteBytes("frame.bmp", MakeBmp(24, 16, 2, pixel));
    const QImage bitmap = ReadPicture("frame.bmp", true);
    EXPECT_EQ(bitmap.size(), QSize(16, 2));
    EXPECT_EQ(qAlpha(bitmap.pixel(2, 1)), 0);
    EXPECT_EQ(bitmap.pixel(13, 1), QColor(0, 0, 255).rgba());
    // The same pixel as above keeps its red when no transparency is asked for.
    EXPECT_EQ(ReadPicture("frame.bmp", false).pixel(2, 1), QColor(255, 0, 0).rgba());

    // A view knows a JPEG's size at once and draws its pixels when first painted.
    PictureView view(nullptr);
    view.LoadFromFile("Back.jpg");
    EXPECT_EQ(view.PictureSize(), QSize(16, 8));
    // Sized to the picture so that the grabbed pixel (13, 4) is the picture's own.
    view.resize(16, 8);
    const QImage shown = view.grab().toImage();
    EXPECT_TRUE(Near(colour(shown.pixel(13, 4)), clBlue, 12));
}

TEST(Loading, MissingOrBrokenFilesRaiseOpenErrorsNamingTheFile) {
    TempFolder folder;
    WriteBytes("broken.bmp", "BM this is not a bitmap");
    WriteBytes("broken.jpg", std::string("\xFF\xD8\xFF\xE0 truncated", 15));
    WriteBytes("picture.gif", "GIF89a");
    WriteBytes("shown.bmp", MakeBmp(24, 3, 2, [](int, int) { return clLime; }));
    struct Case {
        const char* file;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"Bauteile\\missing.bmp", "No such file"},
        {"missing.jpg", "No such file"},
        {"broken.bmp", "bitmap"},
        {"broken.jpg", "JPEG"},
        {"picture.gif", "extension"},
    };
    for (const auto& c : cases) {
        for (bool inView : {false, true}) {
            PictureView view(nullptr);
            // Gives the view a 3 x 2 picture first, so that a failed load has something to lose.
            view.LoadFromFile("shown.bmp");
            try {
                if (inView)
                    view.LoadFromFile(c.file);
                else
                    ReadPicture(c.file, false);
                // Reached only if nothing was thrown. An exception of another type passes the
                // handler below, and the test framework reports it as a failure.
                ADD_FAILURE() << c.file << " loaded";
            } catch (const EFOpenError& e) {
                // The message must quote the name as the caller wrote it, backslash included, and
                // not the resolved path.
                EXPECT_NE(e.Message().find(std::string("\"") + c.file + "\""), std::string::npos)
                    << e.Message();
                EXPECT_NE(e.Message().find(c.reasonPart), std::string::npos) << e.Message();
            }
            // A broken JPEG must therefore be refused while loading, although its pixels are
            // otherwise drawn only at the first paint.
            EXPECT_EQ(view.PictureSize(), QSize(3, 2)) << c.file << ": the view keeps what it showed";
        }
    }
}

} // namespace
