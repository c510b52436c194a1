// Reading pictures (see Picture.h). A broken JPEG ends through the library's error exit, which jumps
// back here instead of ending the process.
#include "platform/ui/Picture.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

#include "platform/core/Paths.h"

namespace {

// JpegErrorExit gets a pointer to manager and casts it to the whole struct, so manager must stay
// the first member.
struct TJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void JpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<TJpegError*>(info->err)->back, 1);
}

void JpegQuiet(j_common_ptr, int) {}

// Looks for the bytes FF D8 FF at the start; a file shorter than three bytes counts as no JPEG.
// The rewind lets the decoder read from the first byte again.
bool IsJpegFile(std::FILE* file)
{
    unsigned char head[3] = {0, 0, 0};
    const bool jpeg = std::fread(head, 1, 3, file) == 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
    std::rewind(file);
    return jpeg;
}

// Kept apart from LoadPicture so that no object with a destructor lives across the jump.
bool DecodeJpeg(std::FILE* file, QImage& result)
{
    jpeg_decompress_struct info;
    TJpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.manager.emit_message = JpegQuiet;
    // The pointer is set before setjmp and not changed after it, so its value still holds after
    // the jump and the error branch can delete the image.
    QImage* image = new QImage;
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        delete image;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Has to stand between reading the header, which sets the default, and starting the
    // decompression. RGB gives the three bytes a pixel that Format_RGB888 stores.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    if (image->isNull()) {
        jpeg_destroy_decompress(&info);
        delete image;
        return false;
    }
    while (info.output_scanline < info.output_height) {
        // Decodes straight into the image's own row. scanLine allows for Qt's padding of rows to
        // four bytes: 5 pixels fill 15 bytes, yet rows lie 16 apart. Reading the row moves
        // output_scanline on, which ends the loop.
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    result = std::move(*image);
    delete image;
    return true;
}

}  // namespace

bool LoadPicture(const std::string& path, QImage& image)
{
    std::string existing = FindFileCaseInsensitive(path);
    if (existing.empty()) existing = NormalizePath(path);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(existing.c_str(), "rb"), std::fclose);
    if (!file) return false;
    if (IsJpegFile(file.get())) return DecodeJpeg(file.get(), image);
    // Closes the file before Qt opens it again by name.
    file.reset();
    // Loaded into a local image, so a failed load doesn't touch the caller's.
    QImage other;
    if (!other.load(QString::fromStdString(existing)) || other.isNull()) return false;
    image = std::move(other);
    return true;
}
