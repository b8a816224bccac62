/*
 * Delivers the program's numbered messages as Qt events, queued by PostMessage or at once by
 * SendMessage, and keeps a guarded pointer to the main window that PostToMainWindow targets.
 */
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// QPointer becomes null when the window is destroyed, and PostMessage ignores a null target.
QPointer<QObject> g_MainWindow;
}

CMessage* AsMessage(QEvent* event) {
    const int type = event->type();
    // The range check rejects foreign events before the dynamic_cast.
    if (type < UM_WIZARD || type > UM_UDP_EVENT)
        return nullptr;
    return dynamic_cast<CMessage*>(event);
}

void PostMessage(QObject* target, int msg, WPARAM wParam, LPARAM lParam) {
    if (target)
        QCoreApplication::postEvent(target, new CMessage(msg, wParam, lParam));
}

bool SendMessage(QObject* target, int msg, WPARAM wParam, LPARAM lParam) {
    if (!target)
        return false;
    CMessage message(msg, wParam, lParam);
    return QCoreApplication::sendEvent(target, &message);
}

void SetMainWindow(QObject* window) {
    g_MainWindow = window;
}

QObject* MainWindow() {
    return g_MainWindow.data();
}

void PostToMainWindow(int msg, WPARAM wParam, LPARAM lParam) {
    PostMessage(g_MainWindow.data(), msg, wParam, lParam);
}
