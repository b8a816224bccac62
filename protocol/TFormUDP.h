#pragma once
// The protocol engine: the one object through which the wizard talks to devices. A hidden window, so that
// socket readiness and timers reach it as messages.
#include <QWidget>

class TFormUDP : public QWidget {
    Q_OBJECT
public:
    explicit TFormUDP(QWidget* parent = nullptr);
};

extern TFormUDP* FormUDP;
