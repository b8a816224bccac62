#include "pages/TFrameLicense.h"

TFrameLicense::TFrameLicense(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
