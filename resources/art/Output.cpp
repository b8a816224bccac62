/*
 * Holds the shared drawing state and the output. It provides the Liberation Sans font, the global
 * scale that NewImage uses to size pictures and set their device pixel ratio, and the painter
 * setup. It also has the key-out that flattens transparent layers into opaque pictures with a
 * fuchsia key, and the JPEG and BMP writers. The scale is one file-level variable, so SetScale
 * must be called before pictures are made, and it affects every one made after.
 */
#include "art.h"

#include <QFile>
#include <cstdio>
#include <jpeglib.h>

namespace art {

QFont Font(qreal pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    // The pixel size is rounded to a whole pixel; for example 12.5 becomes 13.
    font.setPixelSize(qRound(pixels));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

namespace {
int g_Scale = 1;
}

void SetScale(int scale) {
    g_Scale = scale;
}

int Scale() {
    return g_Scale;
}

QImage NewImage(int width, int height, QImage::Format format) {
    // Storage is multiplied by the scale. The device pixel ratio lets painters keep working in the
    // picture's own pixels, so a 9 x 5 picture at scale 2 holds 18 x 10 pixels.
    QImage image(width * g_Scale, height * g_Scale, format);
    image.setDevicePixelRatio(g_Scale);
    return image;
}

QImage NewLayer(int width, int height) {
    QImage layer = NewImage(width, height, QImage::Format_ARGB32_Premultiplied);
    // Untouched pixels keep alpha 0, so KeyOut turns them into the key colour.
    layer.fill(Qt::transparent);
    return layer;
}

QPainter* Begin(QPainter& p, QImage& image) {
    p.begin(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    return &p;
}

QImage KeyOut(const QImage& layer, const QColor& backdrop, int minAlpha) {
    // In premultiplied form the colour channels are already scaled by alpha. Adding backdrop *
    // (255 - a) / 255 is therefore the usual source-over blend. Example: a = 128 and red 100 over
    // white gives 100 + (255 * 127 + 127) / 255 = 100 + 127 = 227.
    const QImage src = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.size(), QImage::Format_RGB32);
    out.setDevicePixelRatio(src.devicePixelRatio());
    const int br = backdrop.red(), bg = backdrop.green(), bb = backdrop.blue();
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qAlpha(in[x]);
            if (a < minAlpha) {
                // Pixels covered less than minAlpha become exactly 255, 0, 255.
                line[x] = qRgb(255, 0, 255);
                continue;
            }
            const int r = qRed(in[x]) + (br * (255 - a) + 127) / 255;
            const int g = qGreen(in[x]) + (bg * (255 - a) + 127) / 255;
            const int b = qBlue(in[x]) + (bb * (255 - a) + 127) / 255;
            // An opaque pixel must never read as the key colour.
            line[x] = (r == 255 && g == 0 && b == 255) ? qRgb(254, 0, 255) : qRgb(r, g, b);
        }
    }
    return out;
}

bool WriteJpeg(const QImage& image, const QString& path, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // QFile::encodeName turns the path into the local 8-bit form that fopen expects.
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    // RGB888 stores 3 bytes per pixel, matching input_components = 3 and JCS_RGB, so each scanline
    // can be handed to libjpeg as it is.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // libjpeg needs in_color_space set before jpeg_set_defaults. The quality is applied afterwards
    // so the defaults do not override it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Full-resolution colour: the small captions and coloured strokes stay sharp.
    info.comp_info[0].h_samp_factor = 1;
    info.comp_info[0].v_samp_factor = 1;
    // Optimised Huffman tables make the file smaller without changing any pixel.
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The rows are passed one at a time. The const_cast is there only because libjpeg's row
        // type is non-const.
        auto row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // fclose's result is returned, so an error while flushing buffered data still counts as a
    // failure.
    return std::fclose(file) == 0;
}

bool WriteBmp(const QImage& image, const QString& path) {
    // Qt writes an RGB32 image as a 24-bit bitmap with the plain 40-byte header.
    return image.convertToFormat(QImage::Format_RGB32).save(path, "BMP");
}

} // namespace art
