#include "pages/TFrameWlModeSel.h"

#include "controls/TImage.h"
#include "core/Debug.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "protocol/TFormUDP.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
constexpr unsigned kGetModeMs = 3000;
constexpr unsigned kSetModeMs = 28000;
constexpr unsigned kSettleMs = 3000;

QLabel* WrapLabel(QLabel* label) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}
} // namespace

TFrameWlModeSel::TFrameWlModeSel(QWidget* parent) : TFrameBase(parent) {
    GBoxWlModeSel = Own(new QGroupBox(this), "GBoxWlModeSel", kGroupBoxPlace, "Wireless Modes");
    RBtnAPMode = Own(new QRadioButton(GBoxWlModeSel), "RBtnAPMode", QRect(16, 22, 256, 20), "Access Point");
    LbAPModeInfo =
        WrapLabel(Own(new QLabel(GBoxWlModeSel), "LbAPModeInfo", QRect(16, 140, 256, 72),
                      "Select this option to use the VNX-319RBX in to an Access Point. This will "
                      "allow you to add or upgrade you wireless connection to wireless N and share "
                      "wireless access with others."));
    Image1 = Own(new TImage(GBoxWlModeSel), "Image1", QRect(24, 44, 240, 90));
    Image1->SetPicture(TFormRes::BuiltIn("ImgModeAP.jpg", TFormRes::PictureScale()));
    Image1->setAccessibleName("Access Point: the Internet, the VNX-318RB and Wi-Fi clients");
    RBtnWirelessBridge =
        Own(new QRadioButton(GBoxWlModeSel), "RBtnWirelessBridge", QRect(288, 22, 256, 20), "AP Client");
    LbWirelessBridgeInfo =
        WrapLabel(Own(new QLabel(GBoxWlModeSel), "LbWirelessBridgeInfo", QRect(288, 140, 256, 72),
                      "Select option to allow the VNX-319RBX to work as a wireless network adapter. Use this "
                      "mode to add wireless connectivity to you gaming console or Ethernet enable device."));
    Image2 = Own(new TImage(GBoxWlModeSel), "Image2", QRect(296, 44, 240, 90));
    Image2->SetPicture(TFormRes::BuiltIn("ImgModeClient.jpg", TFormRes::PictureScale()));
    Image2->setAccessibleName("AP Client: your router, the VNX-318RB and a game console");
    Label1 =
        WrapLabel(Own(new QLabel(GBoxWlModeSel), "Label1", QRect(16, 218, 528, 34),
                      "Note: Additional AP Modes (Bridge and WDS) can be configured using the Web Browser, "
                      "please consult the User’s Guide for more information."));
    BtnBack = AddButton("BtnBack", kBtnBackPlace, "Back");
    BtnExit = AddWizardButton("BtnExit", kBtnExitPlace, "Exit", WIZ_EXIT);
    BtnNext = AddButton("BtnNext", kBtnNextPlace, "Next");

    connect(BtnBack, &QAbstractButton::clicked, this, &TFrameWlModeSel::BtnBackClick);
    connect(BtnNext, &QAbstractButton::clicked, this, &TFrameWlModeSel::BtnNextClick);
}

// Until the device tells otherwise, it is taken to be an access point.
void TFrameWlModeSel::InitPage() {
    g_Var.DeviceMode = DEVICE_AP;
    RBtnAPMode->setChecked(true);
    TFrameBase::InitPage();
}

// The answer comes as a configuration reply while no mode change runs; a lost one leaves the last mode known.
bool TFrameWlModeSel::CanEnter(TFrameBase* from, int back, LPARAM param) {
    if (back == 0 && FormUDP)
        FormUDP->SendGetMode(kGetModeMs);
    return TFrameBase::CanEnter(from, back, param);
}

void TFrameWlModeSel::Enter(TFrameBase*, int, LPARAM) {
    ShowDeviceMode();
}

void TFrameWlModeSel::ShowDeviceMode() {
    if (g_Var.DeviceMode == DEVICE_AP) {
        DebugPrintf("g_Var.DeviceMode DEVICE_AP");
        RBtnAPMode->setChecked(true);
    } else if (g_Var.DeviceMode == DEVICE_WBRIDGE) {
        DebugPrintf("g_Var.DeviceMode DEVICE_WBRIDGE");
        RBtnWirelessBridge->setChecked(true);
    } else {
        DebugPrintf("g_Var.DeviceMode != DEVICE_AP, DEVICE_WBRIDGE");
    }
}

void TFrameWlModeSel::BtnNextClick() {
    if (RBtnAPMode->isChecked() && g_Var.DeviceMode != DEVICE_AP)
        ChangeMode(DEVICE_AP);
    else if (RBtnWirelessBridge->isChecked() && g_Var.DeviceMode != DEVICE_WBRIDGE)
        ChangeMode(DEVICE_WBRIDGE);
    else
        PostWizard(WIZ_NEXT);
}

void TFrameWlModeSel::BtnBackClick() {
    if (FormUDP)
        FormUDP->SendLogout(0);
    PostWizard(WIZ_BACK);
}

// A failed change puts the mode known before back: keeping the new one would let the next Next go on as
// if the device had taken it. Test mode goes on in the mode chosen.
void TFrameWlModeSel::ChangeMode(int mode) {
    const int before = g_Var.DeviceMode;
    g_Var.DeviceMode = mode;
    CDeviceRequest request;
    request.Send = [] { return FormUDP->SendSetMode(kSetModeMs, g_Var.DeviceMode); };
    request.Codes = {WAIT_SET_MODE};
    request.Retry = CRetryRule::Login;
    // The device reports its new mode in the configuration read; the pause lets it finish switching.
    request.SettleMs = kSettleMs;
    request.SettleAfterRead = true;
    request.ConfigRead = [this] { ShowDeviceMode(); };
    if (!RunDeviceChange(std::move(request)) && !g_Var.NonWorking)
        g_Var.DeviceMode = before;
}

void TFrameWlModeSel::HandleMessage(CMessage& message) {
    if (ExchangeRunning())
        TFrameBase::HandleMessage(message);
    else if (message.Msg == UM_UDP_REPLY && message.WParam == WAIT_GET_CONFIG)
        ShowDeviceMode(); // the answer to the mode query of the forward entry
}
