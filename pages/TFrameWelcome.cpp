#include "pages/TFrameWelcome.h"

TFrameWelcome::TFrameWelcome(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
