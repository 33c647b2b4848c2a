// The picture loaders on their own files: the BMP layouts the decoder reads, the files it refuses
// (and that it never reads past the bytes it was given), and JPEG pixels decoded at first draw.

#include "support/Pixels.h"
#include "PictureFiles.h"
#include "support/TempFolder.h"

#include "platform/Exceptions.h"
#include "gui/Pictures.h"
#include "gui/JpegPicture.h"
#include "gui/PictureView.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

namespace {

using testing_support::MakeBmp;
using testing_support::MakeJpeg;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Offsets of the fields of a BMP file with the 40-byte header that MakeBmp writes.
constexpr size_t kPixelOffset = 10;
constexpr size_t kHeaderSize = 14;
constexpr size_t kWidth = 18;
constexpr size_t kHeight = 22;
constexpr size_t kPlanes = 26;
constexpr size_t kBits = 28;
constexpr size_t kCompression = 30;
constexpr size_t kColoursUsed = 46;
constexpr size_t kInfoEnd = 54;

void Put16(std::string& bytes, size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& bytes, size_t at, std::uint32_t value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

std::string Le32(std::uint32_t value) {
    std::string bytes(4, '\0');
    Put32(bytes, 0, value);
    return bytes;
}

// Width 3 gives rows that need padding at 8 and 24 bits.
constexpr int kW = 3;
constexpr int kH = 2;
QColor Pixel(int x, int y) {
    return QColor(40 * x + 10, 100 + 50 * y, x == y ? 255 : 7);
}

std::string Bmp(int bits) {
    return MakeBmp(bits, kW, kH, Pixel);
}

void ExpectPixels(const QImage& image, const std::function<QColor(int, int)>& expected,
                  const std::string& what) {
    ASSERT_FALSE(image.isNull()) << what;
    ASSERT_EQ(image.width(), kW) << what;
    ASSERT_EQ(image.height(), kH) << what;
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied) << what;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const QColor c = expected(x, y);
            EXPECT_EQ(image.pixel(x, y), qRgb(QColor(c).red(), QColor(c).green(), QColor(c).blue()))
                << what << " at " << x << "," << y;
        }
    }
}

TEST(BmpFiles, LayoutsTheDecoderReads) {
    struct Case {
        const char* what;
        std::function<std::string()> file;
        std::function<QColor(int, int)> expected;
    };
    const Case cases[] = {
        {"rows stored top-down",
         [] {
             std::string file = Bmp(24);
             const size_t row = 12;
             Put32(file, kHeight, static_cast<std::uint32_t>(-kH));
             return file.substr(0, kInfoEnd) + file.substr(kInfoEnd + row, row) + file.substr(kInfoEnd, row);
         },
         Pixel},
        {"palette shorter than the 256 colours a count of 0 declares",
         [] {
             std::string file = Bmp(8);
             Put32(file, kColoursUsed, 0);
             return file;
         },
         Pixel},
        {"palette index beyond the stored colours",
         [] {
             std::string file = Bmp(8);
             const size_t pixels = file.size() - 2 * 4;
             file[pixels] = static_cast<char>(200);
             return file;
         },
         [](int x, int y) { return x == 0 && y == kH - 1 ? QColor(Qt::black) : Pixel(x, y); }},
        {"12-byte core header with a palette of three-byte colours",
         [] {
             const std::string info = Bmp(8);
             const auto colours = static_cast<size_t>(static_cast<unsigned char>(info[kColoursUsed]));
             std::string palette;
             for (size_t i = 0; i < colours; ++i)
                 palette += info.substr(kInfoEnd + 4 * i, 3);
             const std::string pixels = info.substr(kInfoEnd + 4 * colours);
             std::string file = "BM" + Le32(0) + Le32(0) +
                                Le32(static_cast<std::uint32_t>(26 + palette.size())) + Le32(12) +
                                std::string(8, '\0');
             Put16(file, 18, kW);
             Put16(file, 20, kH);
             Put16(file, 22, 1);
             Put16(file, 24, 8);
             return file + palette + pixels;
         },
         Pixel},
        {"32-bit with the common colour masks",
         [] {
             std::string file = Bmp(32);
             Put32(file, kCompression, 3);
             Put32(file, kPixelOffset, kInfoEnd + 12);
             return file.substr(0, kInfoEnd) + Le32(0x00FF0000) + Le32(0x0000FF00) + Le32(0x000000FF) +
                    file.substr(kInfoEnd);
         },
         Pixel},
        {"32-bit pixels whose fourth byte is not 0",
         [] {
             std::string file = Bmp(32);
             for (size_t at = kInfoEnd + 3; at < file.size(); at += 4)
                 file[at] = static_cast<char>(0x40);
             return file;
         },
         Pixel},
    };
    for (const Case& c : cases) {
        std::string error;
        const QImage image = gui::DecodeBmp(c.file(), error);
        EXPECT_EQ(error, "") << c.what;
        ExpectPixels(image, c.expected, c.what);
    }
}

TEST(BmpFiles, RefusedFilesRaiseOpenErrorsWithTheReasonAndKeepTheOldPicture) {
    struct Case {
        const char* reason;
        std::function<std::string()> file;
    };
    auto changed = [](int bits, size_t at, std::uint32_t value, bool wide = true) {
        return [=] {
            std::string file = Bmp(bits);
            if (wide)
                Put32(file, at, value);
            else
                Put16(file, at, value);
            return file;
        };
    };
    const Case cases[] = {
        {"no BMP signature", [] { return "PK" + Bmp(24).substr(2); }},
        {"file too short", [] { return std::string("BM\x10\0", 4); }},
        {"truncated header", [] { return Bmp(24).substr(0, 40); }},
        {"unknown header size 20", changed(24, kHeaderSize, 20)},
        {"truncated pixel data", [] { return Bmp(24).substr(0, Bmp(24).size() - 1); }},
        {"truncated pixel data", changed(24, kPixelOffset, 0x7FFFFFF0)},
        {"truncated pixel data", changed(24, kHeight, 5000)},
        {"picture too large", changed(24, kWidth, 100000)},
        {"picture too large", changed(24, kHeight, static_cast<std::uint32_t>(INT_MIN))},
        {"no pixels", changed(24, kWidth, 0)},
        {"no pixels", changed(24, kWidth, static_cast<std::uint32_t>(-3))},
        {"no pixels", changed(24, kHeight, 0)},
        {"plane count 2", changed(24, kPlanes, 2, false)},
        {"16-bit pictures are not supported", changed(24, kBits, 16, false)},
        {"4-bit pictures are not supported", changed(24, kBits, 4, false)},
        {"compressed pictures are not supported (compression 1)", changed(8, kCompression, 1)},
        {"compressed pictures are not supported (compression 4)", changed(24, kCompression, 4)},
        {"compressed pictures are not supported (compression 3)", changed(24, kCompression, 3)},
        {"unsupported colour masks", changed(32, kCompression, 3)},
        {"palette of 300 colours", changed(8, kColoursUsed, 300)},
    };
    TempFolder folder;
    WriteBytes("good.bmp", Bmp(24));
    for (const Case& c : cases) {
        WriteBytes("bad.bmp", c.file());
        PictureView view(nullptr);
        view.LoadFromFile("good.bmp");
        try {
            view.LoadFromFile("BAD.bmp");
            ADD_FAILURE() << c.reason << ": loaded";
        } catch (const EFOpenError& e) {
            EXPECT_NE(e.Message().find("\"BAD.bmp\""), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(std::string("Not a valid bitmap file (") + c.reason + ")"),
                      std::string::npos)
                << e.Message();
        }
        view.resize(view.PictureSize());
        ExpectPixels(view.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), Pixel,
                     std::string(c.reason) + ": the old picture stays");
    }
}

TEST(BmpFiles, DamagedBytesAreRefusedOrDecodedButNeverReadBeyond) {
    // Run under the sanitizers, this also shows that no byte outside the input is read.
    auto check = [](const std::string& bytes, const std::string& what) {
        std::string error;
        const QImage image = gui::DecodeBmp(bytes, error);
        EXPECT_EQ(image.isNull(), !error.empty()) << what;
        // Every pixel costs at least one byte of the file.
        if (!image.isNull()) {
            EXPECT_LE(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()), bytes.size())
                << what;
        }
    };
    for (int bits : {8, 24, 32}) {
        const std::string whole = MakeBmp(bits, 7, 5, Pixel);
        for (size_t length = 0; length < whole.size(); ++length) {
            std::string error;
            EXPECT_TRUE(gui::DecodeBmp(whole.substr(0, length), error).isNull())
                << bits << " bits, " << length;
        }
        std::mt19937 random(static_cast<unsigned>(bits));
        for (int round = 0; round < 3000; ++round) {
            std::string bytes = whole;
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i)
                bytes[random() % 70] = static_cast<char>(random() % 256);
            check(bytes, std::to_string(bits) + " bits, round " + std::to_string(round));
        }
    }
}

bool Near(QRgb pixel, QColor colour, int tolerance) {
    return std::abs(qRed(pixel) - QColor(colour).red()) <= tolerance &&
           std::abs(qGreen(pixel) - QColor(colour).green()) <= tolerance &&
           std::abs(qBlue(pixel) - QColor(colour).blue()) <= tolerance;
}

TEST(JpegFiles, PixelsFollowTheLatestLoadWhenFirstDrawn) {
    TempFolder folder;
    WriteBytes("red.jpg", MakeJpeg(24, 16, [](int, int) { return QColor(Qt::red); }));
    WriteBytes("blue.jpg", MakeJpeg(8, 8, [](int, int) { return QColor(Qt::blue); }));
    WriteBytes("green.jpg", MakeJpeg(
                                16, 8, [](int, int) { return QColor(Qt::green); }, true));

    JpegPicture picture;
    picture.LoadFromFile("red.jpg");
    EXPECT_EQ(picture.Width(), 24);
    EXPECT_EQ(picture.Height(), 16);
    picture.LoadFromFile("blue.jpg");
    EXPECT_EQ(picture.Width(), 8) << "the size is known at load";
    EXPECT_TRUE(Near(picture.Image().pixel(4, 4), QColor(Qt::blue), 12))
        << "a load replaces one not yet drawn";
    EXPECT_EQ(picture.Image().size(), QSize(8, 8));

    picture.LoadFromFile("red.jpg");
    EXPECT_TRUE(Near(picture.Image().pixel(20, 12), QColor(Qt::red), 12)) << "a load replaces one drawn";
    EXPECT_EQ(picture.Image().size(), QSize(24, 16));

    picture.LoadFromFile("green.jpg");
    EXPECT_EQ(picture.Width(), 16) << "progressive";
    EXPECT_TRUE(Near(picture.Image().pixel(8, 4), QColor(Qt::green), 12));

    try {
        picture.LoadFromFile("missing.jpg");
        ADD_FAILURE() << "loaded";
    } catch (const EFOpenError&) {
    }
    EXPECT_TRUE(Near(picture.Image().pixel(8, 4), QColor(Qt::green), 12))
        << "a failed load keeps the picture";
}

TEST(JpegFiles, AFileDeclaringAHugePictureIsRefusedAtLoad) {
    TempFolder folder;
    for (bool progressive : {false, true}) {
        std::string bytes = MakeJpeg(
            8, 8, [](int, int) { return QColor(Qt::red); }, progressive);
        const size_t frame = bytes.find(progressive ? "\xFF\xC2" : "\xFF\xC0");
        ASSERT_NE(frame, std::string::npos);
        // Height, then width, big-endian after the marker, its length and the sample precision.
        for (size_t at : {frame + 5, frame + 7}) {
            bytes[at] = static_cast<char>(60000 >> 8);
            bytes[at + 1] = static_cast<char>(60000 & 0xFF);
        }
        WriteBytes("huge.jpg", bytes);
        JpegPicture picture;
        try {
            picture.LoadFromFile("huge.jpg");
            ADD_FAILURE() << progressive << ": loaded";
        } catch (const EFOpenError& e) {
            EXPECT_NE(e.Message().find("picture too large: 60000 x 60000"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(picture.Width(), 0);
    }
}

TEST(JpegFiles, ATruncatedFileLoadsAndDrawsGreyWhereItsDataEnds) {
    TempFolder folder;
    // Red on top; below, a pattern that costs most of the file's bytes.
    const std::string whole = MakeJpeg(64, 256, [](int x, int y) {
        return y < 32 ? QColor(Qt::red) : QColor((x * 37 + y * 91) % 256, (x * 53) % 256, (y * 29) % 256);
    });
    WriteBytes("cut.jpg", whole.substr(0, whole.size() / 2));
    JpegPicture picture;
    picture.LoadFromFile("cut.jpg");
    const QImage& image = picture.Image();
    ASSERT_EQ(image.size(), QSize(64, 256));
    EXPECT_TRUE(Near(image.pixel(8, 8), QColor(Qt::red), 12));
    EXPECT_TRUE(Near(image.pixel(8, 250), QColor(128, 128, 128), 12));
    EXPECT_EQ(qAlpha(image.pixel(8, 250)), 255);
}

} // namespace
