#pragma once
#include "pages/FrameBase.h"

class QGroupBox;
class QLabel;

// The success page, the wizard's last. Its Next is hidden in the design; the settings file may show it.
class TFrameSuccess : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameSuccess(QWidget* parent);

    QGroupBox* GBoxSuccess;
    QLabel* LbSuccess1;
    QLabel* LbSuccess2;
};
