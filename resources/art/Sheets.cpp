/*
 * Builds the tutorial sheets and the two wireless-mode illustrations on a common card. Card
 * creates the image, begins the painter on it and fills the gradient. The caller draws the
 * heading, diagram and steps, and CardEdge goes last so the border lies above everything.
 * TutorialSheet fixes that order and takes the diagram as a callback; ModeAccessPoint and
 * ModeClient follow the same order by hand.
 */
#include "art.h"

#include <QLinearGradient>
#include <array>
#include <functional>

namespace art {
namespace {

const QColor Ethernet = pal::Blue;
const QColor PowerLead{64, 72, 84};

// The common card every sheet and illustration is drawn on.
QImage Card(int w, int h, QPainter& p) {
    // p is begun here and stays active, so the caller keeps drawing on the returned image with it.
    QImage image = NewImage(w, h);
    Begin(p, image);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(240, 245, 251));
    // The fill is in picture units. With the device pixel ratio it covers every stored pixel at
    // scale 2 as well.
    p.fillRect(QRect(0, 0, w, h), g);
    return image;
}

void CardEdge(QPainter& p, int w, int h) {
    p.save();
    // With antialiasing off, a 1-pixel pen on a rectangle covers one extra pixel right and below.
    // Hence w - 1 and h - 1 keep the border on the card's last row and column.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(pal::Line);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    p.restore();
}

void Heading(QPainter& p, int w, const QString& title, const QString& subtitle) {
    // 18-unit margins on both sides. The title band runs from 8 to 32, the subtitle from 31 to 49,
    // and the rule sits at y 54.
    Text(p, QRectF(18, 8, w - 36, 24), Qt::AlignLeft | Qt::AlignVCenter, title, Font(17, true), pal::Navy);
    Text(p, QRectF(18, 31, w - 36, 18), Qt::AlignLeft | Qt::AlignVCenter, subtitle, Font(13), pal::Grey);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(222, 230, 239));
    p.drawLine(18, 54, w - 19, 54);
    p.restore();
}

void Caption(QPainter& p, qreal centreX, qreal top, qreal width, const QString& text, qreal size = 12) {
    Text(p, QRectF(centreX - width / 2, top, width, 18), Qt::AlignHCenter | Qt::AlignTop, text,
         Font(size, true), pal::Ink);
}

// The numbered steps along the bottom of a sheet, in three equal columns.
void Steps(QPainter& p, int sheetWidth, qreal top, qreal height, const QStringList& texts) {
    // Three columns fill the width between 18-unit margins with two 12-unit gaps. Example: width
    // 516 gives (516 - 36 - 24) / 3 = 152, so columns start at 18, 182 and 346. Text starts 26
    // units in, clear of the 10-radius badge centred at 10.
    const qreal gap = 12, width = (sheetWidth - 36 - 2 * gap) / 3;
    for (int i = 0; i < texts.size(); ++i) {
        const QRectF column(18 + i * (width + gap), top, width, height);
        Badge(p, QPointF(column.left() + 10, column.top() + 10), i + 1);
        Text(p, column.adjusted(26, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texts[i],
             Font(12), pal::Ink);
    }
}

void Adapter(QPainter& p, QPointF centre) {
    QLinearGradient g(0, centre.y() - 17, 0, centre.y() + 17);
    g.setColorAt(0, QColor(88, 96, 110));
    g.setColorAt(1, QColor(44, 50, 60));
    p.setPen(QPen(QColor(26, 30, 36), 1));
    p.setBrush(g);
    // A 30 x 34 body centred on centre, with a faint top highlight and a green dot 8 units above
    // the middle.
    p.drawRoundedRect(QRectF(centre.x() - 15, centre.y() - 17, 30, 34), 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(centre.x() - 11, centre.y() - 15.5), QPointF(centre.x() + 11, centre.y() - 15.5));
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Green);
    p.drawEllipse(QPointF(centre.x(), centre.y() - 8), 1.8, 1.8);
}

// A cable as one smooth curve: start, two control points, end.
void Lead(QPainter& p, const std::array<QPointF, 4>& curve, const QColor& colour, qreal width) {
    QPainterPath path(curve[0]);
    path.cubicTo(curve[1], curve[2], curve[3]);
    Cable(p, path, colour, width);
}

// A tutorial sheet: heading, the diagram, three numbered steps along the bottom.
QImage TutorialSheet(QSize size, const QString& title, const QString& subtitle, QRectF stepsArea,
                     const QStringList& steps, const std::function<void(QPainter&)>& diagram) {
    QPainter p;
    // Only the top and height of stepsArea are used; its x and width are ignored.
    QImage image = Card(size.width(), size.height(), p);
    Heading(p, size.width(), title, subtitle);
    diagram(p);
    Steps(p, size.width(), stepsArea.top(), stepsArea.height(), steps);
    CardEdge(p, size.width(), size.height());
    return image;
}

// Short bold names under the parts of a small illustration: centre x and text.
void Names(QPainter& p, qreal top, const QList<QPair<qreal, QString>>& names) {
    // Each name is centred in an 80-unit box at its x.
    for (const auto& [centre, text] : names)
        Text(p, QRectF(centre - 40, top, 80, 14), Qt::AlignHCenter | Qt::AlignTop, text, Font(11, true),
             pal::Ink);
}

} // namespace

QImage Tutorial() {
    return TutorialSheet(
        QSize(516, 270), QStringLiteral("Connect your VNX-318RB"),
        QStringLiteral("Set up the device as shown before you continue."), QRectF(0, 212, 0, 52),
        {QStringLiteral("Connect the computer to the device with the Ethernet cable."),
         QStringLiteral("Plug the power adapter into the device and an outlet."),
         QStringLiteral("Wait until the Power LED stays lit.")},
        [](QPainter& p) {
            // Cables first, so the equipment covers their ends.
            Lead(p, {QPointF(140, 152), QPointF(168, 152), QPointF(176, 156), QPointF(210, 152)}, Ethernet,
                 4);
            Lead(p, {QPointF(326, 152), QPointF(380, 156), QPointF(449, 176), QPointF(449, 136)}, PowerLead,
                 3);
            Desktop(p, QRectF(18, 66, 132, 100));
            Router(p, QRectF(190, 74, 150, 100));
            Outlet(p, QRectF(420, 88, 58, 68));
            Adapter(p, QPointF(449, 122));
            Caption(p, 84, 180, 140, QStringLiteral("Computer"));
            Caption(p, 265, 180, 140, QStringLiteral("VNX-318RB"));
            Caption(p, 449, 180, 120, QStringLiteral("Wall outlet"));
            // Callout on the Power LED.
            p.setPen(QPen(pal::Sky, 1.6));
            p.setBrush(Qt::NoBrush);
            // This circle lands on Router's green LED. The 150 x 100 box fits the 120 x 80 design
            // at s = 1.25 with offset (190, 74), so LED (74, 51) maps to 190 + 92.5 = 282.5 and 74
            // + 63.75 = 137.75.
            p.drawEllipse(QPointF(282.5, 137.8), 7.5, 7.5);
            p.drawLine(QPointF(277, 132), QPointF(268, 114));
            // Each badge sits next to what its step refers to: the Ethernet cable, the power lead
            // and the LED callout.
            Badge(p, QPointF(172, 134), 1);
            Badge(p, QPointF(392, 144), 2);
            Badge(p, QPointF(264, 104), 3);
        });
}

QImage Tutorial2() {
    return TutorialSheet(
        QSize(553, 240), QStringLiteral("AP Client mode"),
        QStringLiteral("Bring wireless to a game console or other wired equipment."), QRectF(0, 194, 0, 42),
        {QStringLiteral("Place the device within range of your router."),
         QStringLiteral("Connect your equipment with the Ethernet cable."),
         QStringLiteral("Choose AP Client and pick your network.")},
        [](QPainter& p) {
            Lead(p, {QPointF(346, 148), QPointF(376, 150), QPointF(390, 152), QPointF(420, 146)}, Ethernet,
                 4);
            OtherRouter(p, QRectF(30, 82, 112, 76));
            // The two sets of waves face each other: angle 0 points right from the user's router,
            // and 180 points left from the device.
            Waves(p, QPointF(150, 116), 0, 10, 10, 3, pal::Sky, 2.6);
            Waves(p, QPointF(236, 116), 180, 10, 10, 3, pal::Sky, 2.6);
            Router(p, QRectF(236, 82, 114, 76));
            Television(p, QRectF(446, 58, 90, 62));
            Console(p, QRectF(402, 114, 122, 54));
            Caption(p, 86, 170, 160, QStringLiteral("Your wireless router"));
            Caption(p, 293, 170, 180, QStringLiteral("VNX-318RB (AP Client)"));
            Caption(p, 468, 170, 150, QStringLiteral("Wired equipment"));
        });
}

// The wireless mode page shows these two side by side in its group box.
QImage ModeAccessPoint() {
    QPainter p;
    QImage image = Card(240, 90, p);
    // The Ethernet lead is drawn first so the cloud and the router cover its ends.
    Lead(p, {QPointF(52, 46), QPointF(66, 48), QPointF(70, 52), QPointF(86, 52)}, Ethernet, 3);
    Cloud(p, QRectF(6, 18, 58, 36), QString());
    Router(p, QRectF(78, 14, 84, 56));
    Waves(p, QPointF(160, 40), 0, 6, 7, 3, pal::Sky, 2);
    Laptop(p, QRectF(176, 22, 50, 32));
    Phone(p, QRectF(218, 36, 14, 25));
    Names(p, 70,
          {{35, QStringLiteral("Internet")},
           {120, QStringLiteral("VNX-318RB")},
           {201, QStringLiteral("Wi-Fi clients")}});
    CardEdge(p, 240, 90);
    return image;
}

QImage ModeClient() {
    QPainter p;
    QImage image = Card(240, 90, p);
    // The lead goes first so the router and the console hide its ends.
    Lead(p, {QPointF(160, 52), QPointF(170, 54), QPointF(174, 56), QPointF(188, 54)}, Ethernet, 3);
    OtherRouter(p, QRectF(2, 16, 68, 50));
    Waves(p, QPointF(70, 38), 0, 5, 6, 2, pal::Sky, 2);
    Waves(p, QPointF(104, 38), 180, 5, 6, 2, pal::Sky, 2);
    Router(p, QRectF(100, 16, 68, 50));
    Console(p, QRectF(176, 28, 62, 38));
    Names(p, 70,
          {{36, QStringLiteral("Your router")},
           {134, QStringLiteral("VNX-318RB")},
           {206, QStringLiteral("Console")}});
    CardEdge(p, 240, 90);
    return image;
}

} // namespace art
