#include "platform/TJPEGImage.h"

#include "platform/Exceptions.h"
#include "platform/QtBridge.h"
#include "platform/TextFile.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// decoder with the message kept here.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings (a truncated file, for one) leave a usable picture: libjpeg fills the rest grey.
void OnJpegMessage(j_common_ptr, int) {}

// No object with a destructor lives in this frame, so the long jump leaves nothing behind.
bool Decode(const unsigned char* data, unsigned long size, QImage* image, JpegError* error) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&error->manager);
    error->manager.error_exit = OnJpegError;
    error->manager.emit_message = OnJpegMessage;
    if (setjmp(error->jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Decoding straight into B, G, R, A bytes gives the layout of a little-endian QImage row.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    *image = gui::MakeSurface(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                              0xFF000000u);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

namespace gui {

QImage DecodeJpeg(const std::string& bytes, std::string& error) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "rows are decoded in little-endian pixel order");
    QImage image;
    JpegError failure{};
    if (!Decode(reinterpret_cast<const unsigned char*>(bytes.data()),
                static_cast<unsigned long>(bytes.size()), &image, &failure)) {
        error = failure.message;
        return QImage();
    }
    return image;
}

} // namespace gui

void TJPEGImage::LoadFromFile(const std::string& fileName) {
    const std::string bytes = ReadWholeFile(fileName);
    std::string error;
    QImage image = gui::DecodeJpeg(bytes, error);
    if (image.isNull())
        throw EFOpenError::ForFile(fileName, "Not a valid JPEG file (" + error + ")");
    image_.swap(image);
    Changed();
}
