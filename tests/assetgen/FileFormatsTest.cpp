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

TEST(Keying, AnAntiAliasedDiscLeavesNoFringe) {
    QImage canvas = NewCanvas(30, 30);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 60, 240)); // close to the key colour on purpose
    painter.drawEllipse(QPointF(15, 15), 10.3, 10.3);
    painter.end();

    const QImage keyed = ApplyKey(canvas);
    int keyPixels = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const QRgb pixel = keyed.pixel(x, y) | 0xFF000000;
            EXPECT_FALSE(NearKey(pixel)) << x << "," << y;
            keyPixels += pixel == kKeyColour;
        }
    }
    EXPECT_EQ(keyed.pixel(0, 0) | 0xFF000000, kKeyColour);
    EXPECT_NE(keyed.pixel(15, 15) | 0xFF000000, kKeyColour);
    EXPECT_GT(keyPixels, 400);
}

} // namespace
