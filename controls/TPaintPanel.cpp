#include "controls/TPaintPanel.h"

#include "controls/GdiPaint.h"

#include <QPainter>

TPaintPanel::TPaintPanel(QWidget* parent) : QFrame(parent) {}

void TPaintPanel::SetCaption(const QString& caption) {
    m_Caption = caption;
    update();
}

void TPaintPanel::paintEvent(QPaintEvent*) {
    if (OnPaint) {
        OnPaint(this);
        return;
    }
    // A raised panel: face colour, light upper-left edge, dark lower-right edge, caption in the middle.
    QPainter painter(this);
    CGdiRect r = CGdiRect::Of(rect());
    FillGdiRect(painter, r, palette().color(QPalette::Button));
    Frame3D(painter, r, palette().color(QPalette::Light), palette().color(QPalette::Dark));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(r.ToQRect(), Qt::AlignCenter | Qt::TextSingleLine, m_Caption);
}
