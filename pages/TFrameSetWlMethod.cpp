#include "pages/TFrameSetWlMethod.h"

TFrameSetWlMethod::TFrameSetWlMethod(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
