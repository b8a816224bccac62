#include "pages/TFrameSetupMethod.h"

TFrameSetupMethod::TFrameSetupMethod(QWidget* parent) : TFrameBase(parent) {
    RBtnSetIP = Own(new QRadioButton(this), "RBtnSetIP", QRect(36, 60, 300, 20), "Static IP address");
    AddNavigationButtons();
}
