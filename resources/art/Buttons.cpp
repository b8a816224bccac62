/*
 * Paints the button faces: the wizard's page buttons in three states, the launcher buttons with
 * glyph, caption and chevron, and the guide entries that open under the User Guide button. Fill
 * gives the top-to-bottom gradients, and Glyph draws the launcher icons in a shared ink and paper
 * colour. LauncherFont picks one caption size from all four fixed captions, so each launcher
 * button shares the same text size whatever caption it gets. Page and launcher faces end by
 * passing through KeyOut against the colour they will sit on.
 */
#include "art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QtMath>

namespace art {
namespace {

// The gradient runs over the whole height in local coordinates, from top at y 0 to bottom at y
// height.
QLinearGradient Fill(qreal height, const QColor& top, const QColor& bottom) {
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// Launcher glyphs, drawn inside a circle of radius 12 around c.
void Glyph(QPainter& p, int glyph, QPointF c, const QColor& ink, const QColor& paper) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (glyph) {
    case 0: { // setup: a gear
        // Turning 45 degrees after each of the 8 teeth adds up to 360, so the teeth sit evenly
        // around the centre. restore then undoes the turns.
        p.translate(c);
        for (int i = 0; i < 8; ++i) {
            p.drawRoundedRect(QRectF(-1.7, -8.2, 3.4, 4), 0.8, 0.8);
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 5.6, 5.6);
        p.setBrush(paper);
        // The hole is painted in paper colour, so it reads as cut through the gear.
        p.drawEllipse(QPointF(0, 0), 2.3, 2.3);
        break;
    }
    case 1: { // user guide: an open book
        QPainterPath left;
        left.moveTo(c + QPointF(-0.9, -4.2));
        left.cubicTo(c + QPointF(-3, -6), c + QPointF(-6, -6), c + QPointF(-8, -5));
        left.lineTo(c + QPointF(-8, 5.5));
        left.cubicTo(c + QPointF(-6, 4.6), c + QPointF(-3, 4.6), c + QPointF(-0.9, 6.4));
        left.closeSubpath();
        p.drawPath(left);
        // These three steps mirror about the vertical line through c: x becomes 2·c.x − x. With
        // c.x 22, a point at x 14 lands at 30, making the right page.
        QTransform mirror;
        mirror.translate(c.x(), 0);
        mirror.scale(-1, 1);
        mirror.translate(-c.x(), 0);
        p.drawPath(mirror.map(left));
        p.setPen(QPen(paper, 1));
        for (qreal dy : {-1.8, 0.8}) {
            p.drawLine(c + QPointF(-6.2, dy), c + QPointF(-2.6, dy + 0.4));
            p.drawLine(c + QPointF(6.2, dy), c + QPointF(2.6, dy + 0.4));
        }
        break;
    }
    case 2: { // registration: a form with a tick
        p.setPen(QPen(ink, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(c.x() - 5.8, c.y() - 7.5, 11.6, 15), 2, 2);
        p.setPen(QPen(ink, 2.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(c + QPointF(-2.9, 0.2));
        tick.lineTo(c + QPointF(-0.6, 2.8));
        tick.lineTo(c + QPointF(3.2, -2.8));
        p.drawPath(tick);
        break;
    }
    default: { // exit: the power sign
        p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree. The arc starts at 125° and spans 290°,
        // which leaves a 70° gap from 55° to 125°, centred on the top where the line stands.
        p.drawArc(QRectF(c.x() - 6.4, c.y() - 5.4, 12.8, 12.8), 125 * 16, 290 * 16);
        p.drawLine(c + QPointF(0, -7.6), c + QPointF(0, -0.6));
        break;
    }
    }
    p.restore();
}

// One size for all four launcher captions, the largest that lets the longest fit.
QFont LauncherFont(qreal room) {
    const QStringList captions{QStringLiteral("Setup Wizard"), QStringLiteral("User Guide"),
                               QStringLiteral("Product Registration"), QStringLiteral("Exit")};
    // Tries 15, 14, 13 and then 12 pixels, and returns the first size at which every caption fits.
    // If even 12 is too wide, it still returns 12.
    for (int px = 15; px > 11; --px) {
        const QFont font = Font(px, true);
        const QFontMetricsF fm(font);
        bool fits = true;
        for (const QString& c : captions)
            fits = fits && fm.horizontalAdvance(c) <= room;
        if (fits)
            return font;
    }
    return Font(12, true);
}

} // namespace

QImage PageButton(int state) {
    struct Look {
        QColor top, bottom, border, inner;
    };
    static const Look looks[] = {
        {QColor(255, 255, 255), QColor(221, 229, 239), QColor(128, 149, 174), QColor(255, 255, 255, 200)},
        {QColor(240, 248, 255), QColor(196, 221, 247), QColor(46, 116, 190), QColor(255, 255, 255, 200)},
        {QColor(186, 208, 234), QColor(214, 229, 246), QColor(28, 82, 142), QColor(120, 150, 186, 160)},
    };
    // Out-of-range states are clamped: a negative state looks like 0, and anything above 2 looks
    // like 2.
    const Look& look = looks[qBound(0, state, 2)];
    QImage layer = NewLayer(85, 21);
    QPainter p;
    Begin(p, layer);
    // Half-pixel offsets put the 1-pixel border on pixel centres. An 84×20 shape then fills the
    // 85×21 layer exactly.
    const QRectF shape(0.5, 0.5, 84, 20);
    p.setPen(QPen(look.border, 1));
    p.setBrush(Fill(21, look.top, look.bottom));
    p.drawRoundedRect(shape, 4.5, 4.5);
    p.setPen(QPen(look.inner, 1));
    p.drawLine(QPointF(4, 1.5), QPointF(81, 1.5));
    p.end();
    // The buttons' row lies at y 280..301 of the page.
    return KeyOut(layer, PageShade(290), 128);
}

QImage LauncherButton(const QString& caption, int glyph, bool lit) {
    QImage layer = NewLayer(193, 39);
    QPainter p;
    Begin(p, layer);
    const QRectF shape(0.5, 0.5, 192, 38);
    const QColor border = lit ? QColor(20, 68, 122) : QColor(186, 200, 216);
    p.setPen(QPen(border, 1));
    p.setBrush(lit ? Fill(39, QColor(50, 130, 208), QColor(24, 84, 150))
                   : Fill(39, QColor(255, 255, 255), QColor(236, 242, 248)));
    p.drawRoundedRect(shape, 7, 7);
    p.setPen(QPen(lit ? QColor(255, 255, 255, 70) : QColor(255, 255, 255), 1));
    p.drawLine(QPointF(7, 1.5), QPointF(186, 1.5));

    // 19.5 is half the 39-pixel height, so the glyph circle is centred vertically.
    const QPointF centre(22, 19.5);
    QColor paper;
    if (lit) {
        paper = Qt::white;
        p.setPen(Qt::NoPen);
        p.setBrush(paper);
    } else {
        // The unlit paper is the circle gradient's bottom colour, so the glyph's cut-outs only
        // roughly match the circle behind them.
        paper = pal::Blue;
        QLinearGradient g(0, 7, 0, 32);
        g.setColorAt(0, pal::Sky);
        g.setColorAt(1, pal::Blue);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
    }
    p.drawEllipse(centre, 12.5, 12.5);
    Glyph(p, glyph, centre, lit ? pal::Blue : Qt::white, paper);

    const qreal textLeft = 42, chevron = 180;
    // With the text starting at 42 and the chevron at 180, the room is 133 pixels, leaving a
    // 5-pixel gap before the chevron.
    const QFont font = LauncherFont(chevron - 5 - textLeft);
    Text(p, QRectF(textLeft, 0, chevron - 5 - textLeft, 39), Qt::AlignLeft | Qt::AlignVCenter, caption, font,
         lit ? Qt::white : pal::Navy);
    p.setPen(QPen(lit ? QColor(255, 255, 255, 210) : QColor(150, 168, 190), 1.8, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath arrow;
    // The chevron's tip is at y 19.5, the same centre line as the glyph, and it spans 15 to 24.
    arrow.moveTo(chevron, 15);
    arrow.lineTo(chevron + 4.5, 19.5);
    arrow.lineTo(chevron, 24);
    p.drawPath(arrow);
    p.end();
    return KeyOut(layer, LauncherPanel(), 128);
}

QImage GuideEntry(const QString& caption, int height, bool lit, bool last) {
    // These sit under the User Guide button like a drawer: one pixel in from its left edge, and the first one
    // covers the button's bottom edge, so it redraws that edge.
    QImage image = NewImage(190, height);
    image.fill(LauncherPanel());
    QPainter p;
    Begin(p, image);
    const QColor edge(186, 200, 216);
    QPainterPath body;
    // The last entry's path starts above the image (y -1) and is never closed. Its stroke shows
    // only the sides and a bottom rounded with radius 6, and no top edge.
    if (last) {
        body.moveTo(0.5, -1);
        body.lineTo(0.5, height - 6.5);
        body.quadTo(0.5, height - 0.5, 6.5, height - 0.5);
        body.lineTo(183.5, height - 0.5);
        body.quadTo(189.5, height - 0.5, 189.5, height - 6.5);
        body.lineTo(189.5, -1);
    } else {
        // The rectangle reaches one pixel above and below the image, so only its left and right
        // borders are seen.
        body.addRect(QRectF(0.5, -1, 189, height + 2));
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(lit ? QColor(212, 228, 246) : QColor(232, 239, 247));
    p.drawPath(body);
    if (!last) {
        p.setPen(QPen(edge, 1));
        // This top line is the edge the first entry paints over the button's bottom, and later
        // entries repeat it between rows.
        p.drawLine(QPointF(0, 0.5), QPointF(190, 0.5));
    }
    if (lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(pal::Blue);
        p.drawRect(QRectF(1, last ? 1 : 1, 3, height - (last ? 5 : 1)));
    }
    const QColor ink = lit ? pal::Blue : pal::Ink;
    p.setPen(QPen(lit ? pal::Blue : pal::Grey, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The centre leaves out the border row: the last entry has its border at the bottom, others at
    // the top. With height 18 the arrow centres at 8 for the last entry and at 9.5 for the others.
    const qreal mid = last ? (height - 2) / 2.0 : (height + 1) / 2.0;
    QPainterPath arrow;
    arrow.moveTo(30, mid - 3);
    arrow.lineTo(33, mid);
    arrow.lineTo(30, mid + 3);
    p.drawPath(arrow);
    Text(p, QRectF(42, last ? 0 : 1, 145, last ? height - 2 : height - 1), Qt::AlignLeft | Qt::AlignVCenter,
         caption, Font(12), ink);
    return image;
}

} // namespace art
