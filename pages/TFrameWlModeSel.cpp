#include "pages/TFrameWlModeSel.h"

TFrameWlModeSel::TFrameWlModeSel(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
