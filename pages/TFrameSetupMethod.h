#pragma once
#include "pages/FrameBase.h"

class QGroupBox;
class QLabel;
class QRadioButton;

// The IP-setting request of the two address pages, run as a device exchange: a lost setting reply earns one
// logout, new login and resend; the device takes its new address before the configuration read.
CDeviceRequest IPSettingRequest();

// The setup method page: the device's address now, and how it is to get one: by DHCP, applied at once, or
// a static address, which the IP page collects.
class TFrameSetupMethod : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameSetupMethod(QWidget* parent);

    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;

    void RBtnSetIPDHCPClick();
    void RBtnSetIPClick();
    void BtnNextClick();

    QGroupBox* GBoxSetupMethod;
    QLabel* LbCurrentIP;
    QLabel* LbIP;
    QLabel* LblIP;
    QLabel* LbMask;
    QLabel* LblMask;
    QLabel* LbGateway;
    QLabel* LblGateway;
    QRadioButton* RBtnSetIPDHCP;
    QLabel* LbDHCPInfo;
    // Static address chosen: the IP page follows.
    QRadioButton* RBtnSetIP;
    QLabel* LbSetIPInfo;
    QRadioButton* RBtnSetWireless;
    QRadioButton* RBtnWebUI;
    QRadioButton* RBtnSetAdvance;
    QLabel* LbClickNext;
    QAbstractButton* BtnExit;
    QAbstractButton* BtnBack;
    QAbstractButton* BtnNext;

private:
    void ApplyDHCP();
    void OpenWebUI();
};

// A gateway of 0 or 255.255.255.255 means none: shown as empty text.
QString GatewayText(uint32_t gateway);
