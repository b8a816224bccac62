#pragma once
#include "pages/TFrameWlProfile.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The WPA pre-shared key of the new profile and its WPA mode; the cipher follows the mode.
class TFrameWlProfPSK : public TFrameWlProfPage {
    Q_OBJECT
public:
    explicit TFrameWlProfPSK(QWidget* parent);

    void InitPage() override;
    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;
    void Enter(TFrameBase* from, int back, LPARAM param) override;
    void BtnNextClick() override;
    void CmbWPAModeSelect();

    QGroupBox* GBoxPSK;
    QLabel* LbWPAMode;
    QComboBox* CmbWPAMode;
    QLabel* LbPassphrase;
    QLineEdit* EdtPassphrase;
    QLabel* LbCipher;
    QLabel* LbCipherValue;

private:
    int WPAModeCode() const;
};
