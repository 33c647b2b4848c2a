// The picture scale: at scale 2 a BMP picture is read from its twin drawn at twice the size where
// there is one, and draws at its size in logical pixels; at scale 1 no twin is read.

#include "PictureFiles.h"
#include "support/Pixels.h"
#include "support/TempFolder.h"

#include "gui/PictureView.h"
#include "gui/Pictures.h"
#include "platform/Exceptions.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::MakeBmp;
using testing_support::MakeJpeg;
using testing_support::TempFolder;
using testing_support::WriteBytes;

const QColor kKey(255, 0, 255);
const QColor kNavy(0, 0, 128);

// A picture of 4 x 2 pixels, green but for its transparent colour at the bottom left.
std::string Picture() {
    return MakeBmp(24, 4, 2, [](int x, int y) { return x == 0 && y == 1 ? kKey : QColor(Qt::green); });
}

// Its twin, 8 x 4: the transparent colour at the bottom-left 2 x 2, red on the rest of the left half
// and white on the right, so that every pixel tells which file was read and where it lands.
std::string Twin() {
    return MakeBmp(24, 8, 4, [](int x, int y) {
        return x < 2 && y >= 2 ? kKey : x < 4 ? QColor(Qt::red) : QColor(Qt::white);
    });
}

QImage Filled(int width, int height, qreal ratio, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    image.setDevicePixelRatio(ratio);
    return image;
}

class PictureScale : public testing::Test {
protected:
    ~PictureScale() override { gui::SetPictureScale(1); }

    TempFolder folder_;
};

TEST_F(PictureScale, IsOneOrTwoAndTwinsAreNamedAsQtNamesThem) {
    EXPECT_EQ(gui::PictureScale(), 1) << "the default";
    for (const auto& [asked, set] : {std::pair{2, 2}, {3, 2}, {0, 1}, {1, 1}}) {
        gui::SetPictureScale(asked);
        EXPECT_EQ(gui::PictureScale(), set) << asked;
    }
    EXPECT_EQ(gui::TwinFileName("Sephs\\True01.bmp"), "Sephs\\True01@2x.bmp");
    EXPECT_EQ(gui::TwinFileName("Intro/rotFalke00000.BMP"), "Intro/rotFalke00000@2x.BMP");
    EXPECT_EQ(gui::TwinFileName("misc.v2\\planet"), "misc.v2\\planet@2x");
}

TEST_F(PictureScale, OnlyAtScaleTwoAndOnlyBesideItsPictureIsATwinRead) {
    WriteBytes("Bauteile/Mark.bmp", Picture());
    WriteBytes("Bauteile/Mark@2x.bmp", Twin());
    WriteBytes("Bauteile/Plain.bmp", Picture());
    WriteBytes("Bauteile/Broken.bmp", Picture());
    WriteBytes("Bauteile/Broken@2x.bmp", "BM not a bitmap");
    WriteBytes("Bauteile/Alone@2x.bmp", Twin());
    WriteBytes("Bauteile/Back.jpg", MakeJpeg(16, 8, [](int, int) { return QColor(Qt::blue); }));
    WriteBytes("Bauteile/Back@2x.jpg", MakeJpeg(32, 16, [](int, int) { return QColor(Qt::blue); }));
    struct Case {
        const char* file;
        int scale;
        QSize size; // empty: the file cannot be read
        qreal ratio;
        QColor topLeft;
        int tolerance = 0; // JPEG's colours come back near enough
    };
    const QColor green(Qt::green);
    const Case cases[] = {
        // The game's paths: "\" separated, in any case.
        {"BAUTEILE\\mark.bmp", 2, {8, 4}, 2, QColor(Qt::red)},
        {"BAUTEILE\\mark.bmp", 1, {4, 2}, 1, green},
        {"Bauteile\\Plain.bmp", 2, {4, 2}, 1, green},
        {"Bauteile\\Plain.bmp", 1, {4, 2}, 1, green},
        {"Bauteile\\Broken.bmp", 2, {4, 2}, 1, green},
        {"Bauteile\\Broken.bmp", 1, {4, 2}, 1, green},
        {"Bauteile\\Alone.bmp", 2, {}, 0, {}},
        {"Bauteile\\Alone.bmp", 1, {}, 0, {}},
        {"Bauteile\\Back.jpg", 2, {16, 8}, 1, QColor(Qt::blue), 24},
    };
    for (const Case& c : cases) {
        gui::SetPictureScale(c.scale);
        const std::string label = std::string(c.file) + " at scale " + std::to_string(c.scale);
        if (c.size.isEmpty()) {
            try {
                ReadPicture(c.file, false);
                ADD_FAILURE() << label << " was read";
            } catch (const EFOpenError& e) {
                EXPECT_NE(e.Message().find(std::string("\"") + c.file + "\""), std::string::npos)
                    << e.Message();
            }
            continue;
        }
        const QImage picture = ReadPicture(c.file, false);
        EXPECT_EQ(picture.size(), c.size) << label;
        EXPECT_EQ(picture.devicePixelRatio(), c.ratio) << label;
        const QRgb topLeft = picture.pixel(0, 0);
        EXPECT_LE(std::abs(qRed(topLeft) - c.topLeft.red()) + std::abs(qGreen(topLeft) - c.topLeft.green()) +
                      std::abs(qBlue(topLeft) - c.topLeft.blue()),
                  c.tolerance)
            << label;
    }
}

// The dialogs' JPEG pictures carry titles and drawings: a picture view reads a JPEG's twin too,
// and shows it at the file's size.
TEST_F(PictureScale, APictureViewReadsAJpegsTwinAtScaleTwoAndShowsItAtTheFilesSize) {
    const auto jpeg = [](int width, int height, QColor colour) {
        return MakeJpeg(width, height, [colour](int, int) { return colour; });
    };
    WriteBytes("Bauteile/Back.jpg", jpeg(16, 8, Qt::red));
    WriteBytes("Bauteile/Back@2x.jpg", jpeg(32, 16, Qt::blue));
    WriteBytes("Bauteile/Broken.jpg", jpeg(16, 8, Qt::red));
    WriteBytes("Bauteile/Broken@2x.jpg", "not a JPEG");
    WriteBytes("Bauteile/Alone@2x.jpg", jpeg(32, 16, Qt::blue));
    const struct {
        const char* file;
        int scale;
        QColor shown; // invalid: the file cannot be read
    } cases[] = {
        {"bauteile\\BACK.jpg", 2, Qt::blue},
        {"Bauteile\\Back.jpg", 1, Qt::red},
        {"Bauteile\\Broken.jpg", 2, Qt::red},
        {"Bauteile\\Alone.jpg", 2, {}},
    };
    for (const auto& c : cases) {
        gui::SetPictureScale(c.scale);
        const std::string label = std::string(c.file) + " at scale " + std::to_string(c.scale);
        PictureView view(nullptr);
        if (!c.shown.isValid()) {
            EXPECT_THROW(view.LoadFromFile(c.file), EFOpenError) << label;
            continue;
        }
        view.LoadFromFile(c.file);
        EXPECT_EQ(view.PictureSize(), QSize(16, 8)) << label;
        view.resize(view.PictureSize());
        const QColor shown = testing_support::GrabLogical(view).pixelColor(8, 4);
        EXPECT_TRUE(testing_support::Near(shown, c.shown, 24)) << label << ": " << shown.name().toStdString();
    }
}

TEST_F(PictureScale, ATwinIsTransparentInItsBottomLeftColourAndDrawsAtItsLogicalSize) {
    WriteBytes("Mark.bmp", Picture());
    WriteBytes("Mark@2x.bmp", Twin());
    gui::SetPictureScale(2);
    const QImage picture = ReadPicture("mark.bmp", true);
    ASSERT_EQ(picture.size(), QSize(8, 4));
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(4, 2));
    EXPECT_EQ(qAlpha(picture.pixel(1, 3)), 0);
    EXPECT_EQ(picture.pixelColor(2, 3), QColor(Qt::red));
    EXPECT_EQ(ReadPicture("mark.bmp", false).pixelColor(1, 3), kKey) << "only when transparent";

    // On a surface of two device pixels to the logical pixel every pixel of the twin shows.
    QImage sharp = Filled(12, 8, 2, kNavy);
    QPainter(&sharp).drawImage(QPoint(1, 1), picture);
    EXPECT_EQ(sharp.pixelColor(2 + 3, 2), QColor(Qt::red));
    EXPECT_EQ(sharp.pixelColor(2 + 4, 2), QColor(Qt::white));
    EXPECT_EQ(sharp.pixelColor(2 + 7, 2 + 3), QColor(Qt::white));
    EXPECT_EQ(sharp.pixelColor(2 + 1, 2 + 3), kNavy) << "transparent";
    EXPECT_EQ(sharp.pixelColor(2 + 8, 2), kNavy) << "the picture is 4 logical pixels wide";
    // On a surface of one device pixel to the logical pixel it covers 4 x 2 pixels.
    QImage plain = Filled(6, 4, 1, kNavy);
    QPainter(&plain).drawImage(QPoint(1, 1), picture);
    EXPECT_EQ(plain.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(plain.pixelColor(4, 1), QColor(Qt::white));
    EXPECT_EQ(plain.pixelColor(5, 1), kNavy);
    EXPECT_EQ(plain.pixelColor(1, 3), kNavy);

    PictureView view(nullptr);
    view.LoadFromFile("Mark.bmp");
    EXPECT_EQ(view.PictureSize(), QSize(4, 2)) << "in logical pixels";
    view.resize(view.PictureSize());
    const QImage shown = testing_support::GrabLogical(view);
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(3, 1), QColor(Qt::white));
}

} // namespace
