#include "core/Picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {
// libjpeg reports a truncated or damaged file only as a warning and fills the rest with grey; a picture that
// is not complete is not shown, so warnings end the decode like errors do.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0)
        OnJpegError(info);
}

void SilentOutput(j_common_ptr) {}

bool DecodeInto(jpeg_decompress_struct& info, const QByteArray& data, QImage& image) {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    // Straight into the 0xffRRGGBB words of Format_RGB32: no second pass to reorder the bytes.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > 16384 ||
        info.output_height > 16384)
        return false;
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

void UseJpegError(jpeg_decompress_struct& info, JpegError& error) {
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.emit_message = OnJpegMessage;
    error.manager.output_message = SilentOutput;
}

QSize JpegSize(const QByteArray& data) {
    jpeg_decompress_struct info;
    JpegError error;
    UseJpegError(info, error);
    jpeg_create_decompress(&info);
    volatile bool ok = false;
    if (setjmp(error.jump) == 0) {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    }
    const QSize size = ok ? QSize(static_cast<int>(std::min<JDIMENSION>(info.image_width, INT_MAX)),
                                  static_cast<int>(std::min<JDIMENSION>(info.image_height, INT_MAX)))
                          : QSize();
    jpeg_destroy_decompress(&info);
    return size;
}

bool IsJpegName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "jpg" || suffix == "jpeg" || suffix == "jpe";
}

// The reader of the format the extension names. Without guessing from the contents, which would load every
// image plugin installed (a few milliseconds at start) only to ask each whether it knows the file.
void UseFormatOfName(QImageReader& reader, const QString& path) {
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
}
} // namespace

QImage DecodeJpeg(const QByteArray& data) {
    jpeg_decompress_struct info;
    JpegError error;
    UseJpegError(info, error);
    // Everything that must survive a longjmp lives outside this frame's registers.
    static thread_local QImage decoded;
    decoded = QImage();
    jpeg_create_decompress(&info);
    volatile bool ok = false;
    if (setjmp(error.jump) == 0)
        ok = DecodeInto(info, data, decoded);
    jpeg_destroy_decompress(&info);
    QImage result = ok ? decoded : QImage();
    decoded = QImage();
    return result;
}

QImage LoadPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    if (IsJpegName(path))
        return DecodeJpeg(file.readAll());
    QImageReader reader(&file);
    UseFormatOfName(reader, path);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QSize PictureSize(const QString& path) {
    QFile file(path);
    if (file.size() > kMaxPictureFileSize || !file.open(QIODevice::ReadOnly))
        return QSize();
    if (IsJpegName(path))
        return JpegSize(file.readAll());
    QImageReader reader(&file);
    UseFormatOfName(reader, path);
    return reader.size();
}

QImage KeyOutFuchsia(const QImage& image) {
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFF00FF)
                line[x] = 0;
    }
    return keyed;
}
