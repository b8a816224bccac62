#pragma once
// Keyboard use of a wizard page: Tab follows the page from top to bottom, a shown page puts the focus on its
// first entry (or on its default button), and Enter presses the page's default button on purpose: its Next,
// or the button that stands in Next's place (Login, Configure, Start, the last page's Exit).
#include <QObject>

class QAbstractButton;
class QWidget;

class CPageKeyboard : public QObject {
    Q_OBJECT
public:
    // Watches `page` (a TFrameBase) for its lifetime.
    explicit CPageKeyboard(QWidget* page);

    // The button Enter presses on `page`: the first of the default names that names a shown button of the
    // page itself (not of a page inside it); none when there is none.
    static QAbstractButton* DefaultButton(QWidget* page);
    // Where the focus goes when `page` is shown: into the outermost page it belongs to.
    static void FocusFirst(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PressDefault();
    void WindowActivated();

    QWidget* m_Page;
};
