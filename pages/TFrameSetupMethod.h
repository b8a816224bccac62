#pragma once
#include "pages/FrameBase.h"

class QGroupBox;
class QLabel;
class QRadioButton;

// The IP-setting exchange of the two address pages, run behind the progress window: the setting, a pause
// while the device takes its new address, then the configuration read. A lost setting reply earns one
// logout, new login and resend; the one new login of an attempt may also be spent on a logged-out engine.
class CIPSettingExchange {
public:
    void Begin() { m_Relogin = true; }
    // The progress window's start step; false when the attempt has failed.
    bool Start();
    // Follows the engine: 0 while the exchange goes on, 1 succeeded, 2 failed.
    int Handle(const CMessage& message);

private:
    bool m_Relogin = false;
};

// The setup method page: the device's address now, and how it is to get one: by DHCP, applied at once, or
// a static address, which the IP page collects.
class TFrameSetupMethod : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameSetupMethod(QWidget* parent);

    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;
    void HandleMessage(CMessage& message) override;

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

    CIPSettingExchange m_Exchange;
};

// A gateway of 0 or 255.255.255.255 means none: shown as empty text.
QString GatewayText(uint32_t gateway);
