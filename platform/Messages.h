#pragma once
// Window messages between the launcher, the wizard, its pages and the protocol engine. A message is a QEvent
// whose type is the message number; it carries wParam and lParam like its Windows original.
#include <QEvent>
#include <QObject>
#include <QtGlobal>

using WPARAM = quintptr;
using LPARAM = qintptr;

enum : int {
    UM_WIZARD = 0x8064,
    UM_UDP_READ = 0x8065,
    UM_UDP_REPLY = 0x8066,
    UM_UDP_TIMEOUT = 0x8067,
    UM_UDP_EVENT = 0x8068,
};

enum : int { WIZ_EXIT = 1, WIZ_NEXT = 2, WIZ_BACK = 3 };

class CMessage : public QEvent {
public:
    CMessage(int msg, WPARAM wParam, LPARAM lParam)
        : QEvent(static_cast<QEvent::Type>(msg)), Msg(msg), WParam(wParam), LParam(lParam) {}

    const int Msg;
    const WPARAM WParam;
    const LPARAM LParam;
};

// The message carried by a QEvent, or nullptr when the event is not one of ours.
CMessage* AsMessage(QEvent* event);

// Queued: handled after the current handler returns, in posting order.
void PostMessage(QObject* target, int msg, WPARAM wParam, LPARAM lParam);
// Synchronous: handled before this returns. Returns whether the receiver accepted it.
bool SendMessage(QObject* target, int msg, WPARAM wParam, LPARAM lParam);

// The application's main window (the launcher) receives every posted wizard and engine message.
void SetMainWindow(QObject* window);
QObject* MainWindow();
void PostToMainWindow(int msg, WPARAM wParam, LPARAM lParam);
