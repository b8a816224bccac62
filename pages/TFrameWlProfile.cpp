#include "pages/TFrameWlProfile.h"

TFrameWlProfile::TFrameWlProfile(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}

bool TFrameWlProfile::ProfileNext() {
    return true;
}

bool TFrameWlProfile::ProfileBack() {
    return true;
}
