#pragma once
// A panel whose owner may take over its painting.
#include <QFrame>
#include <functional>

class TPaintPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
public:
    explicit TPaintPanel(QWidget* parent = nullptr);

    QString Caption() const { return m_Caption; }
    void SetCaption(const QString& caption);

    // When set, replaces the panel's own painting; it may open a QPainter on the panel.
    std::function<void(TPaintPanel*)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_Caption;
};
