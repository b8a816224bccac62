/*
 * Cuts a bitmap strip into equal frames and paints the frame that matches the button's state,
 * falling back to the plain coloured face when no such frame exists. Changing the strip or the
 * frame count reshapes the button, because its outline comes from the normal frame.
 */
#include "controls/TBitmapBtn.h"

#include <QPainter>

TBitmapBtn::TBitmapBtn(QWidget* parent) : TShapedBtn(parent) {}

void TBitmapBtn::SetFaces(const QImage& strip) {
    m_Faces = strip;
    Reshape();
}

void TBitmapBtn::SetNumFaces(int count) {
    m_NumFaces = count < 1 ? 1 : count;
    Reshape();
}

QImage TBitmapBtn::FaceFrame(int index) const {
    // Integer division drops leftover columns: a 130-pixel strip of 4 frames gives 32-pixel
    // frames, and its last 2 columns are never shown. A strip narrower than the frame count gives
    // width 0 and so no frame.
    const int frameWidth = m_Faces.width() / m_NumFaces;
    if (m_Faces.isNull() || frameWidth == 0 || index < 0 || index >= m_NumFaces)
        return {};
    return m_Faces.copy(index * frameWidth, 0, frameWidth, m_Faces.height());
}

int TBitmapBtn::FrameFor(const CButtonState& state) const {
    int frame = FrameNormal;
    if (state.Disabled)
        frame = FrameDisabled;
    else if (state.Pressed)
        frame = FrameDown;
    else if (MouseOver())
        frame = FrameOver;
    // Disabled wins over pressed, and pressed over hover. A strip of 2 frames has no pressed
    // frame, so a pressed paint shows frame 0.
    return frame < m_NumFaces ? frame : FrameNormal;
}

void TBitmapBtn::DoDrawButtonFace(QPainter& painter, const CButtonState& state) {
    const QImage picture = FaceFrame(FrameFor(state));
    if (picture.isNull())
        DrawColorFace(painter, state);
    else
        painter.drawImage(rect(), picture);
}

void TBitmapBtn::DoDrawButtonText(QPainter& painter, const CButtonState& state) {
    CButtonState plain = state;
    // The focus rectangle is drawn only while FocusRect() allows it.
    plain.Focused = state.Focused && FocusRect();
    TShapedBtn::DoDrawButtonText(painter, plain);
}
