#pragma once
#include "core/Validation.h"
#include "pages/FrameBase.h"
#include "pages/TFrameSetupMethod.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class TFrameIPEditRect;

// The IP configuration page: a static address, mask and gateway for the device, checked, and sent only
// when they differ from what the device has now.
class TFrameDevIPCfg : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameDevIPCfg(QWidget* parent);

    bool CanEnter(TFrameBase* from, int back, LPARAM param) override;

    void RBtnDHCPClick();
    void IPEditMaskEnter();
    void BtnNextClick();

    QGroupBox* GBoxCfg;
    QLabel* LbCfgInfo;
    QRadioButton* RBtnDHCP;
    QRadioButton* RBtnStatic;
    QLabel* LbIP;
    TFrameIPEditRect* IPEditIP;
    QLabel* LbMask;
    TFrameIPEditRect* IPEditMask;
    QLabel* LbGateway;
    TFrameIPEditRect* IPEditGateway;
    QLabel* LbDNS1;
    TFrameIPEditRect* IPEditDNS1;
    QLabel* LbDNS2;
    TFrameIPEditRect* IPEditDNS2;
    QLabel* LbStaticIPInfo;
    QLabel* LbClickNext;
    QAbstractButton* BtnExit;
    QAbstractButton* BtnBack;
    QAbstractButton* BtnNext;

private:
    QLabel* AddAddressRow(const char* labelName, const QString& caption, TFrameIPEditRect*& edit,
                          const char* editName, QPoint at);
    void FillFromNewIP();
    // Takes the entries into g_Var.NewIP once they pass the checks.
    bool TakeEntries();
};

// The four boxes of an address control as typed.
IPBoxes BoxesOf(const TFrameIPEditRect& edit);
