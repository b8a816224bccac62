#pragma once
#include "app/FrameBase.h"

// The device mode page.
class TFrameWlModeSel : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWlModeSel(QWidget* parent);
};
