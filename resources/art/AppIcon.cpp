#include "art.h"

#include <QDir>

namespace art {

namespace {

// The tile every size shares: a rounded square in the brand's blues, lit from the top.
void Tile(QPainter& p, qreal size) {
    const qreal inset = size / 16.0, radius = size * 0.2;
    const QRectF tile(inset, inset, size - 2 * inset, size - 2 * inset);
    QLinearGradient fill(0, tile.top(), 0, tile.bottom());
    fill.setColorAt(0, pal::Sky);
    fill.setColorAt(0.55, pal::Blue);
    fill.setColorAt(1, pal::Navy);
    p.setPen(size >= 32 ? QPen(pal::Navy, size / 64.0) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(tile, radius, radius);
}

// Small sizes: the radio sign alone, the only thing that stays legible at 16 to 24 pixels.
void RadioSign(QPainter& p, qreal size) {
    const QPointF centre(size / 2, size * 0.74);
    Waves(p, centre, 90, size * 0.2, size * 0.17, 3, Qt::white, qMax(1.5, size / 11.0));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, size / 14.0 + 0.5, size / 14.0 + 0.5);
}

// Larger sizes: our device sending, as the wizard's own pictures show it.
void DeviceSending(QPainter& p, qreal size) {
    Router(p, QRectF(size * 0.14, size * 0.42, size * 0.72, size * 0.46));
    Waves(p, QPointF(size / 2, size * 0.5), 90, size * 0.12, size * 0.1, 3, Qt::white, size / 24.0);
}

} // namespace

QImage AppIcon(int size) {
    QImage image = NewLayer(size, size);
    QPainter p;
    Begin(p, image);
    Tile(p, size);
    if (size >= 48)
        DeviceSending(p, size);
    else
        RadioSign(p, size);
    p.end();
    return image;
}

bool WriteAppIcons(const QString& folder) {
    // The sizes desktops look up in the hicolor theme; the largest also serves software centres.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(dir) || !AppIcon(size).save(dir + QStringLiteral("/apwizard.png"), "PNG"))
            return false;
    }
    return true;
}

} // namespace art
