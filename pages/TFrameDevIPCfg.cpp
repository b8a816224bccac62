/*
 * Builds the IP configuration page and moves addresses between its edit boxes and g_Var.NewIP. A
 * forward entry selects static settings, fills the boxes from NewIP and enables them. Next checks
 * the typed address, mask and gateway and writes all five addresses back into NewIP. It then moves
 * on when NewIP equals CurIP, or starts a device change. The DHCP radio buttons and the DNS rows
 * are built but hidden, and the DNS values pass through NewIP unchanged.
 */
#include "pages/TFrameDevIPCfg.h"

#include "controls/TFrameIPEditRect.h"
#include "core/GlobalVar.h"
#include "platform/MessageBox.h"
#include "platform/NetAdapters.h"
#include "protocol/TFormUDP.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
// A zero address shows as empty boxes.
QString AddressText(uint32_t address) {
    return address == 0 ? QString() : IPv4ToText(address);
}

// Compares the DHCP flag and all five addresses; any one difference means the device must be
// changed.
bool SameIP(const IPSetting& a, const IPSetting& b) {
    return a.DHCP == b.DHCP && a.IP == b.IP && a.Mask == b.Mask && a.Gateway == b.Gateway &&
           a.DNS1 == b.DNS1 && a.DNS2 == b.DNS2;
}
} // namespace

IPBoxes BoxesOf(const TFrameIPEditRect& edit) {
    return {edit.GetOctet(1), edit.GetOctet(2), edit.GetOctet(3), edit.GetOctet(4)};
}

TFrameDevIPCfg::TFrameDevIPCfg(QWidget* parent) : TFrameBase(parent) {
    GBoxCfg = Own(new QGroupBox(this), "GBoxCfg", kGroupBoxPlace, "IP Configuration");
    GBoxCfg->setStyleSheet("QGroupBox#GBoxCfg { background: white; }");
    LbCfgInfo = Own(new QLabel(GBoxCfg), "LbCfgInfo", QRect(16, 22, 528, 18), "Specify IP Address:");
    RBtnDHCP = Own(new QRadioButton(GBoxCfg), "RBtnDHCP", QRect(16, 44, 260, 20),
                   "Obtain network settings automatically");
    RBtnStatic =
        Own(new QRadioButton(GBoxCfg), "RBtnStatic", QRect(284, 44, 260, 20), "Specify network settings");
    RBtnDHCP->hide();
    RBtnStatic->hide();
    LbIP = AddAddressRow("LbIP", "IP Address:", IPEditIP, "IPEditIP", {32, 70});
    LbMask = AddAddressRow("LbMask", "Subnet:", IPEditMask, "IPEditMask", {32, 96});
    LbGateway = AddAddressRow("LbGateway", "Gateway:", IPEditGateway, "IPEditGateway", {32, 122});
    // The DNS servers are never sent; their rows stay hidden.
    LbDNS1 = AddAddressRow("LbDNS1", "DNS 1:", IPEditDNS1, "IPEditDNS1", {300, 70});
    LbDNS2 = AddAddressRow("LbDNS2", "DNS 2:", IPEditDNS2, "IPEditDNS2", {300, 96});
    for (QWidget* hidden : std::initializer_list<QWidget*>{LbDNS1, IPEditDNS1, LbDNS2, IPEditDNS2})
        hidden->hide();
    LbStaticIPInfo = Own(new QLabel(GBoxCfg), "LbStaticIPInfo", QRect(16, 160, 528, 46),
                         "Please refer to your computer’s user guide for the static IP address, subnet mask "
                         "and gateway that suit your network.");
    LbStaticIPInfo->setWordWrap(true);
    LbStaticIPInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LbClickNext = Own(new QLabel(GBoxCfg), "LbClickNext", QRect(300, 236, 244, 18), "Click Next to continue");
    LbClickNext->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BtnExit = AddWizardButton("BtnExit", kBtnExitPlace, "Exit", WIZ_EXIT);
    BtnBack = AddWizardButton("BtnBack", kBtnBackPlace, "Back", WIZ_BACK);
    BtnNext = AddButton("BtnNext", kBtnNextPlace, "Configure");

    // Both radio buttons report their toggles to the same handler, which reads only RBtnStatic.
    connect(RBtnDHCP, &QRadioButton::toggled, this, &TFrameDevIPCfg::RBtnDHCPClick);
    connect(RBtnStatic, &QRadioButton::toggled, this, &TFrameDevIPCfg::RBtnDHCPClick);
    connect(IPEditMask, &TFrameIPEditRect::Entered, this, &TFrameDevIPCfg::IPEditMaskEnter);
    connect(BtnNext, &QAbstractButton::clicked, this, &TFrameDevIPCfg::BtnNextClick);
}

QLabel* TFrameDevIPCfg::AddAddressRow(const char* labelName, const QString& caption, TFrameIPEditRect*& edit,
                                      const char* editName, QPoint at) {
    // The edit starts 104 pixels right of its label: a row at (32, 70) puts the edit at (136, 70).
    // The new edit is handed back through `edit`.
    auto* label = Own(new QLabel(GBoxCfg), labelName, QRect(at, QSize(96, 21)), caption);
    edit = Own(new TFrameIPEditRect(GBoxCfg), editName, QRect(at + QPoint(104, 0), QSize(116, 21)));
    return label;
}

bool TFrameDevIPCfg::CanEnter(TFrameBase* from, int back, LPARAM param) {
    // Only a forward entry resets the boxes from NewIP; coming back keeps what the user typed.
    if (back == 0) {
        RBtnStatic->setChecked(true);
        FillFromNewIP();
        RBtnDHCPClick();
    }
    return TFrameBase::CanEnter(from, back, param);
}

void TFrameDevIPCfg::FillFromNewIP() {
    const IPSetting& ip = g_Var.NewIP;
    IPEditIP->SetText(AddressText(ip.IP));
    IPEditMask->SetText(AddressText(ip.Mask));
    IPEditGateway->SetText(GatewayText(ip.Gateway));
    IPEditDNS1->SetText(AddressText(ip.DNS1));
    IPEditDNS2->SetText(AddressText(ip.DNS2));
}

void TFrameDevIPCfg::RBtnDHCPClick() {
    const bool on = RBtnStatic->isChecked();
    for (TFrameIPEditRect* edit : {IPEditIP, IPEditMask, IPEditGateway, IPEditDNS1, IPEditDNS2})
        edit->SetEnabled(on);
}

// The usual mask of the address's class, while the user has not given one.
void TFrameDevIPCfg::IPEditMaskEnter() {
    const QString first = IPEditIP->GetOctet(1).trimmed();
    if (!IPEditMask->GetText().isEmpty() || first.isEmpty())
        return;
    const int octet = first.toInt();
    IPEditMask->SetText(octet < 128 ? "255.0.0.0" : octet < 192 ? "255.255.0.0" : "255.255.255.0");
}

bool TFrameDevIPCfg::TakeEntries() {
    IPBoxes ip = BoxesOf(*IPEditIP);
    // The typed address may be adjusted; writing it back shows the user the address that is
    // actually checked and stored.
    if (AvoidBroadcastOctet(ip))
        IPEditIP->SetText(IPText(ip));
    const IPBoxes mask = BoxesOf(*IPEditMask);
    const IPBoxes gateway = BoxesOf(*IPEditGateway);
    // The local address is empty when there is no engine.
    const CCheck check = CheckLanSettings(ip, mask, gateway, FormUDP ? FormUDP->LastLocalIP() : QString());
    if (!check.Ok()) {
        MessageBox(this, CheckMessage(check), g_Var.MsgTitle, MsgButtons::Ok, MsgIcon::Information);
        // A rejected entry leaves the addresses in NewIP as they were.
        return false;
    }
    IPSetting& entered = g_Var.NewIP;
    entered.IP = IPValue(ip);
    entered.Mask = IPValue(mask);
    entered.Gateway = IPValue(gateway);
    entered.DNS1 = IPValue(BoxesOf(*IPEditDNS1));
    entered.DNS2 = IPValue(BoxesOf(*IPEditDNS2));
    return true;
}

void TFrameDevIPCfg::BtnNextClick() {
    // The DHCP flag is written before the checks, so it stays in NewIP even when they fail.
    g_Var.NewIP.DHCP = RBtnDHCP->isChecked() ? 1 : 0;
    if (!TakeEntries())
        return;
    if (SameIP(g_Var.NewIP, g_Var.CurIP)) {
        PostWizard(WIZ_NEXT); // nothing to change on the device
        return;
    }
    RunDeviceChange(IPSettingRequest());
}
