#pragma once
#include "app/FrameBase.h"

// The device password page.
class TFramePassword : public TFrameBase {
    Q_OBJECT
public:
    explicit TFramePassword(QWidget* parent);
};
