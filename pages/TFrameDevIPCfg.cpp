#include "pages/TFrameDevIPCfg.h"

TFrameDevIPCfg::TFrameDevIPCfg(QWidget* parent) : TFrameBase(parent) {
    AddNavigationButtons();
}
