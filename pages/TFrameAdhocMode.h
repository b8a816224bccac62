#pragma once
#include "pages/FrameBase.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The ad-hoc network page. Hosted, but no Next or Back leads here; it only shows its texts.
class TFrameAdhocMode : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameAdhocMode(QWidget* parent);

    QGroupBox* GBoxAdhocMode;
    QLabel* LbTitle;
    QLabel* LbSSID;
    QLineEdit* EdtSSID;
    QLabel* LbChannel;
    QComboBox* CmbChannel;
};
