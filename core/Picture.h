#pragma once
// Picture files: JPEG through our libjpeg decoder, everything else (BMP) through Qt. A file that cannot be
// decoded completely gives a null image, so callers keep what they had.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

QImage DecodeJpeg(const QByteArray& data);
// The format follows the file's extension.
QImage LoadPicture(const QString& path);
// A picture file larger than this is not even looked into.
inline constexpr qint64 kMaxPictureFileSize = 32 * 1024 * 1024;
// The picture's size from its header, without decoding it; invalid when unknown or the file is too large.
QSize PictureSize(const QString& path);
// Pure fuchsia, RGB(255,0,255), is the transparent colour of our bitmaps.
QImage KeyOutFuchsia(const QImage& image);
