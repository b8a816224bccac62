#include "pages/TFrameTutorial.h"

TFrameTutorial::TFrameTutorial(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
