#pragma once
#include "app/FrameBase.h"

// The wireless setup method page.
class TFrameSetWlMethod : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameSetWlMethod(QWidget* parent);
};
