#include "controls/TTrifaceBtn.h"

#include "controls/ButtonShape.h"

#include <QPainter>

TTrifaceBtn::TTrifaceBtn(QWidget* parent) : TShapedBtn(parent) {}

void TTrifaceBtn::SetFace(const QImage& picture) {
    m_Face = picture;
    if (m_Face.isNull())
        m_AutoShape = false;
    Reshape();
}

void TTrifaceBtn::SetFaceOver(const QImage& picture) {
    m_FaceOver = picture;
    DoRedrawButton();
}

void TTrifaceBtn::SetFaceDown(const QImage& picture) {
    m_FaceDown = picture;
    DoRedrawButton();
}

void TTrifaceBtn::SetFaceDisable(const QImage& picture) {
    m_FaceDisable = picture;
    DoRedrawButton();
}

void TTrifaceBtn::SetShiftOnOver(bool on) {
    m_ShiftOnOver = on;
    DoRedrawButton();
}

void TTrifaceBtn::SetFocusRect(bool on) {
    m_FocusRect = on;
    if (on && m_AutoShape)
        TShapedBtn::SetAutoShape(false);
    else
        DoRedrawButton();
}

void TTrifaceBtn::SetAutoShape(bool on) {
    on = on && !m_Face.isNull();
    if (on)
        m_FocusRect = false;
    TShapedBtn::SetAutoShape(on);
}

bool TTrifaceBtn::ShowsShiftedHover(const CButtonState& state) const {
    return m_ShiftOnOver && ShowsOver(state) && !state.Disabled && !state.Pressed;
}

// A shaped picture has no room for focus marks, so keyboard focus shows as the hover picture: without it a
// user working by keyboard could not tell which button Space presses.
bool TTrifaceBtn::ShowsOver(const CButtonState& state) const {
    return MouseOver() || (state.Focused && !FocusRect());
}

QImage TTrifaceBtn::ChosenFace(const CButtonState& state, bool* shifted) const {
    QImage picture;
    bool shift = false;
    if (state.Disabled)
        picture = m_FaceDisable;
    else if (state.Pressed)
        picture = m_FaceDown;
    else if (ShowsOver(state) && m_ShiftOnOver) {
        picture = m_FaceOver.isNull() ? m_Face : m_FaceOver;
        shift = true;
    } else if (ShowsOver(state))
        picture = m_FaceOver;
    else
        picture = m_Face;
    if (picture.isNull())
        picture = m_Face;
    if (shifted)
        *shifted = shift && !picture.isNull();
    return picture;
}

// The outline of a face with more pixels than the screen takes in every screen pixel the face touches, so
// the face's own key-coloured edge pixels must not be drawn.
QImage TTrifaceBtn::ShownFace(const QImage& picture) const {
    if (AutoShape() && picture.devicePixelRatio() > 1)
        return KeyOut(picture, TransColor(), TransTolerance());
    return picture;
}

void TTrifaceBtn::DrawShiftFace(QPainter& painter, const QImage& picture) {
    // The unshifted picture fills the strip the shift uncovers at the right and bottom.
    painter.drawImage(rect(), ShownFace(picture));
    // Within the outline: the key-coloured border of the shifted picture must not cover the face.
    const QImage raised = AutoShape() ? KeyOut(picture, TransColor(), TransTolerance()) : picture;
    painter.drawImage(rect().translated(-1, -1), raised);
}

void TTrifaceBtn::DrawFocusMarks(QPainter& painter) const {
    const QColor c = WindowFrameColor();
    const int l = 0, t = 0, r = width(), b = height();
    GdiPolyline(painter, c, {{l, t + 6}, {l, t}, {l + 6, t}});
    GdiPolyline(painter, c, {{r - 7, t}, {r - 1, t}, {r - 1, t + 6}});
    GdiPolyline(painter, c, {{l, b - 7}, {l, b - 1}, {l + 6, b - 1}});
    GdiPolyline(painter, c, {{r - 7, b - 1}, {r - 1, b - 1}, {r - 1, b - 7}});
}

void TTrifaceBtn::DoDrawButtonFace(QPainter& painter, const CButtonState& state) {
    bool shifted = false;
    const QImage picture = ChosenFace(state, &shifted);
    if (picture.isNull()) {
        DrawColorFace(painter, state);
        return;
    }
    if (shifted)
        DrawShiftFace(painter, picture);
    else
        painter.drawImage(rect(), ShownFace(picture));
    if (FocusRect() && state.Focused)
        DrawFocusMarks(painter);
}

void TTrifaceBtn::DoDrawButtonText(QPainter& painter, const CButtonState& state) {
    if (!ShowsShiftedHover(state)) {
        CButtonState plain = state;
        // A picture shows focus by its marks, never by the dotted rectangle.
        plain.Focused = state.Focused && m_Face.isNull();
        TShapedBtn::DoDrawButtonText(painter, plain);
        return;
    }
    QRect area = rect();
    if (HasGlyph())
        area.setLeft(area.left() + GlyphWidth() + 6);
    DrawCaption(painter, area.translated(-1, -1), state);
}
