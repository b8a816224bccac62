/*
 * Draws the reusable devices and diagram parts: routers, computers, phone, console, television,
 * cloud, outlet, radio waves, cables, plugs, numbered badges and text. Each device function opens
 * a Design, which saves the painter, fits a fixed design space into the caller's box and restores
 * the painter when it goes out of scope, so shapes are written in design units. Case, Shadow,
 * Antenna, Led, Screen and Display are the pieces the devices are built from. Waves, Cable, Plug,
 * Badge and Text draw in the caller's own coordinates and save and restore around their own
 * changes.
 */
#include "art.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace art {
namespace {

// Draws a design of w x h units into box, proportions kept, centred.
class Design {
public:
    // s is the smaller of the two ratios, so the whole design fits and keeps its proportions.
    // Example: Television's 140 x 100 in a 90 x 62 box gives s = min(0.643, 0.62) = 0.62. The
    // design is then 86.8 wide, leaving 1.6 spare on each side.
    Design(QPainter& p, const QRectF& box, qreal w, qreal h) : p_(p) {
        p_.save();
        const qreal s = qMin(box.width() / w, box.height() / h);
        // Translating before scaling keeps the offset in the caller's units. In the other order
        // the offset would be multiplied by s.
        p_.translate(box.center().x() - w * s / 2, box.center().y() - h * s / 2);
        p_.scale(s, s);
    }
    // The restore pairs with the save in the constructor and undoes the transform and any pen or
    // brush the device set. Copying is deleted because a copy would restore a second time.
    ~Design() { p_.restore(); }
    Design(const Design&) = delete;
    Design& operator=(const Design&) = delete;

private:
    QPainter& p_;
};

// A gradient along y only, in the current coordinates: colour a at top and b at bottom.
QLinearGradient Vertical(qreal top, qreal bottom, const QColor& a, const QColor& b) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// A device's case: a rounded box lit from above, with a fine highlight along its top edge.
void Case(QPainter& p, const QRectF& body, qreal radius, const QColor& top, const QColor& bottom,
          const QColor& border, int highlight) {
    p.setPen(QPen(border, 1));
    p.setBrush(Vertical(body.top(), body.bottom(), top, bottom));
    p.drawRoundedRect(body, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, highlight), 1));
    p.drawLine(QPointF(body.left() + radius, body.top() + 1.5),
               QPointF(body.right() - radius, body.top() + 1.5));
}

// QRadialGradient is circular, so the drawing is squashed vertically by ry / rx. The translate,
// scale, translate sequence keeps centre fixed. Example: Router's rx 58 and ry 5 give a soft
// ellipse 116 wide and 10 tall.
void Shadow(QPainter& p, QPointF centre, qreal rx, qreal ry) {
    QRadialGradient g(centre, rx);
    g.setColorAt(0, QColor(10, 25, 45, 70));
    g.setColorAt(1, QColor(10, 25, 45, 0));
    p.save();
    p.translate(centre);
    p.scale(1, ry / rx);
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, rx, rx);
    p.restore();
}

// The gradient runs across the 7-unit width, light on the left and dark on the right. A corner
// radius of 3.5, half the width, rounds both ends fully. A 4.5-radius disc is drawn 2 units above
// the bottom.
void Antenna(QPainter& p, qreal x, qreal top, qreal bottom, const QColor& light, const QColor& dark) {
    QLinearGradient g(x - 3.5, 0, x + 3.5, 0);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(QPen(dark.darker(130), 0.8));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(x - 3.5, top, 7, bottom - top), 3.5, 3.5);
    p.setBrush(dark);
    p.drawEllipse(QPointF(x, bottom - 2), 4.5, 4.5);
}

// A 5-radius glow fades from alpha 110 to 0, then a solid 2-radius core goes on top. The pen and
// brush are left changed for the caller.
void Led(QPainter& p, QPointF c, const QColor& colour) {
    QRadialGradient glow(c, 5);
    glow.setColorAt(0, QColor(colour.red(), colour.green(), colour.blue(), 110));
    glow.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 5, 5);
    p.setBrush(colour);
    p.drawEllipse(c, 2, 2);
}

// The shine is a triangle through the top-left corner, 55% along the top edge and 70% down the
// left edge, in white at alpha 40.
void Screen(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(120, 184, 240));
    g.setColorAt(1, QColor(34, 92, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r);
    // A soft reflection across the upper left.
    QPainterPath shine;
    shine.moveTo(r.topLeft());
    shine.lineTo(r.left() + r.width() * 0.55, r.top());
    shine.lineTo(r.left(), r.top() + r.height() * 0.7);
    shine.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawPath(shine);
}

// A screen in a dark bezel, standing on a neck and foot.
void Display(QPainter& p, const QRectF& frame, qreal radius, const QRectF& neck, const QRectF& foot) {
    // The neck and foot share one gradient from neck top to foot bottom, so the shade runs on
    // without a step. They are drawn before the bezel so the frame covers the neck's top.
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(neck.top(), foot.bottom(), QColor(180, 190, 204), QColor(120, 130, 144)));
    p.drawRect(neck);
    p.drawRoundedRect(foot, foot.height() / 2, foot.height() / 2);
    p.setPen(QPen(QColor(20, 26, 34), 1));
    p.setBrush(QColor(40, 48, 60));
    p.drawRoundedRect(frame, radius, radius);
    // The screen is inset 5 units on three sides and 7 at the bottom.
    Screen(p, frame.adjusted(5, 5, -5, -7));
}

} // namespace

void Router(QPainter& p, const QRectF& box) {
    // The design is 120 x 80 units. The antennas, ending at y 48, are drawn before the case, which
    // starts at y 40, so the case covers their lower ends.
    Design d(p, box, 120, 80);
    Shadow(p, QPointF(60, 73), 58, 5);
    Antenna(p, 18, 2, 48, QColor(96, 106, 120), QColor(44, 52, 62));
    Antenna(p, 102, 2, 48, QColor(96, 106, 120), QColor(44, 52, 62));
    Case(p, QRectF(4, 40, 112, 31), 7, QColor(255, 255, 255), QColor(208, 217, 228), QColor(142, 158, 178),
         200);
    // The brand's blue line.
    p.setPen(Qt::NoPen);
    // The stripe's gradient spans the case's width, x 4 to 116.
    QLinearGradient stripe(4, 0, 116, 0);
    stripe.setColorAt(0, pal::Blue);
    stripe.setColorAt(1, pal::Sky);
    p.setBrush(stripe);
    p.drawRect(QRectF(5, 61, 110, 2.5));
    // Four LEDs 9 units apart. The first, green one at (74, 51) is the one the Tutorial callout
    // circles.
    Led(p, QPointF(74, 51), pal::Green);
    Led(p, QPointF(83, 51), pal::Sky);
    Led(p, QPointF(92, 51), pal::Sky);
    Led(p, QPointF(101, 51), pal::Sky);
    p.setFont(Font(9, true));
    p.setPen(pal::Navy);
    p.drawText(QPointF(14, 55), QStringLiteral("VNX"));
}

void OtherRouter(QPainter& p, const QRectF& box) {
    Design d(p, box, 120, 80);
    Shadow(p, QPointF(60, 73), 58, 5);
    // Three antennas at x 20, 60 and 100. The case top at 42 covers their ends at 46.
    for (qreal x : {20.0, 60.0, 100.0})
        Antenna(p, x, 4, 46, QColor(84, 90, 100), QColor(30, 34, 40));
    Case(p, QRectF(4, 42, 112, 29), 5, QColor(92, 100, 112), QColor(42, 47, 56), QColor(24, 28, 34), 60);
    // Five green LEDs at x 16, 25, 34, 43 and 52.
    for (int i = 0; i < 5; ++i)
        Led(p, QPointF(16 + i * 9, 57), pal::Green);
}

void Desktop(QPainter& p, const QRectF& box) {
    Design d(p, box, 132, 100);
    Shadow(p, QPointF(66, 92), 64, 5);
    // Tower beside the monitor.
    const QRectF tower(100, 14, 30, 76);
    p.setPen(QPen(QColor(140, 154, 172), 1));
    p.setBrush(Vertical(tower.top(), tower.bottom(), QColor(246, 248, 251), QColor(200, 209, 220)));
    p.drawRoundedRect(tower, 4, 4);
    p.setPen(QPen(QColor(160, 172, 188), 1.2));
    p.drawLine(QPointF(106, 26), QPointF(124, 26));
    p.drawLine(QPointF(106, 32), QPointF(124, 32));
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Blue);
    p.drawEllipse(QPointF(115, 46), 3, 3);
    // The neck runs from y 64 to 82 and the frame ends at 66, so the bezel hides the neck's top
    // and the foot at 80 covers its bottom.
    Display(p, QRectF(0, 0, 92, 66), 5, QRectF(40, 64, 12, 18), QRectF(24, 80, 44, 6));
}

void Laptop(QPainter& p, const QRectF& box) {
    Design d(p, box, 120, 76);
    Shadow(p, QPointF(60, 71), 60, 4);
    p.setPen(QPen(QColor(24, 30, 38), 1));
    p.setBrush(QColor(44, 52, 64));
    p.drawRoundedRect(QRectF(16, 0, 88, 60), 5, 5);
    Screen(p, QRectF(21, 5, 78, 50));
    QPainterPath base;
    // The base widens from x 8 to 112 at y 60 to x 0 to 120 at y 68, with quadratic curves
    // rounding the two bottom corners.
    base.moveTo(8, 60);
    base.lineTo(112, 60);
    base.lineTo(120, 68);
    base.quadTo(120, 71, 116, 71);
    base.lineTo(4, 71);
    base.quadTo(0, 71, 0, 68);
    base.closeSubpath();
    p.setPen(QPen(QColor(140, 154, 172), 1));
    p.setBrush(Vertical(60, 71, QColor(236, 240, 245), QColor(186, 196, 209)));
    p.drawPath(base);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 172, 188));
    p.drawRoundedRect(QRectF(50, 61, 20, 2.5), 1, 1);
}

void Phone(QPainter& p, const QRectF& box) {
    // The outline is inset by 0.5, so its 1-unit pen stays inside the 40 x 72 design.
    Design d(p, box, 40, 72);
    p.setPen(QPen(QColor(24, 30, 38), 1));
    p.setBrush(QColor(44, 52, 64));
    p.drawRoundedRect(QRectF(0.5, 0.5, 39, 71), 7, 7);
    Screen(p, QRectF(4, 8, 32, 54));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 132, 148));
    p.drawRoundedRect(QRectF(15, 65, 10, 3), 1.5, 1.5);
}

void Console(QPainter& p, const QRectF& box) {
    Design d(p, box, 140, 74);
    Shadow(p, QPointF(62, 50), 62, 4);
    Case(p, QRectF(2, 10, 120, 38), 8, QColor(78, 86, 100), QColor(30, 34, 42), QColor(18, 20, 26), 50);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 14, 18));
    p.drawRoundedRect(QRectF(58, 26, 54, 3), 1.5, 1.5);
    p.setBrush(pal::Sky);
    p.drawRoundedRect(QRectF(12, 38, 36, 2.5), 1.2, 1.2);
    // Gamepad in front.
    QPainterPath pad;
    // The pad is the union of a rounded body and two grip ellipses.
    pad.addRoundedRect(QRectF(84, 50, 52, 18), 9, 9);
    pad.addEllipse(QRectF(82, 54, 18, 20));
    pad.addEllipse(QRectF(120, 54, 18, 20));
    // Winding fill fills the overlaps. simplified() then merges the parts into one outline, so the
    // stroke runs only around the outside.
    pad.setFillRule(Qt::WindingFill);
    p.setPen(QPen(QColor(18, 20, 26), 1));
    p.setBrush(Vertical(50, 74, QColor(84, 92, 106), QColor(36, 40, 48)));
    p.drawPath(pad.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 208, 220));
    // Two crossing bars form a plus sign.
    p.drawRect(QRectF(92, 58, 8, 2.4));
    p.drawRect(QRectF(94.8, 55.2, 2.4, 8));
    p.setBrush(pal::Sky);
    p.drawEllipse(QPointF(124, 57), 1.8, 1.8);
    p.setBrush(pal::Green);
    p.drawEllipse(QPointF(128, 61), 1.8, 1.8);
}

void Television(QPainter& p, const QRectF& box) {
    Design d(p, box, 140, 100);
    Shadow(p, QPointF(70, 96), 44, 3);
    Display(p, QRectF(0.5, 0.5, 139, 85), 4, QRectF(62, 84, 16, 10), QRectF(38, 92, 64, 5));
}

void Cloud(QPainter& p, const QRectF& box, const QString& label) {
    Design d(p, box, 120, 72);
    QPainterPath cloud;
    // The cloud is built the same way: three ellipses and a rounded base, merged by winding fill
    // and simplified() into one stroked outline.
    cloud.addEllipse(QPointF(32, 46), 22, 20);
    cloud.addEllipse(QPointF(58, 30), 27, 25);
    cloud.addEllipse(QPointF(88, 42), 24, 22);
    cloud.addRoundedRect(QRectF(14, 40, 94, 28), 14, 14);
    cloud.setFillRule(Qt::WindingFill);
    QLinearGradient g(0, 4, 0, 70);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, pal::Ice);
    p.setPen(QPen(pal::Sky, 2));
    p.setBrush(g);
    p.drawPath(cloud.simplified());
    // An empty label draws the cloud alone, as ModeAccessPoint does.
    if (!label.isEmpty())
        Text(p, QRectF(10, 30, 100, 30), Qt::AlignCenter, label, Font(15, true), pal::Blue);
}

void Outlet(QPainter& p, const QRectF& box) {
    Design d(p, box, 60, 70);
    p.setPen(QPen(QColor(170, 182, 198), 1));
    p.setBrush(Vertical(0, 70, QColor(255, 255, 255), QColor(228, 233, 240)));
    p.drawRoundedRect(QRectF(0.5, 0.5, 59, 69), 8, 8);
    p.setBrush(QColor(236, 240, 245));
    // A 20-radius plate with two 3-radius holes, 8 units either side of its centre.
    p.drawEllipse(QPointF(30, 35), 20, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 68, 80));
    p.drawEllipse(QPointF(22, 35), 3, 3);
    p.drawEllipse(QPointF(38, 35), 3, 3);
}

// Each arc covers 80 degrees centred on angle (angle - 40 to angle + 40), converted to Qt's
// sixteenths of a degree. Arc i has radius first + step * i, and its alpha is scaled by 1 - 0.2i:
// full, 0.8, then 0.6. Example: ModeAccessPoint's first 6, step 7 and count 3 give radii 6, 13 and
// 20.
void Waves(QPainter& p, QPointF centre, qreal angle, qreal first, qreal step, int count, const QColor& colour,
           qreal width) {
    p.save();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        QColor c = colour;
        c.setAlphaF(colour.alphaF() * (1.0 - 0.2 * i));
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
        const qreal r = first + step * i;
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), qRound((angle - 40) * 16), 80 * 16);
    }
    p.restore();
}

void Cable(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width) {
    p.save();
    p.setBrush(Qt::NoBrush);
    // Three passes: a darker outline 2 units wider, the cable colour, then a thin white highlight
    // shifted up by width / 4, which gives a rounded look.
    p.setPen(QPen(colour.darker(150), width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 255, 255, 70), width / 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(0, -width / 4));
    p.restore();
}

void Plug(QPainter& p, QPointF tip, qreal angle, qreal size) {
    p.save();
    p.translate(tip);
    // Qt's rotate turns clockwise on screen, so -angle turns counter-clockwise. This matches
    // Waves, where 90 means up. The body reaches 1.4 * size back from the tip along the rotated -x
    // axis.
    p.rotate(-angle);
    p.setPen(QPen(QColor(120, 134, 152), 1));
    p.setBrush(QColor(236, 242, 248, 235));
    p.drawRoundedRect(QRectF(-size * 1.4, -size / 2, size * 1.4, size), 1.5, 1.5);
    p.restore();
}

void Badge(QPainter& p, QPointF centre, int number) {
    p.save();
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(pal::Blue);
    // A 10-radius disc with a white rim, and the number centred in a 20 x 20 box.
    p.drawEllipse(centre, 10, 10);
    Text(p, QRectF(centre.x() - 10, centre.y() - 10, 20, 20), Qt::AlignCenter, QString::number(number),
         Font(13, true), Qt::white);
    p.restore();
}

void Text(QPainter& p, const QRectF& box, int flags, const QString& text, const QFont& font,
          const QColor& colour) {
    // Font, pen and flags are set inside save and restore, so the caller's painter state is
    // unchanged afterwards.
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, flags, text);
    p.restore();
}

} // namespace art
