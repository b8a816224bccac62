/*
 * Shows the device's current address from g_Var.CurIP and lets the user choose how the device gets
 * one, with the Next caption following the chosen button. Next copies CurIP into g_Var.NewIP and
 * sets g_Var.SetupMethod. A static choice moves on at once. DHCP either moves on, when the device
 * already uses it, or sends an IP-setting request through RunDeviceChange. IPSettingRequest and
 * GatewayText are free functions shared with the other address page.
 */
#include "pages/TFrameSetupMethod.h"

#include "core/GlobalVar.h"
#include "platform/NetAdapters.h"
#include "platform/Shell.h"
#include "protocol/TFormUDP.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
// Milliseconds passed to SendIPSetting; kSettleMs goes to the request's SettleMs.
constexpr unsigned kIPSettingMs = 32000;
constexpr unsigned kSettleMs = 3000;
} // namespace

CDeviceRequest IPSettingRequest() {
    CDeviceRequest request;
    request.Send = [] { return FormUDP->SendIPSetting(kIPSettingMs); };
    request.Codes = {WAIT_IP_SETTING};
    request.Retry = CRetryRule::LogoutLogin;
    request.SettleMs = kSettleMs;
    return request;
}

QString GatewayText(uint32_t gateway) {
    return gateway == 0 || gateway == 0xFFFFFFFFu ? QString() : IPv4ToText(gateway);
}

namespace {
// Returns the same label, so the Own call can be wrapped where its result is assigned.
QLabel* InfoLabel(QLabel* label) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}
} // namespace

TFrameSetupMethod::TFrameSetupMethod(QWidget* parent) : TFrameBase(parent) {
    GBoxSetupMethod = Own(new QGroupBox(this), "GBoxSetupMethod", kGroupBoxPlace, "Setup Method");
    QGroupBox* box = GBoxSetupMethod;
    LbCurrentIP = Own(new QLabel(box), "LbCurrentIP", QRect(16, 22, 300, 18), "Current Network Information:");
    LbIP = Own(new QLabel(box), "LbIP", QRect(32, 42, 100, 18), "IP Address:");
    LblIP = Own(new QLabel(box), "LblIP", QRect(136, 42, 160, 18), "");
    LbMask = Own(new QLabel(box), "LbMask", QRect(32, 60, 100, 18), "Subnet:");
    LblMask = Own(new QLabel(box), "LblMask", QRect(136, 60, 160, 18), "");
    LbGateway = Own(new QLabel(box), "LbGateway", QRect(32, 78, 100, 18), "Gateway:");
    LblGateway = Own(new QLabel(box), "LblGateway", QRect(136, 78, 160, 18), "");
    RBtnSetIPDHCP = Own(new QRadioButton(box), "RBtnSetIPDHCP", QRect(16, 104, 528, 20),
                        "‘Dynamic IP Address’ Configuration");
    LbDHCPInfo = InfoLabel(Own(new QLabel(box), "LbDHCPInfo", QRect(36, 124, 508, 30),
                               "With this setting the 300Mbps Wireless WavelatchTM will attain an IP address "
                               "automatically. This setting is recommend for most users."));
    RBtnSetIP =
        Own(new QRadioButton(box), "RBtnSetIP", QRect(16, 158, 528, 20), "‘Static IP Address’ Configuration");
    LbSetIPInfo =
        InfoLabel(Own(new QLabel(box), "LbSetIPInfo", QRect(36, 178, 508, 44),
                      "With this setting the 300Mbps Wireless WavelatchTM will maintain a specific IP "
                      "Address that does not change. An additional step of inputting the specific "
                      "IP Address is required. This feature is recommended for advanced users only. "));
    // Offered only when the settings file shows them.
    RBtnSetWireless =
        Own(new QRadioButton(box), "RBtnSetWireless", QRect(16, 224, 176, 18), "Wireless Configuration");
    RBtnWebUI = Own(new QRadioButton(box), "RBtnWebUI", QRect(196, 224, 130, 18), "Go to web UI");
    RBtnSetAdvance =
        Own(new QRadioButton(box), "RBtnSetAdvance", QRect(330, 224, 150, 18), "Advanced setting");
    for (QRadioButton* hidden : {RBtnSetWireless, RBtnWebUI, RBtnSetAdvance})
        hidden->hide();
    LbClickNext = Own(new QLabel(box), "LbClickNext", QRect(300, 242, 244, 16), "Click Next to continue");
    LbClickNext->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BtnExit = AddWizardButton("BtnExit", kBtnExitPlace, "Exit", WIZ_EXIT);
    BtnBack = AddWizardButton("BtnBack", kBtnBackPlace, "Back", WIZ_BACK);
    BtnNext = AddButton("BtnNext", kBtnNextPlace, "Next");

    // toggled also fires for the button being unchecked. Only the button turned on sets the
    // caption, so the two handlers never overwrite each other out of order.
    connect(RBtnSetIPDHCP, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBtnSetIPDHCPClick();
    });
    connect(RBtnSetIP, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBtnSetIPClick();
    });
    connect(BtnNext, &QAbstractButton::clicked, this, &TFrameSetupMethod::BtnNextClick);
}

bool TFrameSetupMethod::CanEnter(TFrameBase* from, int back, LPARAM param) {
    // Refreshed on every entry, back included, so the labels always follow g_Var.CurIP.
    LblIP->setText(IPv4ToText(g_Var.CurIP.IP));
    LblMask->setText(IPv4ToText(g_Var.CurIP.Mask));
    LblGateway->setText(GatewayText(g_Var.CurIP.Gateway));
    if (back == 0)
        RBtnSetIPDHCP->setChecked(true);
    // setChecked emits toggled only on a change, so a DHCP button that is already checked would
    // leave the caption alone; calling the handler here sets it on each entry. Any other checked
    // button, the hidden ones included, gets the static caption.
    if (RBtnSetIPDHCP->isChecked())
        RBtnSetIPDHCPClick();
    else
        RBtnSetIPClick();
    return TFrameBase::CanEnter(from, back, param);
}

void TFrameSetupMethod::RBtnSetIPDHCPClick() {
    // Captions come from this page's section of the settings file, falling back to "Configure" and
    // "Next" when the keys are missing.
    BtnNext->setText(g_Var.Ini->ReadString(SectionName(), "BtnNext_DHCP", "Configure"));
}

void TFrameSetupMethod::RBtnSetIPClick() {
    BtnNext->setText(g_Var.Ini->ReadString(SectionName(), "BtnNext_STATIC", "Next"));
}

// The first checked choice decides. "Advanced setting" has no page: the wizard stays here.
void TFrameSetupMethod::BtnNextClick() {
    if (RBtnSetIPDHCP->isChecked()) {
        ApplyDHCP();
    } else if (RBtnSetIP->isChecked()) {
        g_Var.SetupMethod = 0;
        // NewIP starts as a copy of the current address, which the next page can then edit.
        g_Var.NewIP = g_Var.CurIP;
        PostWizard(WIZ_NEXT);
    } else if (RBtnSetWireless->isChecked()) {
        g_Var.SetupMethod = 1;
        g_Var.NewIP = g_Var.CurIP;
        g_Var.NewProfile = g_Var.CurProfile;
        PostWizard(WIZ_NEXT);
    } else if (RBtnSetAdvance->isChecked()) {
        g_Var.SetupMethod = 2;
        PostWizard(WIZ_NEXT);
    } else if (RBtnWebUI->isChecked()) {
        // Leaves SetupMethod and the wizard's page as they are.
        OpenWebUI();
    }
}

// A device that already uses DHCP needs no request.
void TFrameSetupMethod::ApplyDHCP() {
    g_Var.SetupMethod = 0;
    g_Var.NewIP = g_Var.CurIP;
    if (g_Var.NewIP.DHCP != 0) {
        PostWizard(WIZ_NEXT);
        return;
    }
    // Only the flag changes; NewIP's other fields stay as copied from CurIP.
    g_Var.NewIP.DHCP = 1;
    RunDeviceChange(IPSettingRequest());
}

// A shell that cannot open the address is not reported.
void TFrameSetupMethod::OpenWebUI() {
    Shell().Open("http://" + IPv4ToText(g_Var.CurIP.IP) + "/");
}
