#pragma once
#include "app/FrameBase.h"

// The WPS page.
class TFrameWPSMethod : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWPSMethod(QWidget* parent);
};
