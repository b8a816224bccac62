#include "pages/TFramePassword.h"

TFramePassword::TFramePassword(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
