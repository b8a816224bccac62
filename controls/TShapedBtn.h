#pragma once
// The common part of the picture buttons: a window that can take the outline of its picture (pixels of the
// transparent colour cut away, so the page shows through), and the mouse-over state that picks the hover
// face.
#include "controls/TColorBtn.h"

#include <QString>

class TShapedBtn : public TColorBtn {
    Q_OBJECT
public:
    explicit TShapedBtn(QWidget* parent = nullptr);

    bool FocusRect() const { return m_FocusRect; }
    virtual void SetFocusRect(bool on);
    bool AutoShape() const { return m_AutoShape; }
    virtual void SetAutoShape(bool on);
    QColor TransColor() const { return m_TransColor; }
    void SetTransColor(const QColor& color);
    qint16 TransTolerance() const { return m_TransTolerance; }
    void SetTransTolerance(qint16 tolerance);

    bool MouseOver() const { return m_MouseOver; }
    // Why the last shaping failed; empty when the button has its shape or needs none.
    const QString& ShapeError() const { return m_ShapeError; }

    // Repaints the parent under the button too, so the cut-away parts show the parent's current background.
    void DoRedrawButton();
    // Takes the outline of the shape face when AutoShape is set, else removes any outline. False when the
    // face cannot be shaped (ShapeError says why); the button then keeps its full rectangle.
    bool DoShapeButton();

protected:
    // The picture whose size and outline the button takes.
    virtual QImage ShapeFace() const = 0;
    void Redraw() override { DoRedrawButton(); }
    // Reshape and repaint: what a change of the face or of the shaping settings needs.
    void Reshape();

    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    bool m_FocusRect = true;
    bool m_AutoShape = false;

private:
    void FitSize(const QSize& size);
    void ReleaseSize();

    QColor m_TransColor{255, 0, 255};
    qint16 m_TransTolerance = 0;
    bool m_MouseOver = false;
    bool m_SizeFitted = false;
    QString m_ShapeError;
};
