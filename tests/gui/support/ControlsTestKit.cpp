#include "tests/gui/support/ControlsTestKit.h"

#include <QCoreApplication>

QImage SolidImage(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void SettleEvents() {
    // Paints can post further events (update requests); a few rounds drain them.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
