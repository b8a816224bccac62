#pragma once
#include "app/FrameBase.h"

// The licence agreement page.
class TFrameLicense : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameLicense(QWidget* parent);
};
