#pragma once
#include "app/FrameBase.h"
#include <QRadioButton>

// The setup method page.
class TFrameSetupMethod : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameSetupMethod(QWidget* parent);
    // Static address chosen: the IP page follows.
    QRadioButton* RBtnSetIP;
};
