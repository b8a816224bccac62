#pragma once
#include "app/FrameBase.h"

// The wireless profile page.
class TFrameWlProfile : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWlProfile(QWidget* parent);
    // The wizard's Next and Back while this page is shown: true when the step leaves the container.
    bool ProfileNext();
    bool ProfileBack();
};
