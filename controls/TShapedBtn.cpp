/*
 * Masks the button to the opaque part of the face image from ShapeFace, fixing its size to that
 * face while shaped, and tracks mouse-over for the painting of subclasses. Every shape setting
 * reshapes and then repaints through the parent's area, so the pixels outside the mask are redrawn
 * from what lies behind.
 */
#include "controls/TShapedBtn.h"

#include "controls/ButtonShape.h"

#include <QMouseEvent>
#include <QtDebug>

TShapedBtn::TShapedBtn(QWidget* parent) : TColorBtn(parent) {
    setMouseTracking(true);
}

void TShapedBtn::SetFocusRect(bool on) {
    m_FocusRect = on;
    DoRedrawButton();
}

void TShapedBtn::SetAutoShape(bool on) {
    m_AutoShape = on;
    Reshape();
}

void TShapedBtn::SetTransColor(const QColor& color) {
    m_TransColor = color;
    Reshape();
}

void TShapedBtn::SetTransTolerance(qint16 tolerance) {
    m_TransTolerance = tolerance;
    Reshape();
}

void TShapedBtn::Reshape() {
    DoShapeButton();
    DoRedrawButton();
}

void TShapedBtn::DoRedrawButton() {
    if (QWidget* parent = parentWidget())
        parent->update(geometry());
    else
        update();
}

bool TShapedBtn::DoShapeButton() {
    const QImage face = ShapeFace();
    m_ShapeError.clear();
    // Without auto shape or without a face, the size limits are lifted and the mask removed, and
    // this counts as success.
    if (!m_AutoShape || face.isNull()) {
        ReleaseSize();
        clearMask();
        return true;
    }
    FitSize(face.deviceIndependentSize().toSize());
    const CShapeResult shape = ShapeFromFace(face, m_TransColor, m_TransTolerance);
    // A failed shape is logged and kept in m_ShapeError, and the button stays rectangular at the
    // face's fixed size.
    if (!shape.Ok()) {
        m_ShapeError = shape.Error;
        qWarning("%s: %s", qPrintable(objectName()), qPrintable(shape.Error));
        clearMask();
        return false;
    }
    setMask(shape.Region);
    return true;
}

// While shaped, the face decides the size: any later resize is held to it.
void TShapedBtn::FitSize(const QSize& size) {
    setFixedSize(size);
    m_SizeFitted = true;
}

void TShapedBtn::ReleaseSize() {
    if (!m_SizeFitted)
        return;
    // Only limits that FitSize set are undone; sizes fixed elsewhere are left alone.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_SizeFitted = false;
}

void TShapedBtn::mouseMoveEvent(QMouseEvent* event) {
    TColorBtn::mouseMoveEvent(event);
    // The hover state changes only when the pointer crosses the edge, so moves within the button
    // do not repaint.
    const bool over = rect().contains(event->position().toPoint());
    if (over != m_MouseOver) {
        m_MouseOver = over;
        DoRedrawButton();
    }
}

// Qt reports every leave without being asked, so no leave request needs arming on the moves.
void TShapedBtn::leaveEvent(QEvent* event) {
    TColorBtn::leaveEvent(event);
    if (m_MouseOver) {
        m_MouseOver = false;
        DoRedrawButton();
    }
}
