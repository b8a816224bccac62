/*
 * Paints the wizard's background pictures: the main window, the page frame, the progress window
 * and the launcher. They are painted on fixed pixel geometry that the program's widgets line up
 * with. PageSurface paints the light page with its etched separator and side edges, and both
 * MainBackground and FrameBackground use it. PageShade gives the page colour at a height, so other
 * pictures can match it. BrandGradient and Rings supply the navy brand areas.
 */
#include "art.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {
namespace {

constexpr int Width = 600;
constexpr int Band = 105;      // the wizard's top band
constexpr int PageH = 323;     // a page, between band and bottom strip
constexpr int Separator = 275; // between the group box (ends at 266) and the buttons' row (280)
const QColor Edge{178, 191, 206};
const QColor PageTop{251, 252, 254};
const QColor PageBottom{235, 240, 246};

// Linear blend per channel: t 0 gives a, t 1 gives b, and 0.5 gives the midpoint.
QColor Mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Quiet rings around a point: the product's radio theme, in the brand areas only.
void Rings(QPainter& p, QPointF centre, qreal first, qreal step, int count, int alpha) {
    p.save();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        // Alpha falls by alpha/count per ring, but never below 4. For alpha 30 and count 6 the
        // rings get 30, 25, 20, 15, 10 and 5.
        p.setPen(QPen(QColor(255, 255, 255, qMax(4, alpha - i * alpha / count)), 1.4));
        const qreal r = first + step * i;
        p.drawEllipse(centre, r, r);
    }
    p.restore();
}

void BrandGradient(QPainter& p, const QRectF& area, QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    g.setColorAt(0, pal::Navy);
    g.setColorAt(0.6, QColor(26, 82, 142));
    g.setColorAt(1, QColor(38, 112, 182));
    p.fillRect(area, g);
}

} // namespace

// y is measured from the page's top and clamped to the page height. It follows the same
// top-to-bottom gradient as PageSurface, so it matches the painted page. Example: 290 gives t ≈
// 0.898, close to PageBottom.
QColor PageShade(qreal y) {
    return Mix(PageTop, PageBottom, qBound(0.0, y / PageH, 1.0));
}

void PageSurface(QPainter& p, qreal top) {
    QLinearGradient g(0, top, 0, top + PageH);
    g.setColorAt(0, PageTop);
    g.setColorAt(1, PageBottom);
    p.fillRect(QRectF(0, top, Width, PageH), g);
    p.save();
    // Antialiasing is off so each 1-pixel line lands on one exact pixel row or column instead of
    // smearing over two.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(214, 222, 231));
    // A darker line with a white line just below it reads as an etched groove.
    p.drawLine(QPointF(20, top + Separator), QPointF(579, top + Separator));
    p.setPen(QColor(255, 255, 255));
    p.drawLine(QPointF(20, top + Separator + 1), QPointF(579, top + Separator + 1));
    // Side edges, so the borderless window stands off a light desktop.
    p.setPen(Edge);
    p.drawLine(QPointF(0, top), QPointF(0, top + PageH - 1));
    p.drawLine(QPointF(Width - 1, top), QPointF(Width - 1, top + PageH - 1));
    p.restore();
}

QImage FrameBackground() {
    QImage image = NewImage(Width, PageH);
    QPainter p;
    Begin(p, image);
    PageSurface(p, 0);
    return image;
}

QImage MainBackground(const Words& words) {
    // The height of 450 is the band (105), the page (323) and a 22-pixel bottom strip.
    QImage image = NewImage(Width, 450);
    QPainter p;
    Begin(p, image);

    const QRectF band(0, 0, Width, Band);
    BrandGradient(p, band, QPointF(0, 0), QPointF(Width, Band));
    p.save();
    // The clip keeps the sheen, rings and router drawing inside the band, off the page below.
    p.setClipRect(band);
    QRadialGradient sheen(QPointF(540, 20), 260);
    sheen.setColorAt(0, QColor(255, 255, 255, 34));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(band, sheen);
    Rings(p, QPointF(540, 72), 44, 22, 6, 30);
    Router(p, QRectF(490, 36, 100, 66));
    p.restore();

    Text(p, QRectF(28, 16, 420, 44), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("VNX-318RB"),
         Font(34, true), Qt::white);
    Text(p, QRectF(30, 62, 420, 22), Qt::AlignLeft | Qt::AlignVCenter, words.mainSubtitle, Font(15),
         QColor(190, 214, 240));
    QLinearGradient accent(0, 0, Width, 0);
    accent.setColorAt(0, pal::Sky);
    accent.setColorAt(1, QColor(38, 112, 182));
    // The accent covers the band's last 3 rows, from 102 to 104, right above the page.
    p.fillRect(QRectF(0, Band - 3, Width, 3), accent);

    PageSurface(p, Band);

    // The strip starts at 428 and runs to the bottom, 22 rows.
    const QRectF strip(0, Band + PageH, Width, 450 - Band - PageH);
    QLinearGradient g(0, strip.top(), 0, strip.bottom());
    g.setColorAt(0, QColor(228, 234, 241));
    g.setColorAt(1, QColor(214, 222, 231));
    p.fillRect(strip, g);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(200, 210, 222));
    p.drawLine(QPointF(0, strip.top()), QPointF(Width - 1, strip.top()));
    p.setPen(Edge);
    p.drawLine(QPointF(0, strip.top()), QPointF(0, 449));
    p.drawLine(QPointF(Width - 1, strip.top()), QPointF(Width - 1, 449));
    p.drawLine(QPointF(0, 449), QPointF(Width - 1, 449));
    return image;
}

QImage ProgressBackground() {
    QImage image = NewImage(190, 50);
    QPainter p;
    Begin(p, image);
    QLinearGradient g(0, 0, 0, 50);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(234, 240, 247));
    p.fillRect(QRect(0, 0, 190, 50), g);
    QLinearGradient accent(0, 0, 190, 0);
    accent.setColorAt(0, pal::Blue);
    accent.setColorAt(1, pal::Sky);
    p.fillRect(QRectF(0, 0, 190, 3), accent);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(120, 146, 176));
    p.drawRect(QRect(0, 0, 189, 49));
    return image;
}

QImage AutorunBackground(const Words& words) {
    const int w = 551, h = 407;
    QImage image = NewImage(w, h);
    // The image is filled with the panel colour first, so everything outside the hero curve shows
    // the launcher panel.
    image.fill(LauncherPanel());
    QPainter p;
    Begin(p, image);

    // The hero picture on the left ends in a soft curve well before the buttons' column.
    QPainterPath hero;
    hero.moveTo(0, 0);
    hero.lineTo(300, 0);
    hero.cubicTo(262, 150, 340, 270, 306, h);
    hero.lineTo(0, h);
    hero.closeSubpath();
    p.save();
    p.setClipPath(hero);
    BrandGradient(p, QRectF(0, 0, w, h), QPointF(0, 0), QPointF(300, h));
    QRadialGradient sheen(QPointF(150, 250), 200);
    sheen.setColorAt(0, QColor(255, 255, 255, 40));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, w, h), sheen);
    Rings(p, QPointF(156, 262), 70, 26, 7, 34);
    p.restore();
    QPainterPath rim;
    rim.moveTo(300, 0);
    // The rim repeats the hero's right-hand curve exactly, so the stroke follows the clipped edge.
    rim.cubicTo(262, 150, 340, 270, 306, h);
    p.setPen(QPen(pal::Sky, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rim);

    Text(p, QRectF(32, 36, 270, 48), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("VNX-318RB"),
         Font(38, true), Qt::white);
    Text(p, QRectF(34, 86, 270, 24), Qt::AlignLeft | Qt::AlignVCenter, words.autorunSubtitle, Font(17),
         QColor(190, 214, 240));
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Sky);
    p.drawRoundedRect(QRectF(35, 118, 44, 4), 2, 2);

    Waves(p, QPointF(156, 214), 90, 26, 16, 3, QColor(255, 255, 255, 200), 3);
    Router(p, QRectF(48, 206, 216, 144));
    Text(p, QRectF(34, 370, 240, 20), Qt::AlignLeft | Qt::AlignVCenter, words.disc, Font(13),
         QColor(168, 198, 232));

    Text(p, QRectF(335, 24, 200, 32), Qt::AlignLeft | Qt::AlignBottom, words.welcome, Font(24, true),
         pal::Navy);
    Text(p, QRectF(336, 58, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, words.prompt, Font(13), pal::Grey);

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(112, 132, 158));
    p.setBrush(Qt::NoBrush);
    // A 1-pixel pen on an unantialiased QRect covers one pixel more than its size, so w-1 by h-1
    // traces the outermost pixels.
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    return image;
}

} // namespace art
