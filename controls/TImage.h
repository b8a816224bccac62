#pragma once
// A picture at its natural size, drawn from the top-left corner, like a form's image component.
#include <QImage>
#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_Picture; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_Picture;
};

// Lets a borderless window be dragged by one of its controls (its background picture).
class CWindowDragger : public QObject {
    Q_OBJECT
public:
    explicit CWindowDragger(QWidget* handle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint m_Offset;
    bool m_Dragging = false;
};

// Centres a window on the screen it would appear on (borderless windows get no placement from the desktop).
void CenterOnScreen(QWidget* window);
