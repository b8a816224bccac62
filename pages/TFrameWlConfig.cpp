#include "pages/TFrameWlConfig.h"

TFrameWlConfig::TFrameWlConfig(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
