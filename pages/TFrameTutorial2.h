#pragma once
#include "app/FrameBase.h"

// The second tutorial sheet page.
class TFrameTutorial2 : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameTutorial2(QWidget* parent);
};
