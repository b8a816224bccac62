#pragma once
#include "app/FrameBase.h"

// The device list page.
class TFrameDevList : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameDevList(QWidget* parent);
};
