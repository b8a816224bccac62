#include "tests/gui/support/PageScenarios.h"

#include "controls/TFrameIPEditRect.h"
#include "controls/TSortListView.h"
#include "core/GlobalVar.h"
#include "pages/TFormWPSSurvey.h"
#include "pages/TFrameDevIPCfg.h"
#include "pages/TFrameDevList.h"
#include "pages/TFramePassword.h"
#include "pages/TFrameSetupMethod.h"
#include "pages/TFrameSiteSurvey.h"
#include "pages/TFrameWPSMethod.h"
#include "pages/TFrameWlModeSel.h"
#include "pages/TFrameWlProfConfirm.h"
#include "pages/TFrameWlProfile.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/TimerFactory.h"
#include "protocol/TFormUDP.h"
#include "tests/gui/support/PageLook.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {
const char kLoginFailed[] = "Unable to login the deivce.";
const char kConnectFailed[] = "Unable to connect to the device.";
const char kBridgePIN[] = "87654325"; // the simulated bridge's own WPS PIN

// ---- devices

DevSimOptions AccessPoint() {
    return {};
}

// The first reply to a change (set mode, IP, wireless or WPS settings) is lost.
DevSimOptions LosingFirstChange() {
    DevSimOptions options;
    options.Behaviour.Faults[CMD_SET_CONFIG] = FaultRule{1, 0, 0};
    return options;
}

// The login reply comes a second late: long after the page's 5 s wait, compressed.
DevSimOptions AnsweringLoginLate() {
    DevSimOptions options;
    options.Behaviour.Faults[CMD_LOGIN] = FaultRule{0, 1, 1000};
    return options;
}

DevSimOptions WithPassword(const char* password) {
    DevSimOptions options;
    options.Device.Password = password;
    return options;
}

DevSimOptions ReportingMode(int32_t mode) {
    DevSimOptions options;
    options.Device.Config.DeviceMode = mode;
    return options;
}

DevSimOptions RunningWps(std::vector<WpsStep> script) {
    DevSimOptions options;
    options.Behaviour.WpsScript = std::move(script);
    return options;
}

SurveyRecord SurveyedAP(const char* ssid, bool wps) {
    SurveyRecord ap;
    CopyText(ap.SSID, ssid);
    ap.Signal = 60;
    ap.Channel = 6;
    ap.WPS = wps;
    return ap;
}

DevSimOptions Surveying() {
    DevSimOptions options;
    options.Behaviour.Survey = {SurveyedAP("Office", true), SurveyedAP("Plain", false)};
    return options;
}

// Pairing starts and the device is configured; a failure report follows, late enough to arrive while the
// page waits after "Configured".
const std::vector<WpsStep> kConfigured{{3, 20}, {34, 20}, {2, 100}};
const std::vector<WpsStep> kIdleAfterStart{{3, 20}, {1, 20}};

// ---- where the user is

TFrameWPSMethod* WpsPage() {
    return FormMain->FrameWPSMethod1;
}

// The engine has nothing outstanding and the wizard has handled what it posted.
bool Settled() {
    if (!QTest::qWaitFor([] { return FormUDP->WaitCmd() == WAIT_NONE; }, 5000))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// The rig's device as the device list leaves it chosen: the engine's sockets open, nobody logged in.
bool Chosen(CPageRig&) {
    if (!FormUDP->SendDiscover(4000, true))
        return false;
    std::vector<DeviceRecord> found;
    const auto heard = [&found] {
        found.clear();
        FormUDP->GetDevList(found);
        return !found.empty();
    };
    if (!QTest::qWaitFor(heard, 5000))
        return false;
    g_Var.Device = found.front();
    g_Var.Password = "admin";
    return Settled();
}

// As the password page leaves the engine: logged in and the device's configuration read.
bool LoggedIn(CPageRig& rig) {
    if (!Chosen(rig) || !FormUDP->SendLogin(5000) ||
        !QTest::qWaitFor([] { return FormUDP->LoggedIn(); }, 5000) || !Settled())
        return false;
    return FormUDP->SendGetConfig(15000) && Settled();
}

bool EnteredWhenSettled(CPageRig& rig, TFrameBase* page) {
    return rig.Enter(page) && Settled();
}

// Logged in to a device that is to work in `mode` (the configuration read has stored the device's own).
std::function<bool(CPageRig&)> LoggedInAs(int32_t mode) {
    return [mode](CPageRig& rig) {
        if (!LoggedIn(rig))
            return false;
        g_Var.DeviceMode = mode;
        return true;
    };
}

std::function<bool(CPageRig&)> LoggedInOn(TFrameBase* (*page)(), int32_t mode = DEVICE_AP) {
    return [page, mode](CPageRig& rig) { return LoggedInAs(mode)(rig) && EnteredWhenSettled(rig, page()); };
}

TFrameBase* ModePage() {
    return FormMain->FrameWlModeSel1;
}
TFrameBase* SetupMethodPage() {
    return FormMain->FrameSetupMethod1;
}
TFrameBase* WpsFrame() {
    return WpsPage();
}

// The bridge's own PIN, asked for on a forward entry of the WPS page, has arrived.
bool BridgePINArrived() {
    return QTest::qWaitFor([] { return WpsPage()->EdtPIN->text() == kBridgePIN; }, 5000);
}

// The IP page entered from the setup method page's static choice, which starts from the device's address.
bool OnIPPage(CPageRig& rig) {
    if (!LoggedIn(rig))
        return false;
    g_Var.NewIP = g_Var.CurIP;
    return EnteredWhenSettled(rig, FormMain->FrameDevIPCfg1);
}

// A profile of SSID "home" without security, on the confirmation sub-page.
std::function<bool(CPageRig&)> OnConfirmation(int32_t mode) {
    return [mode](CPageRig& rig) {
        if (!LoggedIn(rig))
            return false;
        g_Var.DeviceMode = mode;
        g_Var.WlSetupMethod = 1;
        g_Var.NewIP = g_Var.CurIP;
        g_Var.NewProfile = g_Var.CurProfile;
        CopyText(g_Var.NewProfile.SSID, "home");
        g_Var.NewProfile.Security = 0;
        TFrameWlProfile* profile = FormMain->FrameWlProfile1;
        return rig.Enter(profile) && profile->ShowSubPage(profile->FrameWlProfConfirm1, 0);
    };
}

// The WPS page of a bridge, its own PIN arrived.
bool OnBridgeWpsPage(CPageRig& rig) {
    return LoggedInOn(WpsFrame, DEVICE_WBRIDGE)(rig) && BridgePINArrived();
}

// ---- what the user does

bool NothingShown() {
    return MessageBoxScript::Shown().isEmpty();
}

bool Shown(const char* message) {
    return MessageBoxScript::Shown() == QStringList{message};
}

bool Search(CPageRig& rig) {
    TFrameDevList* list = FormMain->FrameDevList1;
    return rig.Enter(list) && QTest::qWaitFor([list] { return !list->TimerSearch->isActive(); }, 5000) &&
           list->LvDevList->topLevelItemCount() == 1;
}

std::function<bool(CPageRig&)> LogInWith(const char* password, const char* message = nullptr) {
    return [password, message](CPageRig&) {
        FormMain->FramePassword1->EdtPassword->setText(password);
        FormMain->FramePassword1->BtnLogin->click();
        return message ? Shown(message) : NothingShown();
    };
}

// The login fails on its time-out, and the late reply then arrives.
bool LogInTooLate(CPageRig& rig) {
    const bool failed = LogInWith("admin", kLoginFailed)(rig);
    QTest::qWait(1500);
    return failed;
}

bool EnterModePage(CPageRig& rig) {
    return EnteredWhenSettled(rig, FormMain->FrameWlModeSel1);
}

bool ChangeToBridge(CPageRig&) {
    TFrameWlModeSel* page = FormMain->FrameWlModeSel1;
    page->RBtnWirelessBridge->click();
    page->BtnNext->click();
    return NothingShown() && g_Var.DeviceMode == DEVICE_WBRIDGE;
}

bool ChooseDHCP(CPageRig&) {
    TFrameSetupMethod* page = FormMain->FrameSetupMethod1;
    if (!page->RBtnSetIPDHCP->isChecked())
        return false;
    page->BtnNext->click();
    return NothingShown() && g_Var.CurIP.DHCP == 1;
}

bool ConfigureStaticAddress(CPageRig&) {
    TFrameDevIPCfg* page = FormMain->FrameDevIPCfg1;
    page->IPEditIP->SetText("192.168.1.10");
    page->IPEditMask->SetText("255.255.255.0");
    page->IPEditGateway->SetText("192.168.1.1");
    page->BtnNext->click();
    return NothingShown() && g_Var.CurIP.IP == 0xC0A8010A;
}

bool SendProfile(CPageRig&) {
    FormMain->FrameWlProfile1->FrameWlProfConfirm1->BtnNext->click();
    return NothingShown();
}

bool EnterBridgeWpsPage(CPageRig& rig) {
    return rig.Enter(WpsPage()) && BridgePINArrived();
}

// While it lives, the page reads the tick count `start` at "Start WSC Process" and `later` afterwards.
class CWscTicks {
public:
    CWscTicks(uint32_t start, uint32_t later) {
        TFrameWPSMethod::TickCount = [this, start, later] { return m_Calls++ == 0 ? start : later; };
    }
    ~CWscTicks() { TFrameWPSMethod::TickCount = m_Saved; }

private:
    const std::function<uint32_t()> m_Saved = TFrameWPSMethod::TickCount;
    int m_Calls = 0;
};

bool Connect(const char* message = nullptr) {
    WpsPage()->BtnNext->click();
    return message ? Shown(message) : NothingShown();
}

bool PushButton(CPageRig&) {
    return Connect();
}

bool BridgePIN(CPageRig&) {
    WpsPage()->RBtnPIN->click();
    WpsPage()->EdtSSID->setText("Home AP");
    return Connect();
}

// "Idle" arrives `ms` milliseconds after "Start WSC Process"; the access point pairs by push button or by
// the PIN of a client.
std::function<bool(CPageRig&)> IdleAfter(uint32_t ms, bool pin, bool succeeds) {
    return [ms, pin, succeeds](CPageRig&) {
        if (pin) {
            WpsPage()->RBtnPIN->click();
            WpsPage()->EdtPIN->setText("12345670");
        }
        const uint32_t start = 1000;
        CWscTicks ticks(start, start + ms);
        return Connect(succeeds ? nullptr : kConnectFailed);
    };
}

// Nothing ends the pairing: the page gives up after its 3 minutes, here in under 2 s.
bool RunIntoTimeLimit(CPageRig&) {
    CTimerFactory::SetScaleForTests(0.01);
    return Connect(kConnectFailed);
}

// An event of another type arrives while the device runs WPS.
bool OtherEventWhileRunning(CPageRig&) {
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&watch] {
        if (!WpsPage()->WPSRunning)
            return;
        watch.stop();
        PostMessage(MainWindow(), UM_UDP_EVENT, 151, 7);
    });
    watch.start(5);
    return Connect();
}

bool SurveyOnEntry(CPageRig& rig) {
    TFrameSiteSurvey* page = FormMain->FrameSiteSurvey1;
    return rig.Enter(page) &&
           QTest::qWaitFor([page] { return page->SurveyList->topLevelItemCount() == 2; }, 5000) && Settled();
}

// Select on the WPS page opens the access-point list, which surveys; the user cancels once it is filled.
bool SurveyInDialog(CPageRig&) {
    WpsPage()->RBtnPIN->click();
    int rows = 0;
    QTimer::singleShot(0, [&rows] {
        TFormWPSSurvey* dialog = WpsPage()->SurveyDialog;
        if (!dialog)
            return;
        QTreeWidget* list = dialog->FrameWPSSiteSurvey1->SurveyList;
        if (!QTest::qWaitFor([list] { return list->topLevelItemCount() > 0; }, 5000))
            qWarning("the access-point list stayed empty");
        rows = list->topLevelItemCount();
        dialog->BtnCancel->click();
    });
    WpsPage()->BtnSelect->click();
    return rows == 1 && Settled();
}

const std::vector<CPageScenario> kScenarios{
    {"device list: search", AccessPoint, 2, [](CPageRig&) { return true; }, Search},
    {"password: login", AccessPoint, 1, PickFirstDevice, LogInWith("admin")},
    {"password: refused", [] { return WithPassword("s3cret"); }, 1, PickFirstDevice,
     LogInWith("guess", kLoginFailed)},
    {"password: late login reply", AnsweringLoginLate, 1, PickFirstDevice, LogInTooLate},
    {"wireless mode: forward entry", AccessPoint, 1, LoggedIn, EnterModePage},
    {"wireless mode: device in another mode", [] { return ReportingMode(3); }, 1, LoggedIn, EnterModePage},
    {"wireless mode: change", AccessPoint, 1, LoggedInOn(ModePage), ChangeToBridge},
    {"wireless mode: change, reply lost", LosingFirstChange, 1, LoggedInOn(ModePage), ChangeToBridge},
    {"setup method: DHCP", AccessPoint, 1, LoggedInOn(SetupMethodPage), ChooseDHCP},
    {"IP configuration: static address", AccessPoint, 1, OnIPPage, ConfigureStaticAddress},
    {"IP configuration: reply lost", LosingFirstChange, 1, OnIPPage, ConfigureStaticAddress},
    {"profile confirmation: access point", AccessPoint, 1, OnConfirmation(DEVICE_AP), SendProfile},
    {"profile confirmation: AP Client", AccessPoint, 1, OnConfirmation(DEVICE_WBRIDGE), SendProfile},
    {"WPS: AP Client entry reads its PIN", AccessPoint, 1, LoggedInAs(DEVICE_WBRIDGE), EnterBridgeWpsPage},
    {"WPS: push button, configured", [] { return RunningWps(kConfigured); }, 1, LoggedInOn(WpsFrame),
     PushButton},
    {"WPS: PIN, idle 100 s after the start", [] { return RunningWps(kIdleAfterStart); }, 1,
     LoggedInOn(WpsFrame), IdleAfter(100000, true, true)},
    {"WPS: idle over 100 s after the start", [] { return RunningWps(kIdleAfterStart); }, 1,
     LoggedInOn(WpsFrame), IdleAfter(100001, false, false)},
    {"WPS: AP Client PIN, configured", [] { return RunningWps(kConfigured); }, 1, OnBridgeWpsPage, BridgePIN},
    {"WPS: no end reported",
     [] {
         return RunningWps({{258, 20}});
     },
     1, LoggedInOn(WpsFrame), RunIntoTimeLimit},
    {"WPS: another event while running",
     [] {
         return RunningWps({{3, 20}, {34, 300}});
     },
     1, LoggedInOn(WpsFrame), OtherEventWhileRunning},
    {"site survey: logged in", Surveying, 1, LoggedInAs(DEVICE_WBRIDGE), SurveyOnEntry},
    {"site survey: logs in first", Surveying, 1, Chosen, SurveyOnEntry},
    {"WPS access-point list: survey", Surveying, 1, OnBridgeWpsPage, SurveyInDialog},
};
} // namespace

const std::vector<CPageScenario>& PageScenarios() {
    return kScenarios;
}

const CPageScenario* FindPageScenario(const QString& name) {
    for (const CPageScenario& scenario : kScenarios)
        if (name == scenario.Name)
            return &scenario;
    return nullptr;
}

bool ReachScenario(CPageRig& rig, const CPageScenario& scenario) {
    for (int n = 0; n < scenario.Sims; ++n)
        rig.AddSim(scenario.Device());
    return scenario.Reach(rig);
}
