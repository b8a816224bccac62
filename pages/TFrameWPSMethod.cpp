#include "pages/TFrameWPSMethod.h"

TFrameWPSMethod::TFrameWPSMethod(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
