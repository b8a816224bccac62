#pragma once
// The wizard's button: drawn from one picture per state (normal, mouse over, pressed, disabled), usually
// shaped after its normal picture. Without pictures it draws as a TColorBtn.
#include "controls/TShapedBtn.h"

class TTrifaceBtn : public TShapedBtn {
    Q_OBJECT
public:
    explicit TTrifaceBtn(QWidget* parent = nullptr);

    // The pictures are copied. An empty Face turns AutoShape off.
    const QImage& Face() const { return m_Face; }
    void SetFace(const QImage& picture);
    const QImage& FaceOver() const { return m_FaceOver; }
    void SetFaceOver(const QImage& picture);
    const QImage& FaceDown() const { return m_FaceDown; }
    void SetFaceDown(const QImage& picture);
    const QImage& FaceDisable() const { return m_FaceDisable; }
    void SetFaceDisable(const QImage& picture);
    bool ShiftOnOver() const { return m_ShiftOnOver; }
    void SetShiftOnOver(bool on);

    // AutoShape and FocusRect exclude each other; AutoShape needs a Face.
    void SetFocusRect(bool on) override;
    void SetAutoShape(bool on) override;

    // The picture a paint in `state` shows, and whether it is drawn shifted; null: drawn as a TColorBtn.
    QImage ChosenFace(const CButtonState& state, bool* shifted = nullptr) const;

protected:
    QImage ShapeFace() const override { return m_Face; }
    void DoDrawButtonFace(QPainter& painter, const CButtonState& state) override;
    void DoDrawButtonText(QPainter& painter, const CButtonState& state) override;
    // The hover picture one pixel up and left, without letting the key colour into the outline.
    void DrawShiftFace(QPainter& painter, const QImage& picture);
    QImage ShownFace(const QImage& picture) const;

private:
    bool ShowsShiftedHover(const CButtonState& state) const;
    bool ShowsOver(const CButtonState& state) const;
    void DrawFocusMarks(QPainter& painter) const;

    QImage m_Face;
    QImage m_FaceOver;
    QImage m_FaceDown;
    QImage m_FaceDisable;
    bool m_ShiftOnOver = false;
};
