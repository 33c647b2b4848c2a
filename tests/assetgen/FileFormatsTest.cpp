#include "tools/assetgen/Drawing.h"
#include "tools/assetgen/FileFormats.h"

#include <QPainter>

#include <gtest/gtest.h>

#include "assetgen/FileReaders.h"

namespace {

using namespace assetgen;
using namespace assetgen_test;

TEST(FileFormats, BmpIsBottomUpBgrWithRowsPaddedToFourBytes) {
    // Three pixels make a nine-byte row: three bytes of padding follow it.
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    image.setPixel(1, 0, qRgb(4, 5, 6));
    image.setPixel(2, 0, qRgb(7, 8, 9));
    image.setPixel(0, 1, qRgb(10, 11, 12));
    image.setPixel(1, 1, qRgb(13, 14, 15));
    image.setPixel(2, 1, qRgb(16, 17, 18));
    const std::string bytes = EncodeBmp24(image);

    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    EXPECT_EQ(Le32(bytes, 10), 54u);
    EXPECT_EQ(Le32(bytes, 22), 2u); // positive height: bottom-up
    // The first stored row is the picture's bottom row, blue first.
    EXPECT_EQ(bytes.substr(54, 12), std::string("\x0C\x0B\x0A\x0F\x0E\x0D\x12\x11\x10\0\0\0", 12));

    const Bmp read = ReadBmp(bytes);
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.bitsPerPixel, 24);
    EXPECT_EQ(read.pixels.pixel(2, 0), qRgb(7, 8, 9));
    EXPECT_EQ(read.pixels.pixel(0, 1), qRgb(10, 11, 12));
}

TEST(FileFormats, BmpDropsAlpha) {
    QImage image(4, 1, QImage::Format_ARGB32);
    image.fill(qRgba(200, 100, 50, 255));
    const Bmp read = ReadBmp(EncodeBmp24(image));
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.pixels.pixel(3, 0), qRgb(200, 100, 50));
}

TEST(FileFormats, WaveHeaderDescribesSixteenBitPcm) {
    const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768};
    const std::string bytes = EncodeWav16(samples, 1, 22050);
    ASSERT_EQ(bytes.size(), 44u + 10);
    EXPECT_EQ(Le32(bytes, 28), 44100u); // bytes per second
    EXPECT_EQ(Le16(bytes, 32), 2u);     // block align
    const Wave wave = ReadWave(bytes);
    ASSERT_TRUE(wave.valid);
    EXPECT_EQ(wave.format, 1u);
    EXPECT_EQ(wave.channels, 1u);
    EXPECT_EQ(wave.sampleRate, 22050u);
    EXPECT_EQ(wave.bitsPerSample, 16u);
    EXPECT_EQ(wave.samples, samples);
}

TEST(FileFormats, JpegIsBaselineWithTheImageSize) {
    QImage image(37, 21, QImage::Format_RGB32);
    image.fill(qRgb(20, 30, 80));
    const JpegFrame frame = ReadJpegFrame(EncodeJpeg(image, 92));
    ASSERT_TRUE(frame.valid);
    EXPECT_TRUE(frame.baseline);
    EXPECT_EQ(frame.width, 37);
    EXPECT_EQ(frame.height, 21);
    EXPECT_EQ(frame.components, 3);
}

TEST(FileFormats, JpegEncodingIsRepeatable) {
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, 128));
    EXPECT_EQ(EncodeJpeg(image, 92), EncodeJpeg(image, 92));
}

TEST(Keying, HalfCoveredPixelsDecideBetweenKeyAndComposite) {
    struct Case {
        QRgb premultiplied;
        QRgb expected;
    };
    const QRgb matte = qRgb(10, 20, 40);
    const Case cases[] = {
        {qPremultiply(qRgba(255, 255, 255, 0)), kKeyColour},
        {qPremultiply(qRgba(255, 255, 255, 127)), kKeyColour},
        {qPremultiply(qRgba(200, 100, 0, 255)), qRgb(200, 100, 0)},
        // Half covered or more: blended with the matte, never with the key colour.
        {qPremultiply(qRgba(250, 250, 250, 128)),
         qRgb((250 * 128 + 10 * 127 + 127) / 255, (250 * 128 + 20 * 127 + 127) / 255,
              (250 * 128 + 40 * 127 + 127) / 255)},
        // A drawn magenta is moved out of the key colour's neighbourhood.
        {qRgba(255, 0, 255, 255), qRgb(255, kKeyGuard + 1, 255)},
        {qRgba(240, 20, 230, 255), qRgb(240, kKeyGuard + 1, 230)},
    };
    for (const Case& c : cases) {
        QImage painted(1, 1, QImage::Format_ARGB32_Premultiplied);
        painted.setPixel(0, 0, c.premultiplied);
        const QRgb result = ApplyKey(painted, matte).pixel(0, 0) | 0xFF000000;
        EXPECT_EQ(result, c.expected) << std::hex << c.premultiplied;
        EXPECT_FALSE(NearKey(result)) << std::hex << c.premultiplied;
    }
}

TEST(Keying, AnAntiAliasedDiscLeavesNoFringeAtEitherScale) {
    for (int scale : {1, 2}) {
        // The painter draws in logical pixels: at scale 2 the same disc covers twice the pixels each way.
        QImage canvas = NewCanvas(30, 30, scale);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 60, 240)); // close to the key colour on purpose
        painter.drawEllipse(QPointF(15, 15), 10.3, 10.3);
        painter.end();

        const QImage keyed = ApplyKey(canvas);
        ASSERT_EQ(keyed.size(), QSize(30, 30) * scale);
        int keyPixels = 0;
        for (int y = 0; y < keyed.height(); ++y) {
            for (int x = 0; x < keyed.width(); ++x) {
                const QRgb pixel = keyed.pixel(x, y) | 0xFF000000;
                EXPECT_FALSE(NearKey(pixel)) << x << "," << y << " at " << scale << "x";
                keyPixels += pixel == kKeyColour;
            }
        }
        EXPECT_EQ(keyed.pixel(0, 0) | 0xFF000000, kKeyColour);
        EXPECT_NE(keyed.pixel(15 * scale, 15 * scale) | 0xFF000000, kKeyColour);
        EXPECT_GT(keyPixels, 400 * scale * scale);
        // 900 - pi * 10.3^2 = 567 logical pixels lie outside the disc, four device pixels each at 2x.
        EXPECT_NEAR(keyPixels, 567 * scale * scale, 12 * scale) << scale << "x";
    }
}

TEST(Keying, ATwinIsTransparentWhereItsPictureIsAndDecidesOnlyAlongItsEdges) {
    // The picture: an 8 x 8 keyed square with a 4 x 4 drawing at 2,2.
    QImage keyed(8, 8, QImage::Format_RGB32);
    keyed.fill(kKeyColour);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            keyed.setPixel(x, y, qRgb(200, 30, 30));
    // Its twin as painted: the drawing at twice the size, with a hole inside it, a stray mark
    // where the picture is transparent, and two half-covered pixels on its edge.
    QImage painted(16, 16, QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            painted.setPixel(x, y, qRgba(220, 40, 40, 255));
    painted.setPixel(7, 7, qRgba(0, 0, 0, 0));
    painted.setPixel(0, 0, qRgba(220, 40, 40, 255));
    painted.setPixel(4, 4, qRgba(220, 40, 40, 100));
    painted.setPixel(5, 4, qRgba(220, 40, 40, 200));

    const QImage twin = ApplyKeyLike(painted, keyed);
    ASSERT_EQ(twin.size(), QSize(16, 16));
    auto isKey = [&twin](int x, int y) { return (twin.pixel(x, y) | 0xFF000000) == kKeyColour; };
    EXPECT_FALSE(isKey(7, 7)) << "a hole inside the drawing is closed";
    EXPECT_EQ(twin.pixel(7, 7) | 0xFF000000, kNightBlue) << "and shows the matte";
    EXPECT_TRUE(isKey(0, 0)) << "a mark where the picture is transparent is left out";
    EXPECT_TRUE(isKey(4, 4)) << "on the edge, less than half covered";
    EXPECT_FALSE(isKey(5, 4)) << "on the edge, more than half covered";
    EXPECT_EQ(twin.pixel(8, 8) | 0xFF000000, qRgb(220, 40, 40)) << "drawn pixels keep the twin's colour";
    int keyPixels = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            keyPixels += isKey(x, y);
    EXPECT_EQ(keyPixels, 256 - 64 + 1);
}

} // namespace
