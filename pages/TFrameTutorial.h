#pragma once
#include "app/FrameBase.h"

// The first tutorial sheet page.
class TFrameTutorial : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameTutorial(QWidget* parent);
};
