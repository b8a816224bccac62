#pragma once
#include "pages/TFrameWlProfile.h"

class QComboBox;
class QGroupBox;
class QLabel;

// The wireless mode of the new profile: b/g/n mixed, b/g mixed or n only, whatever the device reported.
class TFrameWlProfWlMode : public TFrameWlProfPage {
    Q_OBJECT
public:
    explicit TFrameWlProfWlMode(QWidget* parent);

    void InitPage() override;
    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;
    void BtnNextClick() override;

    QGroupBox* GBoxWirelessMode;
    QLabel* LbMode;
    QComboBox* CmbMode;
};
