/*
 * Draws with right and bottom edges outside the rectangle by filling one-pixel strips with
 * fillRect, so no pen width or pen position shifts a pixel. Frame, polyline, 3-D frame and focus
 * mark all build on FillGdiRect, which draws nothing for an empty rectangle.
 */
#include "controls/GdiPaint.h"

#include <QPainter>

QColor WindowFrameColor() {
    return Qt::black;
}

void FillGdiRect(QPainter& painter, const CGdiRect& r, const QColor& color) {
    if (!r.IsEmpty())
        painter.fillRect(r.ToQRect(), color);
}

void FrameGdiRect(QPainter& painter, const CGdiRect& r, const QColor& color) {
    if (r.IsEmpty())
        return;
    // These are the top row, the bottom row at Bottom-1, and the left and right columns, with the
    // corners filled twice. For example, {0,0,4,3} gives rows 0 and 2 and columns 0 and 3.
    FillGdiRect(painter, {r.Left, r.Top, r.Right, r.Top + 1}, color);
    FillGdiRect(painter, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
    FillGdiRect(painter, {r.Left, r.Top, r.Left + 1, r.Bottom}, color);
    FillGdiRect(painter, {r.Right - 1, r.Top, r.Right, r.Bottom}, color);
}

namespace {
// One segment from a towards b, b itself left out (the next segment starts there).
void Segment(QPainter& painter, const QColor& color, QPoint a, QPoint b) {
    if (a.x() == b.x()) {
        // Going up, b is still left out. For a=(5,9) and b=(5,2), top is 3 and the height is 7,
        // which fills rows 3 to 9.
        const int top = a.y() < b.y() ? a.y() : b.y() + 1;
        FillGdiRect(painter, {a.x(), top, a.x() + 1, top + std::abs(b.y() - a.y())}, color);
    } else if (a.y() == b.y()) {
        const int left = a.x() < b.x() ? a.x() : b.x() + 1;
        FillGdiRect(painter, {left, a.y(), left + std::abs(b.x() - a.x()), a.y() + 1}, color);
    } else {
        painter.setPen(color);
        painter.drawLine(a, b);
    }
}
} // namespace

void GdiPolyline(QPainter& painter, const QColor& color, std::initializer_list<QPoint> points) {
    // prev points into the initializer list's storage, which lives until the call ends.
    const QPoint* prev = nullptr;
    for (const QPoint& p : points) {
        if (prev)
            Segment(painter, color, *prev, p);
        prev = &p;
    }
}

void Frame3D(QPainter& painter, CGdiRect& r, const QColor& topLeft, const QColor& bottomRight) {
    const int right = r.Right - 1;
    const int bottom = r.Bottom - 1;
    // The top-left polyline leaves out (right, Top), so the second one draws it. The bottom run
    // ends past Left, so (Left, bottom) gets the bottomRight colour.
    GdiPolyline(painter, topLeft, {{r.Left, bottom}, {r.Left, r.Top}, {right, r.Top}});
    GdiPolyline(painter, bottomRight, {{right, r.Top}, {right, bottom}, {r.Left - 1, bottom}});
    // r is shrunk so the caller goes on drawing inside the frame.
    r = r.Inflated(-1);
}

void DrawFocusRect(QPainter& painter, const CGdiRect& r) {
    if (r.IsEmpty())
        return;
    const QColor color = WindowFrameColor();
    auto dot = [&](int x, int y) {
        // Parity is taken on absolute coordinates, so the dots keep one checkerboard pattern.
        if (((x + y) & 1) == 0)
            painter.fillRect(x, y, 1, 1, color);
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        dot(x, r.Bottom - 1);
    }
    // The side columns skip the top and bottom rows, which the loop above already covers.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        dot(r.Right - 1, y);
    }
}
