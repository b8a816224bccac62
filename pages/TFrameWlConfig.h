#pragma once
#include "pages/FrameBase.h"

class QGroupBox;
class QLabel;
class QRadioButton;

// The wireless network type page. Hosted, but no Next or Back leads here; it only shows its texts.
class TFrameWlConfig : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWlConfig(QWidget* parent);

    QGroupBox* GBoxWlConfig;
    QRadioButton* RBtnAdhoc;
    QLabel* LbAdhocInfo;
    QRadioButton* RBtnInfrastructure;
    QLabel* LbInfrastructureInfo;
};
