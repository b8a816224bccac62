/*
 * Paints a flat push button in three steps (face, glyph and caption), each fed the one
 * CButtonState that PaintState builds at the start of paintEvent. The face is a filled rectangle
 * with a light and a dark edge, plus an outer window-frame border when the button is default or
 * focused. Property setters and font or enabled changes repaint through Redraw, which subclasses
 * may widen.
 */
#include "controls/TColorBtn.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;

// The glyph's opaque pixels in one colour: the embossed look of a disabled glyph.
QImage GlyphShape(const QImage& glyph, const QColor& color) {
    // Premultiplied alpha lets SourceIn keep each pixel's coverage while replacing its colour, so
    // the fill shows only where the glyph has alpha.
    QImage shape = glyph.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&shape);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shape.rect(), color);
    return shape;
}
} // namespace

TColorBtn::TColorBtn(QWidget* parent) : QPushButton(parent) {
    const QPalette& pal = palette();
    m_ColorLo = pal.color(QPalette::Dark);
    m_ColorHi = pal.color(QPalette::Light);
    m_Color = pal.color(QPalette::Button);
}

void TColorBtn::SetColorLo(const QColor& color) {
    m_ColorLo = color;
    Redraw();
}

void TColorBtn::SetColorHi(const QColor& color) {
    m_ColorHi = color;
    Redraw();
}

void TColorBtn::SetColor(const QColor& color) {
    m_Color = color;
    Redraw();
}

void TColorBtn::SetGlyphs(const QList<QImage>& glyphs) {
    m_Glyphs = glyphs;
    Redraw();
}

void TColorBtn::SetGlyphIndex(int index) {
    m_GlyphIndex = index;
    Redraw();
}

CButtonState TColorBtn::PaintState() const {
    // Brace order follows the struct: Pressed, Focused, Disabled.
    return {isDown(), hasFocus(), !isEnabled()};
}

bool TColorBtn::HasGlyph() const {
    // Negative indexes and indexes past the list both mean no glyph, so an empty list never draws
    // one.
    return m_GlyphIndex >= 0 && m_GlyphIndex < m_Glyphs.size();
}

int TColorBtn::GlyphWidth() const {
    return HasGlyph() ? qRound(m_Glyphs[m_GlyphIndex].deviceIndependentSize().width()) : 0;
}

void TColorBtn::DrawColorFace(QPainter& painter, const CButtonState& state) {
    CGdiRect r = CGdiRect::Of(rect());
    if (isDefault() || state.Focused) {
        FrameGdiRect(painter, r, WindowFrameColor());
        // The border takes the outer pixel ring, so the rest of the face is drawn one pixel inside
        // it.
        r = r.Inflated(-1);
    }
    // Pressed gives a sunken look: one dark ring and the fill, with no light edge.
    if (state.Pressed) {
        FrameGdiRect(painter, r, m_ColorLo);
        FillGdiRect(painter, r.Inflated(-1), m_Color);
        return;
    }
    FillGdiRect(painter, r, m_Color);
    Frame3D(painter, r, m_ColorHi, WindowFrameColor());
    // The dark colour also runs along the bottom and right, inside the frame that Frame3D draws.
    GdiPolyline(painter, m_ColorLo,
                {{1, r.Bottom - 1}, {r.Right - 1, r.Bottom - 1}, {r.Right - 1, r.Top - 1}});
}

void TColorBtn::DoDrawButtonFace(QPainter& painter, const CButtonState& state) {
    DrawColorFace(painter, state);
}

void TColorBtn::DoDrawButtonGlyph(QPainter& painter, const CButtonState& state) {
    if (!HasGlyph())
        return;
    const QImage& glyph = m_Glyphs[m_GlyphIndex];
    const QSize size = glyph.deviceIndependentSize().toSize();
    const int captionWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    // Glyph and caption are centred together with 2 pixels between them. On a 75-wide button with
    // a 16-wide glyph and a 40-wide caption, x = lround(17 / 2.0) = 9, since lround rounds halves
    // away from zero. The +2 in y puts the glyph one pixel below the centre.
    int x = static_cast<int>(std::lround((width() - captionWidth - size.width() - 2) / 2.0));
    int y = static_cast<int>(std::lround((height() - size.height() + 2) / 2.0));
    // The one-pixel shift down and right matches the shift that DoDrawButtonText gives the
    // caption.
    if (state.Pressed) {
        ++x;
        ++y;
    }
    if (state.Disabled) {
        // A light copy one pixel down and right, under a dark copy, gives the disabled glyph its
        // embossed look.
        painter.drawImage(x + 1, y + 1, GlyphShape(glyph, m_ColorHi));
        painter.drawImage(x, y, GlyphShape(glyph, m_ColorLo));
    } else {
        painter.drawImage(x, y, glyph);
    }
}

void TColorBtn::DrawCaption(QPainter& painter, QRect area, const CButtonState& state) {
    if (text().isEmpty())
        return;
    painter.setFont(font());
    if (state.Disabled) {
        painter.setPen(m_ColorHi);
        painter.drawText(area.translated(1, 1), kTextFlags, text());
        painter.setPen(m_ColorLo);
    } else {
        painter.setPen(palette().color(QPalette::ButtonText));
    }
    painter.drawText(area, kTextFlags, text());
    if (state.Focused)
        DrawFocusRect(painter, CGdiRect::Of(rect()).Inflated(-4));
}

void TColorBtn::DoDrawButtonText(QPainter& painter, const CButtonState& state) {
    QRect area = rect();
    if (HasGlyph())
        area.setLeft(area.left() + GlyphWidth() + 6);
    if (state.Pressed)
        area.translate(1, 1);
    DrawCaption(painter, area, state);
}

void TColorBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const CButtonState state = PaintState();
    DoDrawButtonFace(painter, state);
    DoDrawButtonGlyph(painter, state);
    DoDrawButtonText(painter, state);
}

bool TColorBtn::event(QEvent* event) {
    // The base handler runs first, so the style's polish has already set hover before it is
    // switched off here.
    const bool handled = QPushButton::event(event);
    // Styles turn on hover repaints for buttons; ours repaint on their own hover rules only.
    if (event->type() == QEvent::Polish)
        setAttribute(Qt::WA_Hover, false);
    return handled;
}

void TColorBtn::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // A font change moves the caption and the glyph, and an enabled change switches to the
    // embossed drawing, so both repaint.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        Redraw();
}
