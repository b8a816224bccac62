#pragma once
#include "app/FrameBase.h"

// The LAN IP settings page.
class TFrameDevIPCfg : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameDevIPCfg(QWidget* parent);
};
