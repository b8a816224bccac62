#pragma once
// The outline of a picture button: the picture's opaque pixels as a region, built the way window regions are
// built from region-data blocks (one rectangle per horizontal run of opaque pixels, in batches).
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QString>

inline constexpr int kShapeBatchSize = 1000;

// Texts of the shaping failures. Qt regions and masks cannot fail to be made or set, so these two are all.
inline constexpr const char* kErrCreateDIB = "Failed to create DIB section.";
inline constexpr const char* kErrCreateRegion = "Failed to create region.";

struct CShapeResult {
    QRegion Region;
    QString Error; // empty on success
    bool Ok() const { return Error.isEmpty(); }
};

// A pixel is transparent when its colour lies within `tolerance` (Euclidean RGB distance) of `trans`. A pixel
// of a picture with an alpha channel that is fully transparent counts as transparent too: keyed-out pictures
// lose their key colour but must keep their outline.
bool IsTransparentPixel(QRgb pixel, QRgb trans, int tolerance);

// A copy of `picture` in which the transparent pixels (as above) have become fully transparent.
QImage KeyOut(const QImage& picture, const QColor& trans, int tolerance);

// The face as the 24-bit copy the shape is taken from; a null image when the copy cannot be made.
QImage DoCreateDIBSection(const QImage& face);

// One rectangle per maximal run of opaque pixels, rows top to bottom, runs left to right; in screen pixels
// when the face has more (device pixel ratio 2), where a screen pixel is opaque when any of its face pixels
// is.
QList<QRect> OpaqueRuns(const QImage& face, const QColor& trans, int tolerance);

// The union of `rects`, built `batchSize` rectangles at a time.
QRegion RegionFromRuns(const QList<QRect>& rects, int batchSize = kShapeBatchSize);

// The outline of `face`; fails with one of the texts above (a face with no opaque pixel cannot be shaped).
CShapeResult ShapeFromFace(const QImage& face, const QColor& trans, int tolerance,
                           int batchSize = kShapeBatchSize);
