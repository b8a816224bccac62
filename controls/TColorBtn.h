#pragma once
// A flat owner-drawn push button with two frame colours and an optional glyph. Its drawing is split in three
// overridable steps (face, glyph, text), which the picture buttons replace in part.
#include "controls/GdiPaint.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPushButton>

// What one paint draws.
struct CButtonState {
    bool Pressed = false;
    bool Focused = false;
    bool Disabled = false;
};

class TColorBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TColorBtn(QWidget* parent = nullptr);

    QColor ColorLo() const { return m_ColorLo; }
    void SetColorLo(const QColor& color);
    QColor ColorHi() const { return m_ColorHi; }
    void SetColorHi(const QColor& color);
    QColor Color() const { return m_Color; }
    void SetColor(const QColor& color);
    // The button keeps its own copy of the glyph list; an empty list means no glyphs.
    const QList<QImage>& Glyphs() const { return m_Glyphs; }
    void SetGlyphs(const QList<QImage>& glyphs);
    // Negative: no glyph.
    int GlyphIndex() const { return m_GlyphIndex; }
    void SetGlyphIndex(int index);

    CButtonState PaintState() const;

protected:
    virtual void DoDrawButtonFace(QPainter& painter, const CButtonState& state);
    virtual void DoDrawButtonGlyph(QPainter& painter, const CButtonState& state);
    virtual void DoDrawButtonText(QPainter& painter, const CButtonState& state);
    // Repaints after a property change; picture buttons repaint what lies under them too.
    virtual void Redraw() { update(); }

    // The plain face, usable by subclasses as their fallback.
    void DrawColorFace(QPainter& painter, const CButtonState& state);
    // The caption centred in `area`, embossed when disabled, with the focus rectangle when focused.
    void DrawCaption(QPainter& painter, QRect area, const CButtonState& state);
    // Room the caption leaves for a glyph.
    int GlyphWidth() const;
    bool HasGlyph() const;

    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor m_ColorLo;
    QColor m_ColorHi;
    QColor m_Color;
    QList<QImage> m_Glyphs;
    int m_GlyphIndex = 0;
};
