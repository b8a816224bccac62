#pragma once
#include "pages/FrameBase.h"

class QGroupBox;
class QLabel;
class QRadioButton;

// The device mode page: access point or AP Client. Choosing the mode the device does not have yet switches
// the device before the wizard goes on.
class TFrameWlModeSel : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWlModeSel(QWidget* parent);

    void InitPage() override;
    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;
    void Enter(TFrameBase* from, int back, LPARAM param) override;
    void HandleMessage(CMessage& message) override;

    void BtnNextClick();
    void BtnBackClick();
    // Shows g_Var.DeviceMode on the radio buttons and logs it.
    void ShowDeviceMode();

    QGroupBox* GBoxWlModeSel;
    QRadioButton* RBtnAPMode;
    QLabel* LbAPModeInfo;
    TImage* Image1;
    QRadioButton* RBtnWirelessBridge;
    QLabel* LbWirelessBridgeInfo;
    TImage* Image2;
    QLabel* Label1;
    QAbstractButton* BtnBack;
    QAbstractButton* BtnExit;
    QAbstractButton* BtnNext;

private:
    void ChangeMode(int mode);
};
