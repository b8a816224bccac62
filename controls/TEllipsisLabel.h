#pragma once
// A label that shortens a text too long for it with an ellipsis: at its end, at a word boundary, or in the
// middle of a path (keeping the file name).
#include <QLabel>

class TEllipsisLabel : public QLabel {
    Q_OBJECT
public:
    explicit TEllipsisLabel(QWidget* parent = nullptr);

    bool EllipsisEnd() const { return m_EllipsisEnd; }
    void SetEllipsisEnd(bool on);
    bool EllipsisWord() const { return m_EllipsisWord; }
    void SetEllipsisWord(bool on);
    bool EllipsisPath() const { return m_EllipsisPath; }
    void SetEllipsisPath(bool on);

    // The text as drawn into `width` pixels with the current flags and font.
    QString ShownText(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetFlag(bool& flag, bool on);

    bool m_EllipsisEnd = false;
    bool m_EllipsisWord = false;
    bool m_EllipsisPath = false;
};
