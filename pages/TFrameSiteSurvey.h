#pragma once
#include "app/FrameBase.h"

// The site survey page.
class TFrameSiteSurvey : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameSiteSurvey(QWidget* parent);
};
