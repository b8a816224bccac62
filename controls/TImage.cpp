#include "controls/TImage.h"

#include "controls/Accessible.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

TImage::TImage(QWidget* parent) : QWidget(parent) {
    InstallAccessibleControls();
}

void TImage::SetPicture(const QImage& picture) {
    m_Picture = picture;
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (m_Picture.isNull())
        return;
    QPainter painter(this);
    // A picture with more or fewer pixels than the screen gives it (a 2x picture at 150 %, a replacement at
    // 200 %) is scaled smoothly, not by repeating or dropping pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          m_Picture.devicePixelRatio() != devicePixelRatioF());
    painter.drawImage(0, 0, m_Picture);
}

CWindowDragger::CWindowDragger(QWidget* handle) : QObject(handle) {
    handle->installEventFilter(this);
}

bool CWindowDragger::eventFilter(QObject* watched, QEvent* event) {
    auto* handle = static_cast<QWidget*>(watched);
    QWidget* window = handle->window();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_Dragging = mouse->button() == Qt::LeftButton;
        m_Offset = mouse->globalPosition().toPoint() - window->frameGeometry().topLeft();
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_Dragging || !(mouse->buttons() & Qt::LeftButton))
            break;
        // The window system moves the window as if its title bar had been grabbed: the only way on Wayland,
        // where a client cannot place its own window. Platforms without it (offscreen) move it here.
        if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove())
            m_Dragging = false;
        else
            window->move(mouse->globalPosition().toPoint() - m_Offset);
        break;
    }
    case QEvent::MouseButtonRelease:
        m_Dragging = false;
        break;
    default:
        break;
    }
    return false;
}

void CenterOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}
