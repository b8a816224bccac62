#include "controls/ButtonShape.h"

#include <algorithm>

bool IsTransparentPixel(QRgb pixel, QRgb trans, int tolerance) {
    if (qAlpha(pixel) == 0)
        return true;
    if (tolerance < 0)
        return false;
    const int dr = qRed(pixel) - qRed(trans);
    const int dg = qGreen(pixel) - qGreen(trans);
    const int db = qBlue(pixel) - qBlue(trans);
    // d <= tolerance, compared squared: both sides are non-negative.
    return dr * dr + dg * dg + db * db <= tolerance * tolerance;
}

QImage KeyOut(const QImage& picture, const QColor& trans, int tolerance) {
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = trans.rgb();
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (IsTransparentPixel(line[x], key, tolerance))
                line[x] = 0;
    }
    return keyed;
}

QImage DoCreateDIBSection(const QImage& face) {
    if (face.isNull())
        return {};
    // Keep the alpha channel when there is one, so keyed-out pixels stay recognisable.
    return face.convertToFormat(face.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
}

namespace {
// Whether the screen pixel (x, y) of a face drawn with `scale` pixels to a screen pixel each way shows any of
// the face: the outline must not clip the face's edge, and the key-coloured pixels it then takes in are drawn
// transparent.
bool ShowsFace(const QImage& face, int x, int y, int scale, QRgb key, int tolerance) {
    for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
            if (!IsTransparentPixel(face.pixel(x * scale + dx, y * scale + dy), key, tolerance))
                return true;
    return false;
}
} // namespace

QList<QRect> OpaqueRuns(const QImage& face, const QColor& trans, int tolerance) {
    QList<QRect> runs;
    const QRgb key = trans.rgb();
    const int scale = std::max(1, qRound(face.devicePixelRatio()));
    const int width = face.width() / scale, height = face.height() / scale;
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width) {
            while (x < width && !ShowsFace(face, x, y, scale, key, tolerance))
                ++x;
            const int first = x;
            while (x < width && ShowsFace(face, x, y, scale, key, tolerance))
                ++x;
            if (x > first)
                runs.append(QRect(first, y, x - first, 1));
        }
    }
    return runs;
}

QRegion RegionFromRuns(const QList<QRect>& rects, int batchSize) {
    QRegion region;
    if (batchSize < 1)
        batchSize = kShapeBatchSize;
    for (qsizetype start = 0; start < rects.size(); start += batchSize) {
        const int count = static_cast<int>(std::min<qsizetype>(batchSize, rects.size() - start));
        QRegion batch;
        // The runs are y-x sorted, one row high and never touch: the layout setRects expects.
        batch.setRects(rects.constData() + start, count);
        region = region.united(batch);
    }
    return region;
}

CShapeResult ShapeFromFace(const QImage& face, const QColor& trans, int tolerance, int batchSize) {
    CShapeResult result;
    const QImage dib = DoCreateDIBSection(face);
    if (dib.isNull()) {
        result.Error = QString::fromLatin1(kErrCreateDIB);
        return result;
    }
    const QList<QRect> runs = OpaqueRuns(dib, trans, tolerance);
    if (runs.isEmpty()) {
        result.Error = QString::fromLatin1(kErrCreateRegion);
        return result;
    }
    result.Region = RegionFromRuns(runs, batchSize);
    return result;
}
