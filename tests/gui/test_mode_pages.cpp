// The wireless mode and wireless method pages inside the real wizard, against a simulated device.
#include "core/AppLook.h"
#include "core/GlobalVar.h"
#include "pages/TFrameAdhocMode.h"
#include "pages/TFrameDevList.h"
#include "pages/TFrameSetWlMethod.h"
#include "pages/TFrameSetupMethod.h"
#include "pages/TFrameWlConfig.h"
#include "pages/TFrameWlModeSel.h"
#include "platform/MessageBox.h"
#include "protocol/TFormUDP.h"
#include "tests/gui/support/PageLook.h"
#include "tests/gui/support/PageRig.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

namespace {
// The only message box text expected when a mode change cannot reach the device.
const char kConnectError[] = "Unable to connect to the device.";

// A simulated device that reports the given mode and otherwise keeps the default options.
DevSimOptions Device(int mode) {
    DevSimOptions options;
    options.Device.Config.DeviceMode = mode;
    return options;
}

TFrameWlModeSel* ModePage() {
    return FormMain->FrameWlModeSel1;
}
TFrameSetWlMethod* MethodPage() {
    return FormMain->FrameSetWlMethod1;
}
TFrameBase* Shown() {
    return FormMain->CurrentPage;
}
} // namespace

class TestModePages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void entryAsksDeviceMode();
    void sameModeMovesOnWithoutRequest();
    void modeChange_data();
    void modeChange();
    void backLogsOut();
    void methodEntry_data();
    void methodEntry();
    void methodChoice_data();
    void methodChoice();
    void pagesLookFinished_data();
    void pagesLookFinished();
};

// Applies the look once before any case, so every page below is built with it.
void TestModePages::initTestCase() {
    ApplyApplicationLook(*qApp);
}

// Forward entries ask the device; an entry by Back shows the mode last known.
void TestModePages::entryAsksDeviceMode() {
    CPageRig rig;
    rig.AddSim(Device(DEVICE_WBRIDGE));
    QVERIFY(LogInToFirstDevice(rig, "admin"));
    // Logging in moves forward onto the mode page, which asks the device for its mode exactly
    // once.
    QTRY_COMPARE(rig.Requests("GetMode"), 1);
    QTRY_VERIFY(ModePage()->RBtnWirelessBridge->isChecked());

    g_Var.DeviceMode = DEVICE_AP; // as if the device had reported access point before
    QVERIFY(FormMain->ShowPage(FormMain->FrameSetupMethod1, 0, 0));
    // The 1 enters by Back: the page shows the stored mode at once and sends no query.
    QVERIFY(FormMain->ShowPage(ModePage(), 1, 0));
    QVERIFY(ModePage()->RBtnAPMode->isChecked());
    // Gives a late query time to appear, so the unchanged count shows that none was sent.
    QTest::qWait(100);
    QCOMPARE(rig.Requests("GetMode"), 1);
    QVERIFY(ModePage()->RBtnAPMode->isChecked());

    QVERIFY(FormMain->ShowPage(FormMain->FrameSetupMethod1, 0, 0));
    // A forward entry shows the stored mode first, then replaces it and the stored value with the
    // device's answer, making a second query.
    QVERIFY(FormMain->ShowPage(ModePage(), 0, 0));
    QVERIFY(ModePage()->RBtnAPMode->isChecked()); // until the device answers
    QTRY_VERIFY(ModePage()->RBtnWirelessBridge->isChecked());
    QCOMPARE(g_Var.DeviceMode, int(DEVICE_WBRIDGE));
    QCOMPARE(rig.Requests("GetMode"), 2);
    QVERIFY(!ModePage()->RBtnAPMode->isChecked());
}

void TestModePages::sameModeMovesOnWithoutRequest() {
    CPageRig rig;
    rig.AddSim(Device(DEVICE_AP));
    QVERIFY(LogInToFirstDevice(rig, "admin"));
    // Next with the mode the device already has goes on with no change request and no message.
    ModePage()->BtnNext->click();
    QVERIFY(rig.WaitForPage(FormMain->FrameSetupMethod1));
    QCOMPARE(rig.Requests("SetMode"), 0);
    QVERIFY(MessageBoxScript::Shown().isEmpty());
}

// The device works as AP Client; the user picks access point.
void TestModePages::modeChange_data() {
    // How many replies to the configuration command the simulated device drops.
    QTest::addColumn<int>("lostReplies");
    QTest::addColumn<bool>("loggedOut");
    // Runs with the NonWorking setting, read by the rig from its ini text.
    QTest::addColumn<bool>("nonWorking");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("logins");
    QTest::addColumn<int>("setModes");
    // The mode the simulated device ends with, which can differ from what the wizard believes.
    QTest::addColumn<int>("deviceMode");
    QTest::newRow("switched") << 0 << false << false << true << 1 << 1 << int(DEVICE_AP);
    // One lost reply makes the page log in again and resend, so both counts reach 2 and the change
    // succeeds.
    QTest::newRow("lost reply: new login, resent") << 1 << false << false << true << 2 << 2 << int(DEVICE_AP);
    // The device takes the mode; only its answers are lost.
    QTest::newRow("lost twice") << 2 << false << false << false << 2 << 2 << int(DEVICE_AP);
    QTest::newRow("lost twice, test mode") << 2 << false << true << false << 2 << 2 << int(DEVICE_AP);
    // The second login is refused, so no change request is sent and the device keeps AP Client.
    QTest::newRow("login refused") << 0 << true << false << false << 2 << 0 << int(DEVICE_WBRIDGE);
}

void TestModePages::modeChange() {
    QFETCH(int, lostReplies);
    QFETCH(bool, loggedOut);
    QFETCH(bool, nonWorking);
    QFETCH(bool, changed);
    QFETCH(int, logins);
    QFETCH(int, setModes);
    QFETCH(int, deviceMode);
    CPageRig rig(nonWorking ? "[Setting]\nNonWorking=1\n" : "");
    DevSimOptions options = Device(DEVICE_WBRIDGE);
    options.Behaviour.Faults[CMD_SET_CONFIG] = FaultRule{lostReplies, 0, 0};
    const DevSim& sim = rig.AddSim(options);
    QVERIFY(LogInToFirstDevice(rig, "admin"));
    // Waits until the mode query has been answered, so the change below does not overlap it.
    QTRY_COMPARE(FormUDP->WaitCmd(), int(WAIT_NONE)); // the mode query has its answer
    if (loggedOut) {
        // Logging out forces a new login before the change, and the wrong password gets that login
        // refused.
        FormUDP->SendLogout(0);
        g_Var.Password = "wrong"; // the new login is refused
    }
    ModePage()->RBtnAPMode->setChecked(true);
    ModePage()->BtnNext->click();
    // These checks follow the click directly, so the whole exchange, retries included, has ended
    // when the click returns.
    QCOMPARE(sim.Device(0).State().Config.DeviceMode, deviceMode);
    QCOMPARE(rig.Requests("Login"), logins);
    QCOMPARE(rig.Requests("SetMode"), setModes);
    if (changed) {
        QCOMPARE(g_Var.DeviceMode, int(DEVICE_AP));
        QVERIFY(rig.WaitForPage(FormMain->FrameSetupMethod1));
        // One read belongs to the login and one follows the change.
        QCOMPARE(rig.Requests("GetConfig"), 2); // the login's, and the read after the change
        QVERIFY(MessageBoxScript::Shown().isEmpty());
        return;
    }
    QCOMPARE(MessageBoxScript::Shown(), QStringList{kConnectError});
    // Gives a late page change time to happen before the shown page is checked.
    QTest::qWait(50);
    // With NonWorking set, a failed change is treated as made: access point is stored and the
    // wizard moves on.
    if (nonWorking) {
        QCOMPARE(g_Var.DeviceMode, int(DEVICE_AP));
        QCOMPARE(Shown(), static_cast<TFrameBase*>(FormMain->FrameSetupMethod1));
        return;
    }
    // The mode known before is back, so Next tries the change again instead of going on as if it was made.
    QCOMPARE(g_Var.DeviceMode, int(DEVICE_WBRIDGE));
    QCOMPARE(Shown(), static_cast<TFrameBase*>(ModePage()));
    QVERIFY(ModePage()->RBtnAPMode->isChecked());
    // Restores the right password so that the retry's login succeeds.
    if (loggedOut)
        g_Var.Password = "admin";
    ModePage()->BtnNext->click();
    QVERIFY(rig.WaitForPage(FormMain->FrameSetupMethod1));
    QCOMPARE(rig.Requests("SetMode"), setModes + 1);
    QCOMPARE(g_Var.DeviceMode, int(DEVICE_AP));
}

void TestModePages::backLogsOut() {
    CPageRig rig;
    rig.AddSim(Device(DEVICE_AP));
    QVERIFY(LogInToFirstDevice(rig, "admin"));
    // The count after login, so that going Back can be shown to start no new search.
    const int discovers = rig.Requests("Discover");
    ModePage()->BtnBack->click();
    QVERIFY(rig.WaitForPage(FormMain->FrameDevList1));
    QVERIFY(!FormUDP->LoggedIn());
    // The logout request reaches the device a little later than the page change.
    QTRY_COMPARE(rig.Requests("Logout"), 1);
    QCOMPARE(rig.Requests("Discover"), discovers); // entered by Back: no new search
}

void TestModePages::methodEntry_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    // Both mode texts are given; the row without texts expects an empty label.
    const QByteArray both = "[String]\nSetWlMethod_AP_MODE_MSG=For the access point.\n"
                            "SetWlMethod_BRIDGE_MODE_MSG=For the client.\n";
    QTest::newRow("access point") << both << int(DEVICE_AP) << "For the access point.";
    QTest::newRow("AP Client") << both << int(DEVICE_WBRIDGE) << "For the client.";
    QTest::newRow("no texts") << QByteArray() << int(DEVICE_AP) << "";
}

// Forward entries offer manual setup with the text of the mode; an entry by Back keeps what the user left.
void TestModePages::methodEntry() {
    QFETCH(QByteArray, ini);
    QFETCH(int, mode);
    QFETCH(QString, text);
    CPageRig rig(ini);
    g_Var.DeviceMode = mode;
    QVERIFY(rig.Enter(MethodPage()));
    QVERIFY(MethodPage()->RBtnManual->isChecked());
    QCOMPARE(MethodPage()->LbSetWlMsg->text(), text);

    // The user picks WPS and the stored mode flips, to show what an entry by Back keeps.
    MethodPage()->RBtnWPS->setChecked(true);
    g_Var.DeviceMode = mode == DEVICE_AP ? DEVICE_WBRIDGE : DEVICE_AP;
    QVERIFY(FormMain->ShowPage(FormMain->FrameSetupMethod1, 0, 0));
    QVERIFY(FormMain->ShowPage(MethodPage(), 1, 0));
    QVERIFY(MethodPage()->RBtnWPS->isChecked());
    // The label keeps the earlier mode's text, so an entry by Back does not rewrite it.
    QCOMPARE(MethodPage()->LbSetWlMsg->text(), text);

    QVERIFY(FormMain->ShowPage(FormMain->FrameSetupMethod1, 0, 0));
    QVERIFY(FormMain->ShowPage(MethodPage(), 0, 0));
    // A forward entry offers manual setup again, whatever the user picked before.
    QVERIFY(MethodPage()->RBtnManual->isChecked());
}

void TestModePages::methodChoice_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // WPS stores 0 and manual stores 1; with neither checked, the value held before stays.
    QTest::newRow("WPS") << "RBtnWPS" << 1 << 0;
    QTest::newRow("manual") << "RBtnManual" << 0 << 1;
    QTest::newRow("neither: kept") << "" << 0 << 0;
    QTest::newRow("neither: kept too") << "" << 2 << 2;
}

void TestModePages::methodChoice() {
    QFETCH(QString, choice);
    QFETCH(int, before);
    QFETCH(int, after);
    CPageRig rig;
    g_Var.DeviceMode = DEVICE_AP;
    QVERIFY(rig.Enter(MethodPage()));
    for (QRadioButton* radio : {MethodPage()->RBtnManual, MethodPage()->RBtnWPS}) {
        // Turning exclusivity off lets both buttons be unchecked, which the rows with neither
        // need.
        radio->setAutoExclusive(false);
        radio->setChecked(radio->objectName() == choice);
    }
    g_Var.WlSetupMethod = before;
    MethodPage()->BtnNext->click();
    QCOMPARE(g_Var.WlSetupMethod, after);
    // A kept 0 still leaves the page; a kept 2 stays on it.
    QTRY_VERIFY(Shown() != MethodPage() || after == 2); // 2 leads nowhere
}

void TestModePages::pagesLookFinished_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("mode") << "FrameWlModeSel1"
                          << "mode";
    QTest::newRow("method") << "FrameSetWlMethod1"
                            << "wireless-method";
    QTest::newRow("wireless configuration") << "FrameWlConfig1"
                                            << "";
    QTest::newRow("ad-hoc") << "FrameAdhocMode1"
                            << "";
}

void TestModePages::pagesLookFinished() {
    QFETCH(QString, page);
    QFETCH(QString, screenshot);
    // The setup sets access-point mode, so the method page shows the long access-point text given
    // here.
    CheckPageLooks(
        page,
        "[String]\nSetWlMethod_AP_MODE_MSG=WPS sets up this access point and a WPS-capable adapter "
        "with a push of a button. Choose manual setup to type the network name and key yourself.\n",
        screenshot, [] { g_Var.DeviceMode = DEVICE_AP; });
}

// Creates the application object that the widgets and the wizard need.
QTEST_MAIN(TestModePages)
#include "test_mode_pages.moc"
