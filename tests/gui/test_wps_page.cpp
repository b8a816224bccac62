// The WPS page inside the real wizard against a simulated device on loopback: what a forward entry prepares
// in each mode, when Connect can be pressed, what each method sends, and how status events, time-outs and
// the one login retry end an attempt.
#include "core/AppLook.h"
#include "core/GlobalVar.h"
#include "core/WPSStatus.h"
#include "pages/TFormWPSSurvey.h"
#include "pages/TFrameSiteSurvey.h"
#include "pages/TFrameSuccess.h"
#include "pages/TFrameWPSMethod.h"
#include "platform/MessageBox.h"
#include "platform/TimerFactory.h"
#include "protocol/TFormUDP.h"
#include "tests/gui/support/PageLook.h"
#include "tests/gui/support/PageRig.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {
// The only message box FailedAndStayed accepts. Any other text, or a second box, counts as a
// different outcome.
const char kConnectFailed[] = "Unable to connect to the device.";
// EnterIn waits for a logged-in bridge's PIN edit to read exactly this text. The tables also use
// it as a bridge PIN that has arrived.
const char kDevicePIN[] = "87654325"; // the simulator's own PIN

// Each key gets a short, distinct value, so forwardEntryPreparesMode can tell which mode's key
// filled which label.
const QByteArray kModeTexts = "[String]\n"
                              "WPSMethod_AP_MODE_PBC_MSG=ap pbc\n"
                              "WPSMethod_AP_MODE_PIN_MSG=ap pin\n"
                              "WPSMethod_AP_MODE_MSG=ap msg\n"
                              "WPSMethod_AP_MODE_SSID=ap ssid\n"
                              "WPSMethod_AP_MODE_DevPIN=ap devpin\n"
                              "WPSMethod_BRIDGE_MODE_PBC_MSG=br pbc\n"
                              "WPSMethod_BRIDGE_MODE_PIN_MSG=br pin\n"
                              "WPSMethod_BRIDGE_MODE_MSG=br msg\n"
                              "WPSMethod_BRIDGE_MODE_SSID=br ssid\n"
                              "WPSMethod_BRIDGE_MODE_DevPIN=br devpin\n";

// Wording as a product's settings file gives it, for the screenshots.
const QByteArray kProductTexts =
    "[String]\n"
    "WPSMethod_AP_MODE_PBC_MSG=Click Connect, then press the WPS button of the wireless client within two "
    "minutes.\n"
    "WPSMethod_AP_MODE_PIN_MSG=Type the PIN of the wireless client, click Connect and start WPS on the "
    "client.\n"
    "WPSMethod_AP_MODE_MSG=Pairing takes up to two minutes. The access point keeps its settings; the client "
    "receives them.\n"
    "WPSMethod_BRIDGE_MODE_PBC_MSG=Click Connect, then press the WPS button of the access point to join "
    "within "
    "two minutes.\n"
    "WPSMethod_BRIDGE_MODE_PIN_MSG=Enter the device PIN at the access point, name its SSID or pick it with "
    "Select, then click Connect.\n"
    "WPSMethod_BRIDGE_MODE_MSG=When pairing succeeds the device restarts its wireless link; this can take "
    "half a minute.\n";

// Only the SSID and the WPS flag vary. The selection test gives one access point with WPS and one
// without, and expects only the WPS one in the dialog's list.
SurveyRecord AccessPoint(const char* ssid, bool wps) {
    SurveyRecord ap;
    CopyText(ap.SSID, ssid);
    ap.Signal = 70;
    ap.Channel = 6;
    ap.Encryption = 3;
    ap.Auth = 3;
    ap.WPS = wps;
    return ap;
}

// Status events the simulator sends after accepting a request: the pairing starts and the device is
// configured; a failure report follows, late enough to fall into the page's wait after "Configured".
const std::vector<WpsStep> kConfiguredScript{{3, 20}, {34, 20}, {2, 100}};

// Every test calls this only after building a CPageRig, so FormMain is the wizard that rig set up.
TFrameWPSMethod* Page() {
    return FormMain->FrameWPSMethod1;
}

// The default is kConfiguredScript. Tests pass other scripts, such as {{3, 20}, {1, 20}}, to reach
// "Idle" instead of "Configured".
DevSimOptions Device(std::vector<WpsStep> script = kConfiguredScript) {
    DevSimOptions options;
    options.Behaviour.WpsScript = std::move(script);
    return options;
}

// The simulated device as the device list and password pages would have chosen it.
const DevSim& AddDevice(CPageRig& rig, DevSimOptions options = Device()) {
    // The MAC and password are read from the options before they are moved into the rig on the
    // next statement. That is why this copy comes first.
    std::copy(options.Device.MAC.begin(), options.Device.MAC.end(), g_Var.Device.MAC);
    g_Var.Password = QString::fromStdString(options.Device.Password);
    const DevSim& sim = rig.AddSim(std::move(options));
    // The engine opens its sockets with the device list's search.
    FormUDP->SendDiscover(4000, true);
    // True as soon as the discovery list holds any device.
    const auto found = [] {
        std::vector<DeviceRecord> list;
        FormUDP->GetDevList(list);
        return !list.empty();
    };
    // A time-out only warns. The test goes on, and later steps such as LogIn then fail.
    if (!QTest::qWaitFor(found, 5000))
        qWarning("the device did not answer the search");
    return sim;
}

// Sends the login and waits up to 5 s for the engine to report that it is logged in.
bool LogIn() {
    FormUDP->SendLogin(5000);
    return QTest::qWaitFor([] { return FormUDP->LoggedIn(); }, 5000);
}

// Enters the page forward. A logged-in bridge is asked for its PIN on entry; the reply is awaited so that it
// cannot cross a test's attempt.
bool EnterIn(CPageRig& rig, int32_t mode) {
    // The mode must be set before entry, because the forward entry prepares the labels, texts and
    // layout for the mode it finds.
    g_Var.DeviceMode = mode;
    if (!rig.Enter(Page()))
        return false;
    // An access point, or a device not logged in, gets no PIN request on entry, so there is
    // nothing to wait for.
    if (mode == DEVICE_AP || !FormUDP->LoggedIn())
        return true;
    return QTest::qWaitFor([] { return Page()->EdtPIN->text() == kDevicePIN; }, 5000);
}

// Presses Connect, which returns when the attempt has ended; true when the wizard then shows the success
// page, false when the page reported the failure.
bool ConnectSucceeds(CPageRig& rig) {
    // Any message box at all counts as the page reporting failure. Only then is the wizard
    // expected to move to the success page.
    Page()->BtnNext->click();
    if (!MessageBoxScript::Shown().isEmpty())
        return false;
    return rig.WaitForPage(FormMain->FrameSuccess1);
}

// The page stayed, having told the user that the attempt failed.
bool FailedAndStayed() {
    // Lets posted events settle before the page's state is read.
    QCoreApplication::processEvents();
    // Four things must hold: exactly the one failure message was shown, the WPS page is still
    // current, no attempt is marked running, and the time-limit timer is stopped.
    return MessageBoxScript::Shown() == QStringList{kConnectFailed} && FormMain->CurrentPage == Page() &&
           !Page()->WPSRunning && !Page()->TimerTimerout->isActive();
}

// Clicking the PIN radio button enables the PIN and SSID edits, as connectEnabled checks. The
// texts are set afterwards, and the SSID defaults to empty.
void ChoosePIN(const QString& pin, const QString& ssid = {}) {
    Page()->RBtnPIN->click();
    Page()->EdtPIN->setText(pin);
    Page()->EdtSSID->setText(ssid);
}

// Hands the page the given tick counts in turn, the last one from then on.
class CFakeTicks {
public:
    // For example, with {5000, 95000} the first call returns 5000, and the second and every later
    // call return 95000, because m_Next stops at the last index.
    explicit CFakeTicks(std::vector<uint32_t> ticks) : m_Ticks(std::move(ticks)) {
        TFrameWPSMethod::TickCount = [this] {
            const uint32_t tick = m_Ticks[m_Next];
            m_Next = std::min(m_Next + 1, m_Ticks.size() - 1);
            return tick;
        };
    }
    // Puts back the function saved at construction, so later tests see the page's usual clock
    // again.
    ~CFakeTicks() { TFrameWPSMethod::TickCount = m_Saved; }

private:
    // Initialised before the constructor body runs, so it holds the function the body then
    // replaces.
    const std::function<uint32_t()> m_Saved = TFrameWPSMethod::TickCount;
    std::vector<uint32_t> m_Ticks;
    std::size_t m_Next = 0;
};
} // namespace

// Each test builds its own CPageRig, and with it the wizard and usually a simulated device. Tests
// that send requests log in first and enter the page through EnterIn, then count the device's
// requests through the rig.
class TestWPSPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void statusTexts_data();
    void statusTexts();
    void forwardEntryPreparesMode_data();
    void forwardEntryPreparesMode();
    void bridgeShowsItsOwnPIN();
    void connectEnabled_data();
    void connectEnabled();
    void entryChecks_data();
    void entryChecks();
    void attemptSendsChoice_data();
    void attemptSendsChoice();
    void idleWindow_data();
    void idleWindow();
    void wscFailEndsAttempt_data();
    void wscFailEndsAttempt();
    void configReadTimeoutFails();
    void loginRetry_data();
    void loginRetry();
    void eventBeforeAcceptanceIgnored();
    void otherStatusRunsIntoTimeLimit();
    void selectPicksAccessPoint_data();
    void selectPicksAccessPoint();
    void pageLooksFinished_data();
    void pageLooksFinished();
};

// Applied once for the whole run, so the page looks and screenshots use the application's styling.
void TestWPSPage::initTestCase() {
    ApplyApplicationLook(*qApp);
}

// The table covers gaps in the codes. 39 and 256 are unknown while 257 to 264 have names, and 265
// and -1 are unknown again.
void TestWPSPage::statusTexts_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Not used";
    QTest::newRow("1") << 1 << "Idle";
    QTest::newRow("2") << 2 << "WSC Fail(Ignore this if Intel/Marvell registrar used)";
    QTest::newRow("3") << 3 << "Start WSC Process";
    QTest::newRow("14") << 14 << "Received M2D";
    QTest::newRow("34") << 34 << "Configured";
    QTest::newRow("38") << 38 << "WAIT PINCODE";
    QTest::newRow("39") << 39 << "Unknown";
    QTest::newRow("256") << 256 << "Unknown";
    QTest::newRow("257") << 257 << "PBC:TOO MANY AP";
    QTest::newRow("258") << 258 << "PBC:NO AP";
    QTest::newRow("264") << 264 << "EAP_REQ_WRONG_VENDOR_TYPE";
    QTest::newRow("265") << 265 << "Unknown";
    QTest::newRow("-1") << -1 << "Unknown";
}

void TestWPSPage::statusTexts() {
    QFETCH(int, status);
    QFETCH(QString, text);
    QCOMPARE(WPSStatusText(status), text);
}

// Without a settings file the three info labels stay empty and only the SSID and PIN captions
// differ by mode. With kModeTexts each label shows the value for its mode.
void TestWPSPage::forwardEntryPreparesMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("ini");
    // LbPBCInfo, LbPINInfo, LbWPSMethodMsg, LbSSID, LbDevPIN
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("access point, built-in")
        << int(DEVICE_AP) << QByteArray()
        << QStringList{"", "", "", "Wireless Device SSID:", "Wireless Device PIN:"};
    QTest::newRow("bridge, built-in")
        << int(DEVICE_WBRIDGE) << QByteArray() << QStringList{"", "", "", "AP SSID:", "Device PIN:"};
    QTest::newRow("access point, settings file")
        << int(DEVICE_AP) << kModeTexts << QStringList{"ap pbc", "ap pin", "ap msg", "ap ssid", "ap devpin"};
    QTest::newRow("bridge, settings file")
        << int(DEVICE_WBRIDGE) << kModeTexts
        << QStringList{"br pbc", "br pin", "br msg", "br ssid", "br devpin"};
}

void TestWPSPage::forwardEntryPreparesMode() {
    QFETCH(int, mode);
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, texts);
    CPageRig rig(ini);
    // A bridge's forward entry copies this access point name into the SSID edit. An access point
    // must clear the edit instead.
    CopyText(g_Var.SurveyAP.SSID, "Chosen AP");
    // What the other mode left behind must not survive a forward entry.
    Page()->EdtSSID->setText("left over");
    // The PIN choice made beforehand must be reset to push button by the forward entry.
    Page()->RBtnPIN->setChecked(true);
    QVERIFY(EnterIn(rig, mode));

    const bool bridge = mode == DEVICE_WBRIDGE;
    const QStringList shown{Page()->LbPBCInfo->text(), Page()->LbPINInfo->text(),
                            Page()->LbWPSMethodMsg->text(), Page()->LbSSID->text(), Page()->LbDevPIN->text()};
    QCOMPARE(shown, texts);
    QVERIFY(Page()->RBtnPBC->isChecked());
    QVERIFY(Page()->BtnNext->isEnabled());
    QVERIFY(!Page()->EdtPIN->isEnabled());
    QCOMPARE(Page()->EdtSSID->text(), bridge ? QString("Chosen AP") : QString());

    // Rows are laid out 23 pixels apart from the PIN radio button. If RBtnPIN sits at y=100, a
    // bridge puts the SSID at 123, Select at 141, the PIN row at 146 and the PIN info at 169. An
    // access point puts the PIN row at 123 and the info at 146.
    const int y = Page()->RBtnPIN->y();
    QCOMPARE(Page()->LbSSID->isVisibleTo(Page()), bridge);
    QCOMPARE(Page()->EdtSSID->isVisibleTo(Page()), bridge);
    QCOMPARE(Page()->BtnSelect->isVisibleTo(Page()), bridge);
    QCOMPARE(Page()->EdtPIN->isVisibleTo(Page()), !bridge);
    QCOMPARE(Page()->LbDevPINCode->isVisibleTo(Page()), bridge);
    const int pinRow = y + (bridge ? 46 : 23);
    QCOMPARE(Page()->LbDevPIN->y(), pinRow);
    QCOMPARE(Page()->EdtPIN->y(), pinRow);
    QCOMPARE(Page()->LbPINInfo->y(), pinRow + 23);
    if (bridge) {
        QCOMPARE(Page()->EdtSSID->y(), y + 23);
        QCOMPARE(Page()->BtnSelect->y(), y + 41);
        // In bridge mode the label showing the device's PIN takes the place of the PIN edit, which
        // is hidden there.
        QCOMPARE(Page()->LbDevPINCode->geometry(), Page()->EdtPIN->geometry());
    }
}

// Before entry the PIN label shows a row of dots. A forward entry fills both the label and the PIN
// edit from one StationGetConfig request.
void TestWPSPage::bridgeShowsItsOwnPIN() {
    CPageRig rig;
    AddDevice(rig);
    QVERIFY(LogIn());
    QCOMPARE(Page()->LbDevPINCode->text(), QString("................"));
    QVERIFY(EnterIn(rig, DEVICE_WBRIDGE));
    QCOMPARE(Page()->LbDevPINCode->text(), QString(kDevicePIN));
    QCOMPARE(Page()->EdtPIN->text(), QString(kDevicePIN));
    QCOMPARE(rig.Requests("StationGetConfig"), 1);

    // Going back to the page keeps what the user chose and asks the device nothing.
    ChoosePIN(kDevicePIN, "Typed AP");
    // Leaving to the success page and coming back with back=1 is a back entry.
    QVERIFY(FormMain->ShowPage(FormMain->FrameSuccess1, 0, 0));
    QVERIFY(FormMain->ShowPage(Page(), 1, 0));
    // Gives any request that a back entry might send time to reach the simulator before it is
    // counted.
    QTest::qWait(50);
    QVERIFY(Page()->RBtnPIN->isChecked());
    QCOMPARE(Page()->EdtSSID->text(), QString("Typed AP"));
    QCOMPARE(rig.Requests("StationGetConfig"), 1);

    // Every forward entry asks again.
    QVERIFY(FormMain->ShowPage(FormMain->FrameSuccess1, 0, 0));
    // A second forward entry sends a second request and resets the choice to push button.
    QVERIFY(EnterIn(rig, DEVICE_WBRIDGE));
    QTRY_COMPARE(rig.Requests("StationGetConfig"), 2);
    QVERIFY(Page()->RBtnPBC->isChecked());
}

// With the PIN method an access point needs an eight-digit PIN. The row with no checksum shows
// that no checksum is required. A bridge needs its own PIN to have arrived and an SSID.
void TestWPSPage::connectEnabled_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pin");
    QTest::addColumn<QString>("pinText");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<bool>("enabled");
    const int ap = DEVICE_AP;
    const int bridge = DEVICE_WBRIDGE;
    QTest::newRow("ap push button") << ap << false << ""
                                    << "" << true;
    QTest::newRow("ap PIN empty") << ap << true << ""
                                  << "" << false;
    QTest::newRow("ap PIN of seven digits") << ap << true << "1234567"
                                            << "" << false;
    QTest::newRow("ap PIN of eight digits, no checksum") << ap << true << "01234567"
                                                         << "" << true;
    QTest::newRow("bridge push button") << bridge << false << ""
                                        << "" << true;
    QTest::newRow("bridge PIN not arrived") << bridge << true << ""
                                            << "Home" << false;
    QTest::newRow("bridge PIN without SSID") << bridge << true << kDevicePIN << "" << false;
    QTest::newRow("bridge PIN and SSID") << bridge << true << kDevicePIN << "Home" << true;
}

void TestWPSPage::connectEnabled() {
    QFETCH(int, mode);
    QFETCH(bool, pin);
    QFETCH(QString, pinText);
    QFETCH(QString, ssid);
    QFETCH(bool, enabled);
    CPageRig rig;
    QVERIFY(EnterIn(rig, mode));
    if (pin)
        ChoosePIN(pinText, ssid);
    QCOMPARE(Page()->BtnNext->isEnabled(), enabled);
    QCOMPARE(Page()->EdtPIN->isEnabled(), pin);
    QCOMPARE(Page()->EdtSSID->isEnabled(), pin);
    QCOMPARE(Page()->BtnSelect->isEnabled(), pin);
    if (mode == DEVICE_AP && pin) {
        Page()->EdtPIN->clear();
        // Only digits are kept, and at most eight of them: "12ab-34 5678901" becomes "12345678".
        QTest::keyClicks(Page()->EdtPIN, "12ab-34 5678901");
        QCOMPARE(Page()->EdtPIN->text(), QString("12345678"));
        QVERIFY(Page()->BtnNext->isEnabled());
    }
}

// Each row expects exactly this message, with the texts as the page spells them.
void TestWPSPage::entryChecks_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("message");
    QTest::newRow("ap, no PIN") << int(DEVICE_AP) << ""
                                << ""
                                << "Invaild PIN Code";
    QTest::newRow("bridge, PIN not arrived") << int(DEVICE_WBRIDGE) << ""
                                             << "Home"
                                             << "Invaild PIN Code";
    QTest::newRow("bridge, no SSID") << int(DEVICE_WBRIDGE) << kDevicePIN << ""
                                     << "Invaild SSID";
    // 32 characters but 64 bytes: cut to fit the profile it would name another network. The message says the
    // limit counts bytes.
    QTest::newRow("bridge, SSID too long") << int(DEVICE_WBRIDGE) << kDevicePIN << QString(32, QChar(0xE4))
                                           << "The SSID is too long: it may have at most 32 bytes, and an "
                                              "accented letter takes two or more of them.";
}

void TestWPSPage::entryChecks() {
    QFETCH(int, mode);
    QFETCH(QString, pin);
    QFETCH(QString, ssid);
    QFETCH(QString, message);
    CPageRig rig;
    AddDevice(rig); // not logged in: a bridge's own PIN never arrives to overwrite the test's
    QVERIFY(EnterIn(rig, mode));
    ChoosePIN(pin, ssid);
    // A value no request sets. Finding it unchanged shows that the checks stopped the attempt
    // before WPSMethod was written.
    g_Var.WPSMethod = 7;
    Page()->BtnNextClick(); // Connect may be disabled; the checks still guard the request
    QCOMPARE(MessageBoxScript::Shown(), QStringList{message});
    // Gives a request that got through time to reach the simulator before the WPS requests are
    // counted.
    QTest::qWait(50);
    QCOMPARE(rig.Requests("WPSPIN") + rig.Requests("WPSPBC"), 0);
    QCOMPARE(g_Var.WPSMethod, 7);
    QCOMPARE(FormMain->CurrentPage, static_cast<TFrameBase*>(Page()));
}

// "sent" is what the simulator records as the last WPS request. It is "pbc" for push button and
// "pin:" followed by the PIN for an access point or the SSID for a bridge.
void TestWPSPage::attemptSendsChoice_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pin");
    QTest::addColumn<QString>("pinText");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("sent");
    // An access point is read back after "Configured"; a bridge is done at once.
    QTest::addColumn<int>("configReads");
    QTest::newRow("ap push button") << int(DEVICE_AP) << false << ""
                                    << ""
                                    << "pbc" << 1;
    QTest::newRow("ap PIN with leading zero") << int(DEVICE_AP) << true << "01234567"
                                              << ""
                                              << "pin:01234567" << 1;
    QTest::newRow("bridge push button") << int(DEVICE_WBRIDGE) << false << ""
                                        << ""
                                        << "pbc" << 0;
    QTest::newRow("bridge PIN names the AP") << int(DEVICE_WBRIDGE) << true << kDevicePIN << "Home AP"
                                             << "pin:Home AP" << 0;
}

void TestWPSPage::attemptSendsChoice() {
    QFETCH(int, mode);
    QFETCH(bool, pin);
    QFETCH(QString, pinText);
    QFETCH(QString, ssid);
    QFETCH(QString, sent);
    QFETCH(int, configReads);
    CPageRig rig;
    const DevSim& sim = AddDevice(rig);
    QVERIFY(LogIn());
    QVERIFY(EnterIn(rig, mode));
    if (pin)
        ChoosePIN(pinText, ssid);
    QVERIFY(ConnectSucceeds(rig));
    QCOMPARE(QString::fromStdString(sim.Device(0).State().LastWps), sent);
    QCOMPARE(rig.Requests("GetConfig"), configReads);
    // WPSMethod is 0 after a PIN attempt and 1 after a push-button attempt.
    QCOMPARE(g_Var.WPSMethod, pin ? 0 : 1);
    if (pin && mode == DEVICE_AP)
        QCOMPARE(g_Var.NewProfile.PeerPIN, 1234567);
    if (pin && mode == DEVICE_WBRIDGE)
        QCOMPARE(TextOf(g_Var.NewProfile.SSID), std::string_view("Home AP"));
}

// "start" is the tick at the start of the attempt and "idle" the tick when "Idle" is handled.
// 95000 - 5000 = 90 s and 100 s succeed, while 101 s fails. Across the wrap, 0x00010000 -
// 0xFFFFF000 in 32-bit unsigned arithmetic is 69632 ms, within the window.
void TestWPSPage::idleWindow_data() {
    QTest::addColumn<uint>("start");
    QTest::addColumn<uint>("idle");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("90 s after the start") << 5000u << 95000u << true;
    QTest::newRow("100 s after the start") << 5000u << 105000u << true;
    QTest::newRow("101 s after the start") << 5000u << 106000u << false;
    QTest::newRow("across the counter's wrap") << 0xFFFFF000u << 0x00010000u << true;
}

void TestWPSPage::idleWindow() {
    QFETCH(uint, start);
    QFETCH(uint, idle);
    QFETCH(bool, succeeds);
    CPageRig rig;
    // The simulator reports the start of pairing and then "Idle", 20 after it.
    AddDevice(rig, Device({{3, 20}, {1, 20}}));
    QVERIFY(LogIn());
    QVERIFY(EnterIn(rig, DEVICE_WBRIDGE));
    // Installed after entry, so the first tick the page reads is the start and every later one is
    // the idle time.
    CFakeTicks ticks({start, idle});
    QCOMPARE(ConnectSucceeds(rig), succeeds);
    // "Idle" in time: a 25 s wait, then the configuration read whose reply is the success.
    QCOMPARE(rig.Requests("GetConfig"), succeeds ? 1 : 0);
    if (!succeeds)
        QVERIFY(FailedAndStayed());
}

// With NonWorking=1 a "WSC Fail" still shows the failure message, but the wizard then moves on to
// the success page.
void TestWPSPage::wscFailEndsAttempt_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("movesOn");
    QTest::newRow("normal") << QByteArray() << false;
    QTest::newRow("test mode") << QByteArray("[Setting]\nNonWorking=1\n") << true;
}

void TestWPSPage::wscFailEndsAttempt() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, movesOn);
    CPageRig rig(ini);
    // The failure arrives before "Configured", so the attempt has already ended when "Configured"
    // comes.
    AddDevice(rig, Device({{3, 20}, {2, 20}, {34, 20}}));
    QVERIFY(LogIn());
    QVERIFY(EnterIn(rig, DEVICE_WBRIDGE));
    Page()->BtnNext->click();
    QCOMPARE(MessageBoxScript::Shown(), QStringList{kConnectFailed});
    // The time-limit timer must already be stopped once Connect returns, in both modes.
    QVERIFY(!Page()->TimerTimerout->isActive());
    if (movesOn)
        QVERIFY(rig.WaitForPage(FormMain->FrameSuccess1));
    else
        QVERIFY(FailedAndStayed());
}

// The reply to the first configuration read is lost. An access point's attempt then fails after a
// single read, with no second GetConfig.
void TestWPSPage::configReadTimeoutFails() {
    CPageRig rig;
    DevSimOptions options = Device();
    options.Behaviour.Faults[CMD_GET_CONFIG] = FaultRule{1, 0, 0};
    AddDevice(rig, options);
    QVERIFY(LogIn());
    QVERIFY(EnterIn(rig, DEVICE_AP));
    QVERIFY(!ConnectSucceeds(rig));
    QVERIFY(FailedAndStayed());
    QCOMPARE(rig.Requests("GetConfig"), 1);
}

// Only a device that was already logged in gets the retry: one logout, one login and the request
// sent again. A second lost reply fails the attempt. A page that had to log in itself does not
// retry, so one login and one request are sent.
void TestWPSPage::loginRetry_data() {
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("lostReplies");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("logins");
    QTest::addColumn<int>("logouts");
    QTest::addColumn<int>("requests");
    QTest::newRow("logged in, answered") << true << 0 << true << 1 << 0 << 1;
    QTest::newRow("logged in, one reply lost") << true << 1 << true << 2 << 1 << 2;
    QTest::newRow("logged in, two replies lost") << true << 2 << false << 2 << 1 << 2;
    QTest::newRow("logs in first, answered") << false << 0 << true << 1 << 0 << 1;
    QTest::newRow("logs in first, reply lost") << false << 1 << false << 1 << 0 << 1;
}

void TestWPSPage::loginRetry() {
    QFETCH(bool, loggedIn);
    QFETCH(int, lostReplies);
    QFETCH(bool, succeeds);
    QFETCH(int, logins);
    QFETCH(int, logouts);
    QFETCH(int, requests);
    CPageRig rig;
    DevSimOptions options = Device();
    // The WPS request is the only setting this page sends.
    options.Behaviour.Faults[CMD_SET_CONFIG] = FaultRule{lostReplies, 0, 0};
    AddDevice(rig, options);
    if (loggedIn)
        QVERIFY(LogIn());
    QVERIFY(EnterIn(rig, DEVICE_AP));
    QCOMPARE(ConnectSucceeds(rig), succeeds);
    if (!succeeds)
        QVERIFY(FailedAndStayed());
    QCOMPARE(rig.Requests("Login"), logins);
    QCOMPARE(rig.Requests("Logout"), logouts);
    QCOMPARE(rig.Requests("WPSPBC"), requests);
}

// The device's script reports only a failure. A "Configured" posted before the device accepts the
// request must be ignored, or a bridge's attempt would end as a success.
void TestWPSPage::eventBeforeAcceptanceIgnored() {
    CPageRig rig;
    DevSimOptions options = Device({{2, 20}});
    // The acceptance comes late (the wizard's 10 s reply wait lasts 1 s here).
    options.Behaviour.Faults[CMD_SET_CONFIG] = FaultRule{0, 1, 400};
    AddDevice(rig, options);
    QVERIFY(LogIn());
    QVERIFY(EnterIn(rig, DEVICE_WBRIDGE));
    // A "Configured" before the device took the request would end a bridge's attempt as a success.
    QTimer::singleShot(100, [] { PostToMainWindow(UM_UDP_EVENT, TLVTYPE_OTHER_WPS_STATUS, 34); });
    QVERIFY(!ConnectSucceeds(rig));
    QVERIFY(FailedAndStayed());
}

void TestWPSPage::otherStatusRunsIntoTimeLimit() {
    CPageRig rig;
    AddDevice(rig, Device({{3, 20}, {258, 20}, {264, 20}}));
    QVERIFY(LogIn());
    QVERIFY(EnterIn(rig, DEVICE_AP));
    // The 3 minutes pass in 3.6 s, well before the progress window's 5 minutes.
    CTimerFactory::SetScaleForTests(0.02);
    bool timeLimit = false;
    // Records that the attempt ended through the time-limit timer, not through a status event.
    // Neither 258 nor 264 ends it.
    QObject::connect(Page()->TimerTimerout, &QTimer::timeout, [&timeLimit] { timeLimit = true; });
    QVERIFY(!ConnectSucceeds(rig));
    QVERIFY(timeLimit);
    QVERIFY(FailedAndStayed());
    QCOMPARE(rig.Requests("GetConfig"), 0);
}

// Select takes the access point chosen in the dialog. Cancel keeps the SSID typed before.
void TestWPSPage::selectPicksAccessPoint_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("ssid");
    QTest::newRow("Select") << "BtnSelect"
                            << "Office";
    QTest::newRow("Cancel") << "BtnCancel"
                            << "Typed";
}

void TestWPSPage::selectPicksAccessPoint() {
    QFETCH(QString, button);
    QFETCH(QString, ssid);
    CPageRig rig;
    DevSimOptions options = Device();
    options.Behaviour.Survey = {AccessPoint("Office", true), AccessPoint("Plain", false)};
    AddDevice(rig, options);
    QVERIFY(LogIn());
    QVERIFY(EnterIn(rig, DEVICE_WBRIDGE));
    ChoosePIN(kDevicePIN, "Typed");
    FormMain->show();
    QStringList rows;
    // Runs inside the modal loop that clicking Select starts. If no survey dialog exists, it
    // closes whatever modal widget is active, so the click can return.
    QTimer::singleShot(0, [&rows, button] {
        TFormWPSSurvey* dialog = Page()->SurveyDialog;
        if (!dialog) {
            QApplication::activeModalWidget()->close();
            return;
        }
        // The dialog's survey reply reaches it only through the page.
        QTreeWidget* list = dialog->FrameWPSSiteSurvey1->SurveyList;
        // Waits up to 5 s for the survey rows. Of the two access points only "Office", which has
        // WPS, is expected to be listed.
        if (QTest::qWaitFor([list] { return list->topLevelItemCount() > 0; }, 5000))
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                rows << list->topLevelItem(i)->text(kSurveyColSSID);
        // Chooses the first row before pressing the button, so Select has an access point to take.
        if (list->topLevelItemCount() > 0)
            list->setCurrentItem(list->topLevelItem(0));
        dialog->findChild<QAbstractButton*>(button)->click();
    });
    Page()->BtnSelect->click();
    QCOMPARE(rows, QStringList{"Office"});
    QCOMPARE(Page()->EdtSSID->text(), ssid);
    // Once the dialog has closed the page no longer holds it. Connect must stay enabled because a
    // PIN and an SSID are set.
    QVERIFY(!Page()->SurveyDialog);
    QVERIFY(Page()->BtnNext->isEnabled());
    QCOMPARE(rig.Requests("SiteSurvey"), 1);
}

// Each mode gets its own screenshot name.
void TestWPSPage::pageLooksFinished_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("access point") << int(DEVICE_AP) << "wps-ap";
    QTest::newRow("bridge") << int(DEVICE_WBRIDGE) << "wps-bridge";
}

void TestWPSPage::pageLooksFinished() {
    QFETCH(int, mode);
    QFETCH(QString, screenshot);
    CPageRig rig(kProductTexts);
    AddDevice(rig);
    QVERIFY(LogIn());
    CopyText(g_Var.SurveyAP.SSID, "Office-5G");
    QVERIFY(EnterIn(rig, mode));
    Page()->RBtnPIN->click();
    if (mode == DEVICE_AP)
        QTest::keyClicks(Page()->EdtPIN, "12345670");
    FormMain->show();
    // A screenshot is saved only when every look check passed.
    CheckLooksFinished(*Page());
    if (!QTest::currentTestFailed())
        SaveScreenshot(FormMain, screenshot);
}

QTEST_MAIN(TestWPSPage)
#include "test_wps_page.moc"
