#pragma once
#include "app/FrameBase.h"

// The welcome page.
class TFrameWelcome : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWelcome(QWidget* parent);
};
