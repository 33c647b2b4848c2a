// Colours, text conversion, fonts and pictures, checked by pixels.

#include "PictureFiles.h"
#include "support/Pixels.h"
#include "support/TempFolder.h"

#include "platform/Exceptions.h"
#include "gui/QtText.h"
#include "gui/Pictures.h"
#include "gui/PictureView.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using testing_support::MakeBmp;
using testing_support::MakeJpeg;
using testing_support::TempFolder;
using testing_support::WriteBytes;

using testing_support::Near;

TEST(Win1252, EveryByteSurvivesARoundTripAndTheHighRangeMapsToItsCharacters) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = gui::ToQString(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(gui::FromQString(text), all);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x8A], QChar(0x0160));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
}

TEST(Win1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(gui::FromQString(QString::fromUtf8("a\u0101\u20AC\u05D0\U0001F600z")), "a?\x80??z");
    EXPECT_TRUE(gui::IsWin1252(QChar(0x2122)));
    EXPECT_FALSE(gui::IsWin1252(QChar(0x0101)));
    EXPECT_FALSE(gui::IsWin1252(QChar(0x0085)));
}

TEST(Fonts, ClassicFaceNamesDrawWithTheFaceFontconfigWouldChoose) {
    // 10 points at 96 dots per inch are 13 1/3 pixels.
    for (const char* name : {"MS Sans Serif", "Arial"}) {
        const QFont chosen = gui::ClassicFont(name, 10 * 96.0 / 72.0, 96);
        EXPECT_EQ(QFontInfo(chosen).family(), QFontInfo(QFont(QString::fromLatin1(name))).family()) << name;
        EXPECT_NEAR(chosen.pointSizeF(), 10.0, 0.01) << name;
    }
    const QFont asked = gui::ClassicFont("Courier New", 13, 96);
    EXPECT_EQ(asked.family(), "Courier New") << "other names go to fontconfig as they are";
}

TEST(Loading, BmpOfEachDepth) {
    TempFolder folder;
    // Width 3 makes rows that need padding at 8 and 24 bits; the rows are stored bottom-up.
    auto pixel = [](int x, int y) { return QColor(40 * x, 100 + 50 * y, x == y ? 255 : 7); };
    for (int bits : {8, 24, 32}) {
        WriteBytes("pics/Pic" + std::to_string(bits) + ".bmp", MakeBmp(bits, 3, 2, pixel));
        const QImage bitmap = ReadBmp("PICS\\pic" + std::to_string(bits) + ".BMP");
        ASSERT_EQ(bitmap.width(), 3) << bits;
        ASSERT_EQ(bitmap.height(), 2) << bits;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(bitmap.pixelColor(x, y), pixel(x, y)) << bits << " bits at " << x << "," << y;
    }
}

TEST(Loading, PicturesAreReadByTheirExtensionJpegThroughLibjpeg) {
    TempFolder folder;
    auto pixel = [](int x, int) { return x < 8 ? QColor(Qt::red) : QColor(Qt::blue); };
    WriteBytes("Back.JPG", MakeJpeg(16, 8, pixel));
    const auto colour = [](QRgb p) { return QColor(qRed(p), qGreen(p), qBlue(p)); };
    const QImage jpeg = ReadPicture("back.jpg", true);
    EXPECT_EQ(jpeg.size(), QSize(16, 8));
    EXPECT_TRUE(Near(colour(jpeg.pixel(2, 4)), QColor(Qt::red), 12));
    EXPECT_TRUE(Near(colour(jpeg.pixel(13, 4)), QColor(Qt::blue), 12));
    EXPECT_EQ(qAlpha(jpeg.pixel(2, 4)), 255) << "a JPEG is always opaque";

    // A transparent bitmap loses the colour of its bottom-left pixel (red here).
    WriteBytes("frame.bmp", MakeBmp(24, 16, 2, pixel));
    const QImage bitmap = ReadPicture("frame.bmp", true);
    EXPECT_EQ(bitmap.size(), QSize(16, 2));
    EXPECT_EQ(qAlpha(bitmap.pixel(2, 1)), 0);
    EXPECT_EQ(bitmap.pixel(13, 1), QColor(0, 0, 255).rgba());
    EXPECT_EQ(ReadPicture("frame.bmp", false).pixel(2, 1), QColor(255, 0, 0).rgba());

    // A view knows a JPEG's size at once and draws its pixels when first painted.
    PictureView view(nullptr);
    view.LoadFromFile("Back.jpg");
    EXPECT_EQ(view.PictureSize(), QSize(16, 8));
    view.resize(16, 8);
    const QImage shown = view.grab().toImage();
    EXPECT_TRUE(Near(colour(shown.pixel(13, 4)), QColor(Qt::blue), 12));
}

TEST(Loading, TransparentPicturesShowWhatLiesBeneath) {
    TempFolder folder;
    QImage file(30, 20, QImage::Format_RGB32);
    file.fill(QColor(QColor(Qt::magenta)));
    for (int y = 5; y < 15; ++y) {
        for (int x = 10; x < 20; ++x)
            file.setPixelColor(x, y, QColor(QColor(Qt::white)));
    }
    ASSERT_TRUE(file.save("picture.bmp", "BMP"));
    QWidget window;
    window.resize(100, 60);
    auto* background = new PictureView(&window);
    QImage red(100, 60, QImage::Format_ARGB32_Premultiplied);
    red.fill(QColor(QColor(Qt::red)));
    background->SetImage(red);
    background->setGeometry(0, 0, 100, 60);
    auto* image = new PictureView(&window);
    image->SetImage(ReadPicture("picture.bmp", true));
    EXPECT_EQ(image->PictureSize(), QSize(30, 20));
    image->setGeometry(QRect(QPoint(20, 20), image->PictureSize()));

    window.show();
    const QImage screen = testing_support::GrabLogical(window);
    EXPECT_EQ(testing_support::ColourAt(screen, 22, 22), QColor(Qt::red))
        << "the bottom-left colour is left out";
    EXPECT_EQ(testing_support::ColourAt(screen, 35, 30), QColor(Qt::white));
}

// The backdrop is stretched quickly while the window's size is being dragged and smoothly once
// it has settled; either way it covers its widget, and a stretched picture with transparency
// still shows what lies beneath.
TEST(Loading, StretchedPicturesCoverTheirWidgetWhileItsSizeChangesAndAfter) {
    TempFolder folder;
    WriteBytes("back.jpg",
               MakeJpeg(16, 8, [](int x, int) { return x < 8 ? QColor(Qt::red) : QColor(Qt::blue); }));
    QWidget window;
    window.resize(64, 32);
    auto* beneath = new PictureView(&window);
    QImage green(64, 32, QImage::Format_RGB32);
    green.fill(QColor(Qt::green));
    beneath->SetImage(green);
    beneath->setGeometry(0, 0, 64, 32);
    auto* back = new PictureView(&window);
    back->SetStretch(true);
    back->LoadFromFile("back.jpg");
    back->setGeometry(0, 0, 32, 32);
    auto* glass = new PictureView(&window);
    QImage clear(4, 4, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    glass->SetImage(clear);
    glass->SetStretch(true);
    glass->setGeometry(40, 0, 24, 32);
    window.show();
    const auto colour = [](QRgb p) { return QColor(qRed(p), qGreen(p), qBlue(p)); };
    const auto expectCovered = [&](const char* when) {
        const QImage screen = testing_support::GrabLogical(window);
        EXPECT_TRUE(Near(colour(screen.pixel(2, 28)), QColor(Qt::red), 12)) << when;
        EXPECT_TRUE(Near(colour(screen.pixel(45, 28)), QColor(Qt::blue), 12)) << when;
        EXPECT_EQ(testing_support::ColourAt(screen, 50, 4), QColor(Qt::green)) << when;
    };
    back->setGeometry(0, 0, 48, 32);
    expectCovered("while the size changes");
    QTest::qWait(250);
    expectCovered("once the size has settled");
}

TEST(Loading, MissingOrBrokenFilesRaiseOpenErrorsNamingTheFile) {
    TempFolder folder;
    WriteBytes("broken.bmp", "BM this is not a bitmap");
    WriteBytes("broken.jpg", std::string("\xFF\xD8\xFF\xE0 truncated", 15));
    WriteBytes("picture.gif", "GIF89a");
    WriteBytes("shown.bmp", MakeBmp(24, 3, 2, [](int, int) { return QColor(Qt::green); }));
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
            view.LoadFromFile("shown.bmp");
            try {
                if (inView)
                    view.LoadFromFile(c.file);
                else
                    ReadPicture(c.file, false);
                ADD_FAILURE() << c.file << " loaded";
            } catch (const EFOpenError& e) {
                EXPECT_NE(e.Message().find(std::string("\"") + c.file + "\""), std::string::npos)
                    << e.Message();
                EXPECT_NE(e.Message().find(c.reasonPart), std::string::npos) << e.Message();
            }
            EXPECT_EQ(view.PictureSize(), QSize(3, 2)) << c.file << ": the view keeps what it showed";
        }
    }
}

} // namespace
