#include "pages/PageKeyboard.h"

#include "controls/KeyboardOrder.h"
#include "pages/FrameBase.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace {
// The forward button of a page, by the names pages give it; the last page has only Exit in that place.
const char* const kDefaultButtonNames[] = {"BtnNext", "BtnLogin", "BtnCfg", "BtnStart", "BtnExit"};

TFrameBase* PageOf(const QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto* page = qobject_cast<TFrameBase*>(w))
            return page;
    return nullptr;
}

QWidget* OutermostPage(QWidget* page) {
    while (TFrameBase* outer = PageOf(page))
        page = outer;
    return page;
}

bool IsEnter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}
} // namespace

CPageKeyboard::CPageKeyboard(QWidget* page) : QObject(page), m_Page(page) {
    page->installEventFilter(this);
    if (page->window() != page)
        page->window()->installEventFilter(this);
}

QAbstractButton* CPageKeyboard::DefaultButton(QWidget* page) {
    for (const char* name : kDefaultButtonNames)
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>(QLatin1String(name)))
            if (PageOf(button) == page && button->isVisibleTo(page))
                return button;
    return nullptr;
}

void CPageKeyboard::FocusFirst(QWidget* page) {
    QWidget* outer = OutermostPage(page);
    if (!outer->isVisible())
        return; // the outer page focuses once it is shown itself
    QWidget* target = FirstEntryControl(outer);
    if (!target) {
        QAbstractButton* button = DefaultButton(outer);
        target = button && button->isEnabled() ? button : nullptr;
    }
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

// Enter in an edit, a list or a check box reaches the page; a focused push button presses itself first.
bool CPageKeyboard::PressDefault() {
    QAbstractButton* button = DefaultButton(m_Page);
    if (!button)
        return false;
    if (button->isEnabled())
        button->click();
    return true;
}

// A page that was busy behind the progress window when it was shown (its controls disabled) gets the focus
// once its window is active again, if nothing shown has it.
void CPageKeyboard::WindowActivated() {
    const QWidget* focus = m_Page->window()->focusWidget();
    if (m_Page->isVisible() && !PageOf(m_Page) && (!focus || !focus->isVisible()))
        FocusFirst(m_Page);
}

bool CPageKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_Page) {
        if (event->type() == QEvent::WindowActivate)
            WindowActivated();
        return false;
    }
    if (event->type() == QEvent::Show) {
        OrderTabsByPlace(OutermostPage(m_Page));
        FocusFirst(m_Page);
    } else if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event))) {
        // Taken even when the default button is disabled: the dialog would otherwise press whichever
        // button it last took for its default.
        return PressDefault() || PageOf(m_Page) == nullptr;
    }
    return false;
}
