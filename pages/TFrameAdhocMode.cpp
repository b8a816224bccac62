#include "pages/TFrameAdhocMode.h"

TFrameAdhocMode::TFrameAdhocMode(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
