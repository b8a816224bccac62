/*
 * Stateless helpers for the pages: text formatting and checks, and small widget chores that must
 * cope with widgets not yet shown.
 */
#include "core/Utils.h"

#include "platform/TimerFactory.h"

#include <QComboBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

QString MacToStr(const uint8_t* mac) {
    // Reads exactly six bytes from mac; %02X pads each one to two upper-case digits, so 0x0a
    // prints as "0A".
    return QString::asprintf("%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

bool SelectComboByValue(QComboBox* combo, int value) {
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        // Items whose data does not convert to a number (ok false) are skipped, so they never
        // match a value of 0.
        const int code = combo->itemData(i).toInt(&ok);
        if (ok && code == value) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool IsHexString(const QString& text) {
    for (QChar c : text)
        if (!QStringLiteral("0123456789ABCDEFabcdef").contains(c))
            return false;
    return true;
}

void FocusIfPossible(QWidget* edit) {
    if (!edit || !edit->window()->isVisible())
        return;
    if (edit->isVisible() && edit->isEnabled() && edit->focusPolicy() != Qt::NoFocus)
        edit->setFocus();
}

int HeaderHeight(const QTreeView* list) {
    const QHeaderView* header = list->header();
    if (header->isHidden())
        return 0;
    // Until the list is shown the header has not been laid out yet; it will get its size hint.
    if (!list->isVisible())
        return std::max(header->minimumHeight(), header->sizeHint().height());
    return header->height();
}

bool WaitWithMessages(unsigned ms) {
    if (ms == 0)
        return true;
    // Clamped to INT_MAX before the timer factory scales it, since QTimer takes an int.
    const int interval = CTimerFactory::Interval(static_cast<int>(std::min<unsigned>(ms, INT_MAX)));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(interval);
    // Runs events until the single-shot timer's timeout quits this local loop, so a nested wait
    // gets its own loop and timer.
    loop.exec();
    return true;
}
