/*
 * Runs WPS pairing from the wizard, by push button or by PIN, with the device either as an access
 * point or as a bridge. Forward entry resets the choice to push button, fills mode-specific texts
 * from the settings and lays out the PIN rows; a bridge also asks the device for its own PIN.
 * Connect records the choice in g_Var and runs a device exchange. Acceptance of that exchange sets
 * WPSRunning and starts the run timer, and only then are WPS status events acted on. A final
 * status or the timer ends the attempt through StopWPS, so later events are logged and dropped.
 */
#include "pages/TFrameWPSMethod.h"

#include "core/Debug.h"
#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "core/Validation.h"
#include "core/WPSStatus.h"
#include "pages/TFormWPSSurvey.h"
#include "platform/MessageBox.h"
#include "platform/TimerFactory.h"
#include "protocol/TFormUDP.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <cstdlib>
#include <iterator>

namespace {
// Time given to the station configuration query that a bridge sends on forward entry.
constexpr unsigned kStationGetConfigMs = 3000;
// Time given to whichever request starts WPS on the device.
constexpr unsigned kWPSRequestMs = 10000;
// How long WPS may run after the device accepted the request before the timer gives up: 180 000
// ms.
constexpr int kWPSRunMs = 180000;
// "Idle" this long after "Start WSC Process" is a pairing that never got going, not one that ended.
constexpr uint32_t kIdleWindowMs = 100000;
// The device restarts its radio with the new settings before it answers again.
constexpr unsigned kIdleWaitMs = 25000;
// Pause before the configuration is read back after an access point reports itself configured.
constexpr unsigned kConfiguredWaitMs = 10000;

// The WPS status codes that RecvWPSStatus acts on; it ignores every other code.
enum : int32_t { WPS_IDLE = 1, WPS_FAIL = 2, WPS_START = 3, WPS_CONFIGURED = 34 };

// When the latest "Start WSC Process" arrived; kept across attempts.
uint32_t WSCStartTick = 0;

// The rows below the PIN radio button, as offsets from its top.
constexpr int kFirstRow = 23;
// In bridge mode Select sits 41 below the PIN radio, the PIN row 46 below it and the PIN info 23
// under that row. In access-point mode the PIN row takes the first row at 23. Example: with
// RBtnPIN at y 86, a bridge puts the PIN row at 132 and its info at 155. An access point puts them
// at 109 and 132, the constructor's own places.
constexpr int kSelectRow = 41;
constexpr int kBridgePINRow = 46;
constexpr int kInfoBelowPIN = 23;

// Shows the text of a failed check in an information box under the shared message title.
void ShowCheck(QWidget* parent, const CCheck& check) {
    MessageBox(parent, CheckMessage(check), g_Var.MsgTitle, MsgButtons::Ok, MsgIcon::Information);
}

void MoveTop(QWidget* control, int y) {
    control->move(control->x(), y);
}

// Decodes the view as UTF-8 using its explicit length, so the bytes need no terminator.
QString FromText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QLabel* WrappedLabel(QLabel* label) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}
} // namespace

// Default tick source: milliseconds since the QElapsedTimer reference point, truncated to 32 bits,
// so the value wraps. RecvWPSStatus compares ticks by unsigned subtraction, which stays correct
// across one wrap.
std::function<uint32_t()> TFrameWPSMethod::TickCount = [] {
    QElapsedTimer clock;
    clock.start();
    return static_cast<uint32_t>(clock.msecsSinceReference());
};

// Builds the rows for both modes. The SSID row, Select and the read-only PIN label start hidden,
// and LayoutRows decides what shows. Both radio buttons share one handler, which only refreshes
// enabled states.
TFrameWPSMethod::TFrameWPSMethod(QWidget* parent) : TFrameBase(parent) {
    GBoxWPSMethod = Own(new QGroupBox(this), "GBoxWPSMethod", kGroupBoxPlace, "Wi-Fi Protected Setup");
    RBtnPBC = Own(new QRadioButton(GBoxWPSMethod), "RBtnPBC", QRect(16, 20, 300, 20), "Push Button Method");
    LbPBCInfo = WrappedLabel(Own(new QLabel(GBoxWPSMethod), "LbPBCInfo", QRect(36, 42, 508, 40), ""));
    RBtnPIN = Own(new QRadioButton(GBoxWPSMethod), "RBtnPIN", QRect(16, 86, 300, 20), "PIN Method");
    LbSSID = Own(new QLabel(GBoxWPSMethod), "LbSSID", QRect(36, 109, 150, 21), "Wireless Device SSID:");
    EdtSSID = Own(new QLineEdit(GBoxWPSMethod), "EdtSSID", QRect(190, 109, 200, 21));
    EdtSSID->setMaxLength(32);
    BtnSelect = AddButton("BtnSelect", QRect(400, 127, 85, 21), "Select", GBoxWPSMethod);
    LbDevPIN = Own(new QLabel(GBoxWPSMethod), "LbDevPIN", QRect(36, 109, 150, 21), "Wireless Device PIN:");
    EdtPIN = Own(new QLineEdit(GBoxWPSMethod), "EdtPIN", QRect(190, 109, 120, 21));
    // A WPS PIN has eight digits; updateinfo enables Connect only at exactly eight characters.
    EdtPIN->setMaxLength(8);
    // Takes the PIN edit's place in bridge mode to show the device's own PIN read-only. The dots
    // stay until the station configuration reply arrives.
    LbDevPINCode =
        Own(new QLabel(GBoxWPSMethod), "LbDevPINCode", QRect(190, 109, 120, 21), "................");
    LbPINInfo = WrappedLabel(Own(new QLabel(GBoxWPSMethod), "LbPINInfo", QRect(36, 132, 508, 40), ""));
    LbWPSMethodMsg =
        WrappedLabel(Own(new QLabel(GBoxWPSMethod), "LbWPSMethodMsg", QRect(16, 204, 528, 48), ""));
    BtnExit = AddWizardButton("BtnExit", kBtnExitPlace, "Exit", WIZ_EXIT);
    BtnBack = AddWizardButton("BtnBack", kBtnBackPlace, "Back", WIZ_BACK);
    // Connect is a plain button wired to BtnNextClick, so the pairing runs before anything else
    // happens.
    BtnNext = AddButton("BtnNext", kBtnNextPlace, "Connect");
    TimerTimerout = CTimerFactory::Create(this, kWPSRunMs, true);
    TimerTimerout->setObjectName("TimerTimerout");
    LbSSID->hide();
    EdtSSID->hide();
    BtnSelect->hide();
    LbDevPINCode->hide();

    connect(RBtnPBC, &QAbstractButton::clicked, this, &TFrameWPSMethod::RBtnPINClick);
    connect(RBtnPIN, &QAbstractButton::clicked, this, &TFrameWPSMethod::RBtnPINClick);
    connect(EdtPIN, &QLineEdit::textChanged, this, &TFrameWPSMethod::updateinfo);
    connect(EdtSSID, &QLineEdit::textChanged, this, &TFrameWPSMethod::updateinfo);
    connect(BtnSelect, &QAbstractButton::clicked, this, &TFrameWPSMethod::BtnSelectClick);
    connect(BtnNext, &QAbstractButton::clicked, this, &TFrameWPSMethod::BtnNextClick);
    connect(TimerTimerout, &QTimer::timeout, this, &TFrameWPSMethod::TimerTimeroutTimer);
}

void TFrameWPSMethod::InitPage() {
    // A new digits-only validator, parented to the edit, is set on each InitPage call. Together
    // with the length limit, the field holds 0 to 8 digits.
    EdtPIN->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), EdtPIN));
    TFrameBase::InitPage();
}

// Any mode other than DEVICE_AP counts as bridge.
bool TFrameWPSMethod::BridgeMode() const {
    return g_Var.DeviceMode != DEVICE_AP;
}

// Only forward entry (back == 0) resets the page: the choice goes back to push button, and the
// texts and layout follow the current device mode. A bridge also asks for its PIN, which
// HandleMessage shows on reply. Coming back keeps what was entered.
bool TFrameWPSMethod::CanEnter(TFrameBase* from, int back, LPARAM param) {
    if (back == 0) {
        if (BridgeMode() && FormUDP)
            FormUDP->SendStationGetConfig(kStationGetConfigMs);
        RBtnPBC->setChecked(true);
        updateinfo();
        SetModeTexts();
        LayoutRows();
    }
    return TFrameBase::CanEnter(from, back, param);
}

// Each label reads its text from the [String] section under the key for the current mode, falling
// back to the default in the table; the three info texts default to empty. A bridge prefills the
// SSID field from g_Var.SurveyAP, and an access point clears it.
void TFrameWPSMethod::SetModeTexts() {
    struct ModeText {
        QLabel* Label;
        const char* ApKey;
        const char* ApDefault;
        const char* BridgeKey;
        const char* BridgeDefault;
    };
    const ModeText texts[] = {
        {LbPBCInfo, "WPSMethod_AP_MODE_PBC_MSG", "", "WPSMethod_BRIDGE_MODE_PBC_MSG", ""},
        {LbPINInfo, "WPSMethod_AP_MODE_PIN_MSG", "", "WPSMethod_BRIDGE_MODE_PIN_MSG", ""},
        {LbWPSMethodMsg, "WPSMethod_AP_MODE_MSG", "", "WPSMethod_BRIDGE_MODE_MSG", ""},
        {LbSSID, "WPSMethod_AP_MODE_SSID", "Wireless Device SSID:", "WPSMethod_BRIDGE_MODE_SSID", "AP SSID:"},
        {LbDevPIN, "WPSMethod_AP_MODE_DevPIN", "Wireless Device PIN:", "WPSMethod_BRIDGE_MODE_DevPIN",
         "Device PIN:"},
    };
    const bool bridge = BridgeMode();
    for (const ModeText& text : texts)
        text.Label->setText(g_Var.Ini->ReadString("String", bridge ? text.BridgeKey : text.ApKey,
                                                  bridge ? text.BridgeDefault : text.ApDefault));
    EdtSSID->setText(bridge ? FromText(TextOf(g_Var.SurveyAP.SSID)) : QString());
}

// Rows hang off the PIN radio button's current y, so moving that button moves them all. The SSID
// and Select rows show only for a bridge, and the PIN row moves down to make room for them. The
// read-only PIN label takes the edit's exact geometry and replaces it.
void TFrameWPSMethod::LayoutRows() {
    const bool bridge = BridgeMode();
    const int y = RBtnPIN->y();
    for (QWidget* control : {static_cast<QWidget*>(LbSSID), static_cast<QWidget*>(EdtSSID)})
        MoveTop(control, y + kFirstRow);
    MoveTop(BtnSelect, y + kSelectRow);
    LbSSID->setVisible(bridge);
    EdtSSID->setVisible(bridge);
    BtnSelect->setVisible(bridge);
    const int pinRow = y + (bridge ? kBridgePINRow : kFirstRow);
    MoveTop(LbDevPIN, pinRow);
    MoveTop(EdtPIN, pinRow);
    MoveTop(LbPINInfo, pinRow + kInfoBelowPIN);
    LbDevPINCode->setGeometry(EdtPIN->geometry());
    EdtPIN->setVisible(!bridge);
    LbDevPINCode->setVisible(bridge);
}

void TFrameWPSMethod::RBtnPINClick() {
    updateinfo();
}

// Runs on radio clicks and text changes. Push button enables Connect at once. PIN needs exactly 8
// characters and, for a bridge, a non-empty SSID. For a bridge the edit is hidden but holds the
// device PIN copied in by HandleMessage, so Connect waits on that reply.
void TFrameWPSMethod::updateinfo() {
    const bool pin = RBtnPIN->isChecked();
    EdtPIN->setEnabled(pin);
    EdtSSID->setEnabled(pin);
    BtnSelect->setEnabled(pin);
    const bool pinReady = EdtPIN->text().size() == 8 && (!BridgeMode() || !EdtSSID->text().isEmpty());
    BtnNext->setEnabled(RBtnPBC->isChecked() || (pin && pinReady));
}

// Writes the choice into g_Var, or shows the first failed check and returns false. WPSMethod 1
// means push button and 0 means PIN; SendWPSRequest reads it.
bool TFrameWPSMethod::RecordChoice() {
    if (RBtnPBC->isChecked()) {
        g_Var.WPSMethod = 1;
        return true;
    }
    const bool bridge = BridgeMode();
    // A bridge pairs with its own PIN, read from the device; only the access point sends the PIN typed here.
    const CCheck pin =
        bridge ? CCheck{EdtPIN->text().isEmpty() ? "ER_PIN_Code" : nullptr} : CheckWPSPin(EdtPIN->text());
    const CCheck ssid = bridge ? CheckWPSSSID(EdtSSID->text()) : CCheck{};
    for (const CCheck& check : {pin, ssid})
        if (!check.Ok()) {
            ShowCheck(this, check);
            return false;
        }
    g_Var.WPSMethod = 0;
    // An empty text gives 0. Eight digits always fit in int32_t, since they stay at or below 99
    // 999 999.
    g_Var.NewProfile.PeerPIN =
        static_cast<int32_t>(std::strtol(EdtPIN->text().toLatin1().constData(), nullptr, 10));
    // Only a bridge records the SSID to pair with; an access point leaves the profile's SSID as it
    // was.
    if (bridge)
        CopyUtf8(g_Var.NewProfile.SSID, EdtSSID->text());
    return true;
}

// WPSRunning is cleared first, so leftover events are ignored until the device accepts this
// request. The exchange sends the request, waits on either WPS reply code and retries by logging
// out and in. RunExchange's result goes to FinishExchange only after StopWPS.
void TFrameWPSMethod::BtnNextClick() {
    if (!RecordChoice())
        return;
    WPSRunning = false;
    CDeviceRequest request;
    request.Send = [this] { return SendWPSRequest(); };
    request.Codes = {WAIT_WPS_PBC, WAIT_WPS_PIN};
    request.Retry = CRetryRule::LogoutLogin;
    // The device runs WPS now and reports it in status events; the page follows them.
    request.Accepted = [this] {
        WPSRunning = true;
        CTimerFactory::Start(TimerTimerout, kWPSRunMs);
    };
    const int result = RunExchange(std::move(request));
    // Status events of this attempt that come after its end must not be taken for the next one's.
    StopWPS();
    FinishExchange(result);
}

// Push button uses the same request in either mode. PIN uses the station request for a bridge and
// the access-point request otherwise.
bool TFrameWPSMethod::SendWPSRequest() {
    if (g_Var.WPSMethod == 1)
        return FormUDP->SendWPSPBC(kWPSRequestMs);
    return BridgeMode() ? FormUDP->SendStationWPSPIN(kWPSRequestMs) : FormUDP->SendWPSPIN(kWPSRequestMs);
}

// While the survey dialog is open, every message goes to its site-survey frame. During an
// exchange, UDP events feed the WPS state and everything else goes to the base handler. Otherwise
// only the station configuration reply is used: it copies the device PIN into the label and the
// hidden edit, and textChanged then reruns updateinfo.
void TFrameWPSMethod::HandleMessage(CMessage& message) {
    if (SurveyDialog) {
        // The dialog surveys and logs in on its own while the page waits for it.
        PostMessage(SurveyDialog->FrameWPSSiteSurvey1, message.Msg, message.WParam, message.LParam);
        return;
    }
    if (ExchangeRunning()) {
        if (message.Msg == UM_UDP_EVENT)
            HandleEvent(message);
        else
            TFrameBase::HandleMessage(message);
        return;
    }
    if (message.Msg == UM_UDP_REPLY && message.WParam == WAIT_STATION_GET_CONFIG) {
        const QString pin = FromText(TextOf(g_Var.ClientPIN));
        LbDevPINCode->setText(pin);
        EdtPIN->setText(pin);
    }
}

// WParam carries the event type and LParam its value. Only WPS status events are acted on, and
// only while WPSRunning.
void TFrameWPSMethod::HandleEvent(const CMessage& message) {
    const int a = static_cast<int>(message.WParam);
    const int b = static_cast<int>(message.LParam);
    if (!WPSRunning)
        DebugPrintf("TFrameWPSMethod::WndProc ignore UM_UDP_EVENT %d, %d", a, b);
    else if (a == TLVTYPE_OTHER_WPS_STATUS)
        RecvWPSStatus(b);
    else
        DebugPrintf("TFrameWPSMethod::WndProc UM_UDP_EVENT, %d, %d", a, b);
}

// An idle within the window of the last start waits 25 s and then reads the configuration; a later
// idle ends with the code used for WPS_FAIL. Example: start at tick 4 294 960 000 and idle at 40
// 000 after a wrap gives 47 296 in uint32_t, which is inside the window.
void TFrameWPSMethod::RecvWPSStatus(int32_t status) {
    DebugPrintf("TFrameWPSMethod::RecvWPSStatus %d=%s", status, qPrintable(WPSStatusText(status)));
    switch (status) {
    case WPS_START:
        WSCStartTick = TickCount();
        break;
    case WPS_IDLE:
        StopWPS();
        if (static_cast<uint32_t>(TickCount() - WSCStartTick) <= kIdleWindowMs)
            CloseAfterWait(kIdleWaitMs);
        else
            EndExchange(2);
        break;
    case WPS_FAIL:
        StopWPS();
        EndExchange(2);
        break;
    case WPS_CONFIGURED:
        StopWPS();
        // A bridge is done once configured; an access point is read back after it restarted.
        if (BridgeMode())
            EndExchange(1);
        else
            CloseAfterWait(kConfiguredWaitMs);
        break;
    default:
        break;
    }
}

// Keeps the exchange open but has it read the device configuration after the wait. Without a
// running exchange it does nothing.
void TFrameWPSMethod::CloseAfterWait(unsigned waitMs) {
    if (CDeviceExchange* exchange = Exchange())
        exchange->ReadConfigAfter(waitMs);
}

// Called wherever an attempt ends, so neither a late event nor a late timeout reaches the next
// attempt.
void TFrameWPSMethod::StopWPS() {
    WPSRunning = false;
    TimerTimerout->stop();
}

// No final status came within 180 s of acceptance, so the attempt ends with the same code as
// WPS_FAIL.
void TFrameWPSMethod::TimerTimeroutTimer() {
    DebugPrintf("TFrameWPSMethod::TimerTimeroutTimer");
    StopWPS();
    EndExchange(2);
}

// The dialog lives on this stack frame. SurveyDialog points to it only while it is shown modally,
// so HandleMessage forwards messages to it just in that time. A result of 1 copies the chosen SSID
// into the field, which reruns updateinfo.
void TFrameWPSMethod::BtnSelectClick() {
    TFormWPSSurvey dialog(window());
    SurveyDialog = &dialog;
    const int result = dialog.ShowModalOver(this);
    SurveyDialog = nullptr;
    if (result == 1)
        EdtSSID->setText(dialog.SelectedSSID());
}
