/*
 * Decodes BMP, JPEG and WAVE data held in a byte string and hands back plain structs for a test to
 * compare. The little-endian numbers of BMP and WAVE go through Le16 and Le32, which do no bounds
 * check, so a reader has to test the length before it calls them. Each struct starts with valid
 * false, and a reader that gives up returns early with whatever fields it had filled by then.
 * Callers therefore look at valid before they rely on the rest.
 */
#pragma once
// Independent readers for the files the generator writes: they parse the headers byte by byte,
// so a test does not check the writer with the writer's own idea of the format.

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

namespace assetgen_test {

// The lowest byte comes first: 36 00 00 00 gives 54. The cast to unsigned char keeps a byte of
// 0x80 or more from being sign-extended over the higher bytes. The caller guarantees that at + 3
// is inside the string.
inline std::uint32_t Le32(const std::string& bytes, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

inline unsigned Le16(const std::string& bytes, size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

struct Bmp {
    bool valid = false;
    int width = 0;
    int height = 0; // as stored: positive means bottom-up
    int bitsPerPixel = 0;
    unsigned compression = 0;
    QImage pixels; // top row first
};

/// Reads an uncompressed 24-bit BMP (the only kind the generator writes).
inline Bmp ReadBmp(const std::string& bytes) {
    Bmp bmp;
    // The fixed headers take 54 bytes, which covers every header field read below. The stored file
    // size must equal the real one, so a truncated file is refused.
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0 || Le32(bytes, 2) != bytes.size())
        return bmp;
    const std::uint32_t offset = Le32(bytes, 10);
    bmp.width = static_cast<int>(Le32(bytes, 18));
    bmp.height = static_cast<std::int32_t>(Le32(bytes, 22));
    bmp.bitsPerPixel = static_cast<int>(Le16(bytes, 28));
    bmp.compression = Le32(bytes, 30);
    if (bmp.bitsPerPixel != 24 || bmp.compression != 0 || bmp.width <= 0 || bmp.height <= 0)
        return bmp;
    // Stored rows are padded to a multiple of four bytes: 18 pixels take 54 bytes and are stored
    // as 56.
    const size_t row = (static_cast<size_t>(bmp.width) * 3 + 3) / 4 * 4;
    if (offset + row * static_cast<size_t>(bmp.height) != bytes.size())
        return bmp;
    bmp.pixels = QImage(bmp.width, bmp.height, QImage::Format_RGB32);
    for (int y = 0; y < bmp.height; ++y) {
        // The file stores the bottom row first, so y = 0 reads the last stored row.
        const size_t line = offset + row * static_cast<size_t>(bmp.height - 1 - y);
        for (int x = 0; x < bmp.width; ++x) {
            const size_t at = line + 3 * static_cast<size_t>(x);
            bmp.pixels.setPixel(x, y,
                                qRgb(static_cast<unsigned char>(bytes[at + 2]),
                                     static_cast<unsigned char>(bytes[at + 1]),
                                     static_cast<unsigned char>(bytes[at])));
        }
        // Padding must be zero. A stray byte returns with valid still false, although pixels
        // already holds the rows read so far.
        for (size_t pad = line + 3 * static_cast<size_t>(bmp.width); pad < line + row; ++pad) {
            if (bytes[pad] != 0)
                return bmp;
        }
    }
    bmp.valid = true;
    return bmp;
}

struct JpegFrame {
    bool valid = false;
    bool baseline = false;
    int width = 0;
    int height = 0;
    int components = 0;
};

/// Walks the JPEG markers up to the frame header.
inline JpegFrame ReadJpegFrame(const std::string& bytes) {
    JpegFrame frame;
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8)
        return frame;
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF)
            return frame;
        const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
        // JPEG numbers are big-endian. The length counts its own two bytes but not the marker,
        // hence the step of 2 + length below.
        const size_t length = static_cast<size_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
                              static_cast<unsigned char>(bytes[at + 3]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            if (at + 10 > bytes.size())
                return frame;
            frame.baseline = marker == 0xC0;
            frame.height =
                static_cast<unsigned char>(bytes[at + 5]) << 8 | static_cast<unsigned char>(bytes[at + 6]);
            frame.width =
                static_cast<unsigned char>(bytes[at + 7]) << 8 | static_cast<unsigned char>(bytes[at + 8]);
            frame.components = static_cast<unsigned char>(bytes[at + 9]);
            // The size alone is not enough: the file must also end with the end-of-image marker FF
            // D9, so a cut-off file stays invalid.
            frame.valid = static_cast<unsigned char>(bytes[bytes.size() - 2]) == 0xFF &&
                          static_cast<unsigned char>(bytes[bytes.size() - 1]) == 0xD9;
            return frame;
        }
        at += 2 + length;
    }
    return frame;
}

struct Wave {
    bool valid = false;
    unsigned format = 0;
    unsigned channels = 0;
    std::uint32_t sampleRate = 0;
    unsigned bitsPerSample = 0;
    std::vector<std::int16_t> samples; // the first channel
    double Seconds() const { return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

/// Reads a RIFF WAVE file with 16-bit samples, walking its chunks.
inline Wave ReadWave(const std::string& bytes) {
    Wave wave;
    // The RIFF size leaves out the first eight bytes of the file.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0 ||
        Le32(bytes, 4) + 8 != bytes.size())
        return wave;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = Le32(bytes, at + 4);
        if (at + 8 + size > bytes.size())
            return wave;
        if (id == "fmt " && size >= 16) {
            wave.format = Le16(bytes, at + 8);
            wave.channels = Le16(bytes, at + 10);
            wave.sampleRate = Le32(bytes, at + 12);
            wave.bitsPerSample = Le16(bytes, at + 22);
            haveFormat = true;
        } else if (id == "data" && haveFormat && wave.bitsPerSample == 16 && wave.channels > 0) {
            // A frame holds one sample per channel, so stereo advances four bytes and keeps the
            // first two. An incomplete last frame is dropped.
            const size_t frameBytes = 2 * wave.channels;
            for (size_t s = at + 8; s + frameBytes <= at + 8 + size; s += frameBytes)
                wave.samples.push_back(static_cast<std::int16_t>(Le16(bytes, s)));
            wave.valid = true;
        }
        // Chunks start at even offsets: a chunk of 5 bytes moves on by 14, with its 8-byte header
        // and one pad byte.
        at += 8 + size + (size & 1);
    }
    return wave;
}

} // namespace assetgen_test
