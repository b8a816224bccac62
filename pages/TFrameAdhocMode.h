#pragma once
#include "app/FrameBase.h"

// The ad-hoc mode page.
class TFrameAdhocMode : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameAdhocMode(QWidget* parent);
};
