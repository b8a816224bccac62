#include "pages/TFrameDevList.h"

TFrameDevList::TFrameDevList(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
