#pragma once
// Picture files: JPEG through our libjpeg decoder, everything else (BMP) through Qt. A file that cannot be
// decoded completely gives a null image, so callers keep what they had.
#include <QByteArray>
#include <QImage>
#include <QString>

QImage DecodeJpeg(const QByteArray& data);
// The format follows the file's extension.
QImage LoadPicture(const QString& path);
// Pure fuchsia, RGB(255,0,255), is the transparent colour of our bitmaps.
QImage KeyOutFuchsia(const QImage& image);
