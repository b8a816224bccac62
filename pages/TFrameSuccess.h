#pragma once
#include "app/FrameBase.h"

// The success page.
class TFrameSuccess : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameSuccess(QWidget* parent);
};
