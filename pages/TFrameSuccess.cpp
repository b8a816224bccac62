#include "pages/TFrameSuccess.h"

TFrameSuccess::TFrameSuccess(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
