/*
 * Draws the small network-type icons as one strip of nine square cells, and the arrows that mark a
 * sorted column. TypeIcons paints Mast, Mesh, Padlock and Bars onto a transparent layer from
 * NewLayer, each shifted right by its cell index times Size. KeyOut then lays the result over
 * white and turns thinly covered pixels fuchsia. SortArrow does not paint: it sets pixels
 * directly, sized from the current Scale, so its edges stay hard at either scale.
 */
#include "art.h"

#include <algorithm>

namespace art {
namespace {

// Edge of one cell in picture pixels; the strip is 9 cells, 144 x 16 at scale 1.
constexpr int Size = 16;

void Mast(QPainter& p, QPointF o) {
    const QPointF top = o + QPointF(7.5, 5.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal::Sky, 1.3, Qt::SolidLine, Qt::RoundCap));
    // Two arcs, of radius 3.4 and 6.2, around the mast top. Qt arc angles are in sixteenths of a
    // degree, so -38 with a span of 76 gives a 76-degree arc centred on the right, and 142 to 218
    // the matching arc on the left.
    for (qreal r : {3.4, 6.2}) {
        const QRectF ring(top.x() - r, top.y() - r, 2 * r, 2 * r);
        p.drawArc(ring, -38 * 16, 76 * 16);
        p.drawArc(ring, 142 * 16, 76 * 16);
    }
    p.setPen(QPen(pal::Blue, 1.4));
    p.drawLine(top, o + QPointF(7.5, 14));
    p.drawLine(o + QPointF(4.5, 14.5), o + QPointF(10.5, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Navy);
    p.drawEllipse(top, 2, 2);
}

void Mesh(QPainter& p, QPointF o) {
    const QPointF a = o + QPointF(7.5, 3.5), b = o + QPointF(3, 11.5), c = o + QPointF(12, 11.5);
    p.setPen(QPen(pal::Sky, 1.4));
    p.drawLine(a, b);
    p.drawLine(b, c);
    p.drawLine(c, a);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Blue);
    for (const QPointF& n : {a, b, c})
        p.drawEllipse(n, 2.5, 2.5);
}

// The lock sits in the cell's lower right (x 9.5 to 15.5, y 10 to 15.5), because cells 2 and 3
// draw it over a mast or a mesh.
void Padlock(QPainter& p, QPointF o) {
    const QRectF body(o.x() + 9.5, o.y() + 10, 6, 5.5);
    QPainterPath shackle;
    shackle.moveTo(body.left() + 1.3, body.top());
    shackle.lineTo(body.left() + 1.3, body.top() - 1.6);
    // The arc's rectangle spans exactly the two leg positions (left + 1.3 to left + 4.7). Starting
    // at 180 degrees and sweeping -180, the bow passes over the top and joins both legs.
    shackle.arcTo(QRectF(body.left() + 1.3, body.top() - 4.3, 3.4, 5.4), 180, -180);
    shackle.lineTo(body.left() + 4.7, body.top());
    // A white halo keeps the lock readable over the symbol beneath.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shackle);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::white);
    p.drawRect(body);
    p.setPen(QPen(QColor(110, 86, 20), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shackle);
    p.setPen(QPen(QColor(150, 110, 10), 0.9));
    p.setBrush(pal::Gold);
    p.drawRoundedRect(body, 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 80, 10));
    p.drawRect(QRectF(body.center().x() - 0.5, body.top() + 1.6, 1, 2.2));
}

// level runs 1 to 5. Bars with index below level all take the colour of step level - 1, and the
// rest are grey. Example: level 2 paints bars 0 and 1 orange and bars 2 to 4 grey.
void Bars(QPainter& p, QPointF o, int level) {
    static const QColor steps[] = {pal::Red, pal::Orange, pal::Gold, pal::Sky, pal::Blue};
    static const int heights[] = {4, 6, 9, 12, 15};
    p.save();
    // Antialiasing is off and the rectangles use integer positions, so bar edges fall on whole
    // pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i < level ? steps[level - 1] : QColor(204, 211, 221));
        p.drawRect(QRect(int(o.x()) + 1 + 3 * i, int(o.y()) + 16 - heights[i], 2, heights[i]));
    }
    p.restore();
}

} // namespace

QImage TypeIcons() {
    QImage layer = NewLayer(9 * Size, Size);
    QPainter p;
    Begin(p, layer);
    // Left edge of the cell with the given index, in picture pixels.
    auto at = [](int index) { return QPointF(index * Size, 0); };
    Mast(p, at(0));
    Mesh(p, at(1));
    Mast(p, at(2));
    Padlock(p, at(2));
    Mesh(p, at(3));
    Padlock(p, at(3));
    // Cells 4 to 8 hold signal levels 1 to 5.
    for (int level = 1; level <= 5; ++level)
        Bars(p, at(3 + level), level);
    p.end();
    // Rows are white or pale yellow; the edges are blended towards white.
    return KeyOut(layer, Qt::white, 96);
}

// Set pixel by pixel, sharp at either scale: each row of the image one image pixel wider on both sides, from
// the middle pixel (or two, at scale 2) at the tip.
QImage SortArrow(bool up) {
    // NewImage multiplies both sides by s, so the loops cover 9s x 5s pixels. At scale 1, row 0
    // covers x 4 only and row 4 covers x 0 to 8. At scale 2, row 0 covers x 8 and 9, and the
    // clamps stop the last rows at 0 and 18.
    const int s = Scale();
    QImage image = NewImage(9, 5);
    // Pixels left fuchsia are the key colour, which is cut away on screen.
    image.fill(pal::Fuchsia);
    const QRgb ink = QColor(84, 104, 130).rgb();
    for (int row = 0; row < image.height(); ++row) {
        // For a down arrow the rows are mirrored, so the one-pixel tip lands on the bottom row.
        const int y = up ? row : image.height() - 1 - row;
        for (int x = std::max(0, 4 * s - row); x < std::min(image.width(), 5 * s + row); ++x)
            image.setPixel(x, y, ink);
    }
    return image;
}

} // namespace art
