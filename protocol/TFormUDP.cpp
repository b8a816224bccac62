#include "protocol/TFormUDP.h"

TFormUDP* FormUDP = nullptr;

TFormUDP::TFormUDP(QWidget* parent) : QWidget(parent) {
    setObjectName("FormUDP");
}
