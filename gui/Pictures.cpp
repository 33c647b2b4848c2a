// The game's pictures: the BMP decoder (8-bit palette, 24-bit and 32-bit, stored bottom-up or
// top-down), the surfaces they are drawn on, and the reading of a picture file by its kind.

#include "gui/Pictures.h"

#include "platform/Exceptions.h"
#include "gui/JpegPicture.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"
#include "platform/Win1252.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Little-endian fields of a BMP file; the caller has checked that they lie inside the bytes.
std::uint32_t U16(std::string_view bytes, size_t at) {
    // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended over
    // the other bits. Bytes 0x36 0x04 give 0x0436, which is 1078.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t U32(std::string_view bytes, size_t at) {
    return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
// Far beyond any picture of the game, and small enough that no row or image size overflows.
constexpr std::int64_t kMaxSide = 32767;

// What ReadLayout found in the headers, and all that DecodeBmp needs to walk the pixels. The sides
// are 64-bit so that negating a height and multiplying a width by its bits cannot overflow.
struct BmpLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool bottomUp = true;
    std::uint32_t bitsPerPixel = 0;
    size_t pixelOffset = 0;
    size_t paletteOffset = 0;
    size_t paletteEntrySize = 4;
    std::uint32_t paletteCount = 0;
};

// Reads the headers into `layout`; returns the reason when the file is not one the decoder reads.
std::string ReadLayout(std::string_view bytes, BmpLayout& layout) {
    // 18 bytes cover the signature, the pixel offset at 10 and the header size at 14, which are
    // read before anything else is known.
    if (bytes.size() < kFileHeaderSize + 4)
        return "file too short";
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return "no BMP signature";
    layout.pixelOffset = U32(bytes, 10);
    const std::uint32_t headerSize = U32(bytes, kFileHeaderSize);
    // Longer headers start with the same 40 bytes, so their fields are read at the same offsets.
    if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize)
        return "unknown header size " + std::to_string(headerSize);
    // With at least 18 bytes present the subtraction cannot wrap. From here on the fields of
    // either header form can be read without further checks.
    if (bytes.size() - kFileHeaderSize < headerSize)
        return "truncated header";

    std::uint32_t planes = 0;
    std::uint32_t compression = kUncompressed;
    if (headerSize == kCoreHeaderSize) {
        layout.width = U16(bytes, 18);
        layout.height = U16(bytes, 20);
        planes = U16(bytes, 22);
        layout.bitsPerPixel = U16(bytes, 24);
        layout.paletteEntrySize = 3;
    } else {
        // The sides are signed here, unlike the 16-bit ones above: a negative height marks rows
        // stored top-down.
        layout.width = static_cast<std::int32_t>(U32(bytes, 18));
        layout.height = static_cast<std::int32_t>(U32(bytes, 22));
        planes = U16(bytes, 26);
        layout.bitsPerPixel = U16(bytes, 28);
        compression = U32(bytes, 30);
        layout.paletteCount = U32(bytes, 46);
    }
    // Only 8-bit pixels index a palette. A count left standing would make DecodeBmp read entries
    // from a palette offset that was never set.
    if (layout.bitsPerPixel != 8)
        layout.paletteCount = 0;
    if (planes != 1)
        return "plane count " + std::to_string(planes);
    // Even -2147483648 negates cleanly in 64 bits, and the size limit below then turns it away.
    if (layout.height < 0) {
        layout.bottomUp = false;
        layout.height = -layout.height;
    }
    if (layout.width <= 0 || layout.height <= 0)
        return "no pixels";
    if (layout.width > kMaxSide || layout.height > kMaxSide)
        return "picture too large";

    const std::uint32_t bits = layout.bitsPerPixel;
    if (bits != 8 && bits != 24 && bits != 32)
        return std::to_string(bits) + "-bit pictures are not supported";
    // The masks lie at offset 54 in both cases: straight after a 40-byte header, or inside a
    // longer one.
    if (compression == kBitFields && bits == 32) {
        // Only the common layout, blue in the lowest byte, can be taken as it stands.
        const size_t masks = kFileHeaderSize + kInfoHeaderSize;
        if (bytes.size() < masks + 12)
            return "truncated header";
        if (U32(bytes, masks) != 0x00FF0000u || U32(bytes, masks + 4) != 0x0000FF00u ||
            U32(bytes, masks + 8) != 0x000000FFu)
            return "unsupported colour masks";
    } else if (compression != kUncompressed) {
        return "compressed pictures are not supported (compression " + std::to_string(compression) + ")";
    }

    if (bits == 8) {
        // A count of 0 stands for the full 256 colours.
        if (layout.paletteCount == 0)
            layout.paletteCount = 256;
        if (layout.paletteCount > 256)
            return "palette of " + std::to_string(layout.paletteCount) + " colours";
        layout.paletteOffset = kFileHeaderSize + headerSize;
        // Writers that store fewer colours than they declare end the palette where the pixels
        // start; the colours missing are black.
        const size_t end = std::min(layout.pixelOffset, bytes.size());
        // With a 40-byte header and pixels at 118, (118 - 54) / 4 gives 16 stored colours,
        // whatever the header declares. A pixel offset before the palette gives 0.
        const size_t stored =
            end > layout.paletteOffset ? (end - layout.paletteOffset) / layout.paletteEntrySize : 0;
        layout.paletteCount = static_cast<std::uint32_t>(std::min<size_t>(layout.paletteCount, stored));
    }

    // Rows are padded to whole 4-byte words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes. The width is at least 1, so the division below never meets a zero.
    const auto rowBytes = static_cast<size_t>(((layout.width * bits + 31) / 32) * 4);
    // The offset is tested first so that the subtraction cannot wrap. Counting the whole rows that
    // fit avoids a product of height and row size.
    if (layout.pixelOffset > bytes.size() ||
        (bytes.size() - layout.pixelOffset) / rowBytes < static_cast<size_t>(layout.height))
        return "truncated pixel data";
    return std::string();
}

} // namespace

namespace gui {

QImage DecodeBmp(std::string_view bytes, std::string& error) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixels are assembled in little-endian order");
    BmpLayout layout;
    // Past this check the pixel and palette reads below test no bounds of their own; they rely on
    // the limits ReadLayout enforced.
    error = ReadLayout(bytes, layout);
    if (!error.empty())
        return QImage();

    const int width = static_cast<int>(layout.width);
    const int height = static_cast<int>(layout.height);
    // Each pixel is written with alpha 0xFF, for which premultiplied and plain colours are the
    // same.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        error = "out of memory";
        return image;
    }
    SetDpi96(image);

    std::array<QRgb, 256> palette;
    // Pixel bytes may index beyond the colours stored; with all 256 slots filled, such a pixel
    // comes out opaque black.
    palette.fill(0xFF000000u);
    for (std::uint32_t i = 0; i < layout.paletteCount; ++i) {
        // Entries are stored blue, green, red, in 3 or 4 bytes; a fourth byte is ignored.
        const size_t at = layout.paletteOffset + i * layout.paletteEntrySize;
        palette[i] = 0xFF000000u | static_cast<unsigned char>(bytes[at + 2]) << 16 |
                     static_cast<unsigned char>(bytes[at + 1]) << 8 | static_cast<unsigned char>(bytes[at]);
    }

    // Must stay the same formula as in ReadLayout, whose check of the pixel data covers rows of
    // exactly this length.
    const size_t rowBytes = static_cast<size_t>(((layout.width * layout.bitsPerPixel + 31) / 32) * 4);
    const auto* pixels = reinterpret_cast<const unsigned char*>(bytes.data()) + layout.pixelOffset;
    uchar* const first = image.bits();
    const auto outBytes = static_cast<size_t>(image.bytesPerLine());
    for (int y = 0; y < height; ++y) {
        // In a bottom-up picture of height 3, output row 0 comes from stored row 2.
        const int stored = layout.bottomUp ? height - 1 - y : y;
        const unsigned char* in = pixels + static_cast<size_t>(stored) * rowBytes;
        auto* out = reinterpret_cast<QRgb*>(first + static_cast<size_t>(y) * outBytes);
        switch (layout.bitsPerPixel) {
        case 8:
            for (int x = 0; x < width; ++x)
                out[x] = palette[in[x]];
            break;
        case 24: {
            // B, G, R read as one little-endian word whose top byte (the next pixel's) becomes
            // alpha; the last pixel of a row is read bytewise, as it may end the file.
            int x = 0;
            // Stops one pixel early, leaving `x` and `in` at the last pixel for the bytewise read.
            // At width 1 it does not run at all.
            for (; x + 1 < width; ++x, in += 3) {
                std::uint32_t word;
                std::memcpy(&word, in, sizeof word);
                out[x] = word | 0xFF000000u;
            }
            out[x] = 0xFF000000u | static_cast<QRgb>(in[2]) << 16 | static_cast<QRgb>(in[1]) << 8 | in[0];
            break;
        }
        default:
            for (int x = 0; x < width; ++x, in += 4) {
                std::uint32_t word;
                std::memcpy(&word, in, sizeof word);
                // The file's fourth byte is overwritten, so whatever it holds the pixel is opaque.
                out[x] = word | 0xFF000000u;
            }
            break;
        }
    }
    return image;
}

} // namespace gui

QImage ReadBmp(const std::string& fileName) {
    std::string error;
    QImage image = gui::DecodeBmp(ReadWholeFile(fileName), error);
    if (image.isNull())
        throw EFOpenError::ForFile(
            fileName, texts::Fill(texts::Tr("Exceptions", "Not a valid bitmap file (%1)"), {error}));
    return image;
}

namespace gui {

void SetDpi96(QImage& image) {
    // 96 dots per inch over 0.0254 metres per inch is 3779.5, rounded up.
    constexpr int kDotsPerMeterAt96Dpi = 3780;
    image.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    image.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
}

QImage MakeSurface(int width, int height, QRgb fill) {
    // A negative side counts as 0, and a side of 0 gives a null image, on which the calls below do
    // nothing.
    QImage image(width < 0 ? 0 : width, height < 0 ? 0 : height, QImage::Format_ARGB32_Premultiplied);
    SetDpi96(image);
    image.fill(fill);
    return image;
}

QImage MakeSurface(QSize logical, qreal ratio, QRgb fill) {
    // Rounded up so that the surface covers the whole logical size: 101 logical pixels at ratio
    // 1.5 take 152 device pixels, not 151.
    QImage image = MakeSurface(static_cast<int>(std::ceil(logical.width() * ratio)),
                               static_cast<int>(std::ceil(logical.height() * ratio)), fill);
    image.setDevicePixelRatio(ratio);
    return image;
}

void CopyTopLeft(const QImage& source, QImage& target, const QColor& key) {
    // Only the source is converted. The rows of `target` are written as 32-bit pixels as they
    // stand, so it must be a premultiplied ARGB surface such as MakeSurface gives.
    const QImage in = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Sizes count device pixels; the pixel ratios of the two images are not looked at. Parts of
    // `target` beyond the source keep what they held.
    const int rows = std::min(target.height(), in.height());
    const int columns = std::min(target.width(), in.width());
    // Transparent pixels are 0 already, so the key of no colour (0) changes nothing.
    const QRgb opaqueKey = key.isValid() ? key.rgba() : 0;
    for (int y = 0; y < rows; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        if (opaqueKey == 0) {
            std::memcpy(to, from, static_cast<size_t>(columns) * sizeof(QRgb));
            continue;
        }
        for (int x = 0; x < columns; ++x)
            to[x] = from[x] == opaqueKey ? 0 : from[x];
    }
}

namespace {

// Read from the threads that read pictures ahead, too.
std::atomic<int> pictureScale{1};

} // namespace

void SetPictureScale(int scale) {
    pictureScale = std::clamp(scale, 1, 2);
}

int PictureScale() {
    return pictureScale;
}

std::string TwinFileName(const std::string& fileName) {
    const size_t dot = fileName.find_last_of('.');
    const size_t slash = fileName.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return fileName + "@2x";
    return fileName.substr(0, dot) + "@2x" + fileName.substr(dot);
}

bool LooksForTwin(const std::string& fileName) {
    std::error_code error;
    // The scale is tested first, so at scale 1 the disk is not asked. With the error code passed,
    // a failing file query counts as no file instead of throwing.
    return PictureScale() == 2 && std::filesystem::is_regular_file(ResolvePath(fileName), error);
}

} // namespace gui

bool IsJpegFile(const std::string& fileName) {
    const size_t dot = fileName.find_last_of('.');
    const size_t slash = fileName.find_last_of("\\/");
    std::string extension;
    // The extension keeps its dot. A name without one leaves it empty and ends in the exception
    // below.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        extension = fileName.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(FoldCase(c, Folding::Ascii)); });
    if (extension == ".bmp")
        return false;
    if (extension == ".jpg" || extension == ".jpeg")
        return true;
    throw EFOpenError::ForFile(
        fileName, texts::Fill(texts::Tr("Exceptions", "Unknown picture file extension (%1)"), {extension}));
}

QImage ReadScaledBmp(const std::string& fileName) {
    if (gui::LooksForTwin(fileName)) {
        try {
            QImage twin = ReadBmp(gui::TwinFileName(fileName));
            // A twin of 200 by 100 pixels now measures 100 by 50 logical ones, the size of the
            // plain file.
            twin.setDevicePixelRatio(2);
            return twin;
        } catch (const Exception&) {
            // Drawn from the file itself the picture is only softer.
        }
    }
    // Outside the try block, so a failure to read the file itself reaches the caller.
    return ReadBmp(fileName);
}

QImage ReadPicture(const std::string& fileName, bool transparent) {
    // A JPEG returns here whatever `transparent` says; no colour of it is cut out.
    if (IsJpegFile(fileName)) {
        JpegPicture picture;
        picture.LoadFromFile(fileName);
        return picture.Image();
    }
    QImage picture = ReadScaledBmp(fileName);
    if (transparent && !picture.isNull()) {
        // The colour of the bottom-left pixel is the picture's transparent colour.
        QImage drawn = gui::MakeSurface(picture.width(), picture.height(), 0);
        // Decoded BMP pixels are all opaque, so the key matches exactly that colour and no near
        // shade. The match covers the whole picture, not just the area touching the corner.
        gui::CopyTopLeft(picture, drawn, picture.pixelColor(0, picture.height() - 1));
        // The surface was made in device pixels with ratio 1; without the picture's ratio a twin
        // would be drawn at double size.
        drawn.setDevicePixelRatio(picture.devicePixelRatio());
        return drawn;
    }
    return picture;
}
