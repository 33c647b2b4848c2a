#include "gui/JpegPicture.h"

#include "platform/Exceptions.h"
#include "gui/Pictures.h"
#include "gui/QtText.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

namespace {

// Far beyond any picture of the game. A few bytes of JPEG can declare a picture of gigabytes;
// such a file is refused at load rather than failing for memory when drawn.
constexpr long long kMaxPixels = 1LL << 26;

// What libjpeg mid-grey looks like: the colour it gives the part of a picture it has no data for.
constexpr QRgb kMissingPixels = 0xFF808080u;

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// decoder with the message kept here.
struct JpegRun {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int width;
    int height;
    // Rows of the image that hold decoded pixels, also after a failure.
    int rowsDecoded;
};

void OnJpegError(j_common_ptr info) {
    auto* run = reinterpret_cast<JpegRun*>(info->err);
    (*info->err->format_message)(info, run->message);
    std::longjmp(run->jump, 1);
}

// Warnings (a truncated file, for one) leave a usable picture: libjpeg fills the rest grey.
void OnJpegMessage(j_common_ptr, int) {}

enum class Pixels { Later, Now };

// Reads the headers and sets up decompression, which checks everything but the compressed pixel
// data, and sets the size. With Pixels::Now, or for a file whose scans libjpeg reads whole while
// setting up (progressive), also decodes the pixels into `image`; after a failure there, `image`
// holds the rows decoded before it.
// No object with a destructor lives in this frame, so the long jump leaves nothing behind.
bool Run(const unsigned char* data, unsigned long size, Pixels pixels, QImage* image, JpegRun* run) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&run->manager);
    run->manager.error_exit = OnJpegError;
    run->manager.emit_message = OnJpegMessage;
    if (setjmp(run->jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Decoding straight into B, G, R, A bytes gives the layout of a little-endian QImage row.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_calc_output_dimensions(&info);
    run->width = static_cast<int>(info.output_width);
    run->height = static_cast<int>(info.output_height);
    // Checked before set-up, which for a progressive file already takes memory for every pixel.
    if (static_cast<long long>(run->width) * run->height > kMaxPixels) {
        std::snprintf(run->message, sizeof run->message, "picture too large: %d x %d", run->width,
                      run->height);
        std::longjmp(run->jump, 1);
    }
    jpeg_start_decompress(&info);
    if (pixels == Pixels::Later && !jpeg_has_multiple_scans(&info)) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    // Every row is written by the decoder, its alpha byte always 0xff, so the surface needs no fill
    // and is opaque: drawn as a plain copy of its pixels.
    *image = QImage(run->width, run->height, QImage::Format_RGB32);
    if (image->isNull())
        ERREXIT1(&info, JERR_OUT_OF_MEMORY, 0);
    gui::SetDpi96(*image);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
        run->rowsDecoded = static_cast<int>(info.output_scanline);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool Run(const std::string& bytes, Pixels pixels, QImage* image, JpegRun* run) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "rows are decoded in little-endian pixel order");
    return Run(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
               pixels, image, run);
}

} // namespace

void JpegPicture::LoadFromFile(const std::string& fileName) {
    std::string bytes = ReadWholeFile(fileName);
    QImage image;
    JpegRun run{};
    if (!Run(bytes, Pixels::Later, &image, &run))
        throw EFOpenError::ForFile(
            fileName, texts::Fill(texts::Tr("Exceptions", "Not a valid JPEG file (%1)"), {run.message}));
    width_ = run.width;
    height_ = run.height;
    image_.swap(image);
    pending_ = image_.isNull() ? std::move(bytes) : std::string();
}

const QImage& JpegPicture::Image() const {
    if (pending_.empty())
        return image_;
    JpegRun run{};
    if (!Run(pending_, Pixels::Now, &image_, &run)) {
        if (image_.isNull()) {
            image_ = gui::MakeSurface(width_, height_, kMissingPixels);
        } else {
            for (int y = run.rowsDecoded; y < image_.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
                std::fill(row, row + image_.width(), kMissingPixels);
            }
        }
    }
    std::string().swap(pending_);
    return image_;
}
