#include "pages/TFormWPSSurvey.h"

TFormWPSSurvey* FormWPSSurvey = nullptr;

TFormWPSSurvey::TFormWPSSurvey(QWidget* parent) : QDialog(parent) {
    setObjectName("FormWPSSurvey");
}
