#include "pages/TFrameSiteSurvey.h"

TFrameSiteSurvey::TFrameSiteSurvey(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
