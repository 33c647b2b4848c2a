#include "PictureFiles.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace testing_support {

namespace {

void Put16(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, int value) {
    Put16(out, value & 0xFFFF);
    Put16(out, (value >> 16) & 0xFFFF);
}

} // namespace

std::string MakeBmp(int bitsPerPixel, int width, int height, const PixelSource& pixel) {
    std::map<QRgb, int> palette;
    if (bitsPerPixel == 8) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                palette.emplace(pixel(x, y).rgb(), 0);
        if (palette.size() > 256)
            throw std::invalid_argument("too many colours for an 8-bit BMP");
        int index = 0;
        for (auto& entry : palette)
            entry.second = index++;
    }
    const int rowBytes = ((width * bitsPerPixel + 31) / 32) * 4;
    const int paletteBytes = bitsPerPixel == 8 ? 4 * static_cast<int>(palette.size()) : 0;
    const int offset = 14 + 40 + paletteBytes;
    std::string out;
    out += "BM";
    Put32(out, offset + rowBytes * height);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, bitsPerPixel);
    Put32(out, 0);
    Put32(out, rowBytes * height);
    Put32(out, 3780);
    Put32(out, 3780);
    Put32(out, bitsPerPixel == 8 ? static_cast<int>(palette.size()) : 0);
    Put32(out, 0);
    for (const auto& entry : palette) {
        out.push_back(static_cast<char>(qBlue(entry.first)));
        out.push_back(static_cast<char>(qGreen(entry.first)));
        out.push_back(static_cast<char>(qRed(entry.first)));
        out.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const QColor c = pixel(x, y);
            if (bitsPerPixel == 8) {
                row.push_back(static_cast<char>(palette[c.rgb()]));
            } else {
                row.push_back(static_cast<char>(c.blue()));
                row.push_back(static_cast<char>(c.green()));
                row.push_back(static_cast<char>(c.red()));
                if (bitsPerPixel == 32)
                    row.push_back(0);
            }
        }
        row.resize(static_cast<size_t>(rowBytes), '\0');
        out += row;
    }
    return out;
}

std::string MakeJpeg(int width, int height, const PixelSource& pixel, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // No chroma subsampling, so colour edges stay where they are.
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            const QColor c = pixel(x, y);
            row[static_cast<size_t>(x) * 3] = static_cast<unsigned char>(c.red());
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(c.green());
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(c.blue());
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

} // namespace testing_support
