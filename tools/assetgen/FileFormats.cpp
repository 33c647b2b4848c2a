/*
 * Turns images and samples into the bytes of BMP, JPEG and WAVE files, and stores such bytes on
 * disk. The BMP and WAVE encoders append their headers field by field through the little-endian
 * helpers, so the order of the calls is the file layout. JPEG goes through libjpeg, whose fatal
 * errors jump back into CompressRows and leave EncodeJpeg as an exception. The encoders build the
 * whole file in memory, and only WriteFile touches the file system.
 */
#include "tools/assetgen/FileFormats.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

namespace assetgen {

namespace {

// Appends the low 16 bits, low byte first, whatever the byte order of the machine: 2835 is 0x0B13
// and becomes 13 0B. Higher bits are dropped.
void PutLe16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutLe32(std::string& out, std::uint32_t value) {
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}

} // namespace

std::string EncodeBmp24(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    // Rounds the row up to a multiple of four bytes: a width of 50 needs 150 bytes and takes 152,
    // a width of 84 needs 252 and stays so.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
    const std::uint32_t headerBytes = 14 + 40;

    std::string out;
    out.reserve(headerBytes + pixelBytes);
    out += "BM";
    PutLe32(out, headerBytes + pixelBytes);
    PutLe32(out, 0);
    PutLe32(out, headerBytes);
    PutLe32(out, 40);
    PutLe32(out, static_cast<std::uint32_t>(width));
    PutLe32(out, static_cast<std::uint32_t>(height)); // positive: bottom-up
    PutLe16(out, 1);
    PutLe16(out, 24);
    PutLe32(out, 0); // no compression
    PutLe32(out, pixelBytes);
    PutLe32(out, 2835); // 72 dpi, as most painting programs write it
    PutLe32(out, 2835);
    // No palette: both colour counts are zero.
    PutLe32(out, 0);
    PutLe32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            // BMP stores blue, green, red, while RGB888 holds red first.
            out.push_back(static_cast<char>(line[3 * x + 2]));
            out.push_back(static_cast<char>(line[3 * x + 1]));
            out.push_back(static_cast<char>(line[3 * x]));
        }
        out.append(rowBytes - static_cast<std::uint32_t>(width) * 3, '\0');
    }
    return out;
}

namespace {

// libjpeg reports errors through a callback that must not return into the library.
struct JpegErrors {
    // Must stay the first member: libjpeg knows only this part, and JumpOnJpegError casts its
    // address back to the whole struct.
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

void JumpOnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Runs the compression with no C++ object alive between setjmp and a possible longjmp.
bool CompressRows(jpeg_compress_struct& info, JpegErrors& errors, const QImage& rgb, int quality,
                  unsigned char** buffer, unsigned long* size) {
    // setjmp returns 0 on the first pass and 1 when JumpOnJpegError jumps here. It has to precede
    // the first library call that can fail.
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    // jpeg_set_defaults derives its settings from the input colour space, so these fields come
    // before it. The sampling factors below come after it, because it would overwrite them.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Gold lines on night blue lose their edges with halved chroma.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

std::string EncodeJpeg(const QImage& image, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    JpegErrors errors;
    // The error manager must be in place before jpeg_create_compress, which can already report an
    // error through it.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOnJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool done = CompressRows(info, errors, rgb, quality, &buffer, &size);
    jpeg_destroy_compress(&info);
    std::string out;
    if (done)
        out.assign(reinterpret_cast<const char*>(buffer), size);
    // The library's memory destination allocates with malloc, hence free. The exception waits
    // until after this cleanup.
    std::free(buffer);
    if (!done)
        throw std::runtime_error(std::string("JPEG encoding failed: ") + errors.message);
    return out;
}

std::string EncodeWav16(const std::vector<std::int16_t>& samples, int channels, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const unsigned blockAlign = static_cast<unsigned>(channels) * 2;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own eight leading bytes. For 1000 mono samples the data takes
    // 2000 bytes, this field says 2036 and the file has 2044.
    PutLe32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutLe32(out, 16);
    PutLe16(out, 1); // PCM
    PutLe16(out, static_cast<unsigned>(channels));
    PutLe32(out, static_cast<std::uint32_t>(sampleRate));
    PutLe32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    PutLe16(out, blockAlign);
    PutLe16(out, 16);
    out += "data";
    PutLe32(out, dataBytes);
    for (std::int16_t sample : samples)
        PutLe16(out, static_cast<std::uint16_t>(sample));
    return out;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file(path);
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so a full disk may show only now. The stream is therefore
    // tested after close, which covers open, write and flush at once.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace assetgen
