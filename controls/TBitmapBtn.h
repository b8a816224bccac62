#pragma once
// A picture button whose state pictures are equally wide frames of one bitmap strip, in the order normal,
// mouse over, pressed, disabled. A state without its frame shows the normal one. Its outline is the first
// frame's.
#include "controls/TShapedBtn.h"

class TBitmapBtn : public TShapedBtn {
    Q_OBJECT
public:
    enum Frame { FrameNormal = 0, FrameOver = 1, FrameDown = 2, FrameDisabled = 3 };

    explicit TBitmapBtn(QWidget* parent = nullptr);

    const QImage& Faces() const { return m_Faces; }
    void SetFaces(const QImage& strip);
    int NumFaces() const { return m_NumFaces; }
    void SetNumFaces(int count);

    // Frame `index` of the strip; null when the strip has no such frame.
    QImage FaceFrame(int index) const;
    // The frame a paint in `state` shows.
    int FrameFor(const CButtonState& state) const;

protected:
    QImage ShapeFace() const override { return FaceFrame(FrameNormal); }
    void DoDrawButtonFace(QPainter& painter, const CButtonState& state) override;
    void DoDrawButtonText(QPainter& painter, const CButtonState& state) override;

private:
    QImage m_Faces;
    int m_NumFaces = 2;
};
