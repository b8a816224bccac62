#pragma once
// Pixel-exact drawing with the conventions the controls' drawing steps are written in: a rectangle is
// (left, top, right, bottom) with right and bottom outside it, and a polyline leaves out its last point.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <initializer_list>

class QPainter;

struct CGdiRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static CGdiRect Of(const QRect& r) {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // Grows by d on every side (shrinks for negative d).
    CGdiRect Inflated(int d) const { return {Left - d, Top - d, Right + d, Bottom + d}; }
    CGdiRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    bool operator==(const CGdiRect&) const = default;
};

// The colour of window frames and focus marks.
QColor WindowFrameColor();

void FillGdiRect(QPainter& painter, const CGdiRect& r, const QColor& color);
// A one-pixel border along the inside of r.
void FrameGdiRect(QPainter& painter, const CGdiRect& r, const QColor& color);
// Horizontal and vertical segments only, which is all the controls draw.
void GdiPolyline(QPainter& painter, const QColor& color, std::initializer_list<QPoint> points);
// A one-pixel 3-D frame (top and left in `topLeft`, bottom and right in `bottomRight`); r shrinks by one.
void Frame3D(QPainter& painter, CGdiRect& r, const QColor& topLeft, const QColor& bottomRight);
// The dotted keyboard-focus rectangle, every other pixel along the inside of r.
void DrawFocusRect(QPainter& painter, const CGdiRect& r);
