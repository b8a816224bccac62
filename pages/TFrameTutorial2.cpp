#include "pages/TFrameTutorial2.h"

TFrameTutorial2::TFrameTutorial2(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
