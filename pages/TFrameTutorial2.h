#pragma once
#include "pages/TFrameTutorial.h"

// The second tutorial sheet page.
class TFrameTutorial2 : public TFrameTutorialSheet {
    Q_OBJECT
public:
    explicit TFrameTutorial2(QWidget* parent);

    TImage* ImgTutorial2;
};
