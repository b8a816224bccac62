#pragma once
#include "app/FrameBase.h"

// The wireless configuration page.
class TFrameWlConfig : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWlConfig(QWidget* parent);
};
