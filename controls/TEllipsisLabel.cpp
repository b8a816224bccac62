/*
 * Draws the label's text itself only while one of three elision flags is set, choosing a
 * shortening in a fixed priority: path, then word, then plain end. Text that already fits is drawn
 * whole, whichever flag is set.
 */
#include "controls/TEllipsisLabel.h"

#include <QPainter>
#include <QStyle>

namespace {
const QString kEllipsis = QStringLiteral("\u2026");

// Keeps the last path component whole and cuts the folders before it.
QString ElidePath(const QString& text, const QFontMetrics& metrics, int width) {
    // Either separator counts, whichever comes last. The tail keeps its separator, so
    // "C:\dir\file.txt" keeps "\file.txt".
    const qsizetype separator =
        std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
    if (separator < 0)
        return metrics.elidedText(text, Qt::ElideMiddle, width);
    const QString tail = text.mid(separator);
    const int room = width - metrics.horizontalAdvance(kEllipsis + tail);
    // When even the ellipsis and the tail do not fit, the tail itself is cut from its left.
    if (room < 0)
        return metrics.elidedText(tail, Qt::ElideLeft, width);
    QString head = text.left(separator);
    // The folders are cut one character at a time from their end until they fit the room left
    // before the ellipsis.
    while (!head.isEmpty() && metrics.horizontalAdvance(head) > room)
        head.chop(1);
    return head + kEllipsis + tail;
}

// Drops whole words from the end; a first word too long for the width is cut like any text.
QString ElideWord(const QString& text, const QFontMetrics& metrics, int width) {
    QString shown = text;
    for (;;) {
        const qsizetype space = shown.lastIndexOf(QLatin1Char(' '));
        // When no space is left, or only a leading one, the whole original text is cut at its end
        // instead.
        if (space <= 0)
            return metrics.elidedText(text, Qt::ElideRight, width);
        // Trimming keeps a run of spaces from leaving a space before the ellipsis.
        shown = shown.left(space).trimmed();
        if (!shown.isEmpty() && metrics.horizontalAdvance(shown + kEllipsis) <= width)
            return shown + kEllipsis;
    }
}
} // namespace

TEllipsisLabel::TEllipsisLabel(QWidget* parent) : QLabel(parent) {}

void TEllipsisLabel::SetFlag(bool& flag, bool on) {
    flag = on;
    update();
}

void TEllipsisLabel::SetEllipsisEnd(bool on) {
    SetFlag(m_EllipsisEnd, on);
}
void TEllipsisLabel::SetEllipsisWord(bool on) {
    SetFlag(m_EllipsisWord, on);
}
void TEllipsisLabel::SetEllipsisPath(bool on) {
    SetFlag(m_EllipsisPath, on);
}

QString TEllipsisLabel::ShownText(int width) const {
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(text()) <= width)
        return text();
    if (m_EllipsisPath)
        return ElidePath(text(), metrics, width);
    if (m_EllipsisWord)
        return ElideWord(text(), metrics, width);
    if (m_EllipsisEnd)
        return metrics.elidedText(text(), Qt::ElideRight, width);
    // With no flag set, the text is returned uncut even when it is too wide.
    return text();
}

void TEllipsisLabel::paintEvent(QPaintEvent* event) {
    if (!m_EllipsisEnd && !m_EllipsisWord && !m_EllipsisPath) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    // Drawn on one line with the label's alignment, palette and enabled state.
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          ShownText(area.width()), foregroundRole());
}
