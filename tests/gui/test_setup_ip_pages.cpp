// The setup method and IP configuration pages inside the real wizard, against a simulated device.
#include "app/AppLook.h"
#include "app/FormMain.h"
#include "app/GlobalVar.h"
#include "pages/TFrameDevIPCfg.h"
#include "pages/TFrameSetWlMethod.h"
#include "pages/TFrameSetupMethod.h"
#include "pages/TFrameWlModeSel.h"
#include "platform/MessageBox.h"
#include "protocol/TFormUDP.h"
#include "tests/gui/support/PageLook.h"
#include "tests/gui/support/PageRig.h"
#include "tests/support/EngineProbe.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

namespace {
const char kConnectError[] = "Unable to connect to the device.";
const char kShowHidden[] = "[FormMain_FrameSetupMethod1_Visible]\nRBtnSetWireless=1\nRBtnWebUI=1\n"
                           "RBtnSetAdvance=1\n";

// Also remembers the addresses it was asked to open.
class CWebShell : public CRecordingShell {
public:
    bool Open(const QString& target) override {
        Opened << target;
        return true;
    }
    QStringList Opened;
};

TFrameSetupMethod* SetupPage() {
    return FormMain->FrameSetupMethod1;
}
TFrameBase* Shown() {
    return FormMain->CurrentPage;
}

DevSimOptions StaticDevice(int lostSettingReplies = 0) {
    DevSimOptions options;
    options.Device.Config.IP.DHCP = 0;
    options.Behaviour.Faults[CMD_SET_CONFIG] = FaultRule{lostSettingReplies, 0, 0};
    return options;
}

// Logged in, on the setup method page of an access point.
bool ReachSetupMethod(CPageRig& rig) {
    if (!LogInToFirstDevice(rig, "admin"))
        return false;
    FormMain->FrameWlModeSel1->BtnNext->click();
    if (!rig.WaitForPage(SetupPage()) || !QTest::qWaitFor([] { return FormUDP->WaitCmd() == WAIT_NONE; }))
        return false;
    QCoreApplication::processEvents(); // the mode query's answer reaches the wizard
    return true;
}
} // namespace

class TestSetupIPPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void setupShowsCurrentAddress_data();
    void setupShowsCurrentAddress();
    void setupNextCaption_data();
    void setupNextCaption();
    void dhcp_data();
    void dhcp();
    void staticGoesToIPPage();
    void hiddenChoices_data();
    void hiddenChoices();
    void pagesLookFinished_data();
    void pagesLookFinished();
};

void TestSetupIPPages::initTestCase() {
    ApplyApplicationLook(*qApp);
}

void TestSetupIPPages::setupShowsCurrentAddress_data() {
    QTest::addColumn<uint>("ip");
    QTest::addColumn<uint>("gateway");
    QTest::addColumn<QString>("ipText");
    QTest::addColumn<QString>("gatewayText");
    QTest::newRow("gateway") << 0xC0A80102u << 0xC0A80101u << "192.168.1.2"
                             << "192.168.1.1";
    QTest::newRow("gateway 0") << 0xC0A80102u << 0u << "192.168.1.2"
                               << "";
    QTest::newRow("gateway all ones") << 0u << 0xFFFFFFFFu << "0.0.0.0"
                                      << "";
}

// Every entry shows what the device reports now, also an entry by Back.
void TestSetupIPPages::setupShowsCurrentAddress() {
    QFETCH(uint, ip);
    QFETCH(uint, gateway);
    QFETCH(QString, ipText);
    QFETCH(QString, gatewayText);
    CPageRig rig;
    g_Var.CurIP = {0, ip, 0xFFFF0000u, gateway, 0, 0};
    QVERIFY(FormMain->ShowPage(SetupPage(), 1, 0));
    QCOMPARE(SetupPage()->LblIP->text(), ipText);
    QCOMPARE(SetupPage()->LblMask->text(), QString("255.255.0.0"));
    QCOMPARE(SetupPage()->LblGateway->text(), gatewayText);
}

void TestSetupIPPages::setupNextCaption_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("dhcpCaption");
    QTest::addColumn<QString>("staticCaption");
    QTest::newRow("built in") << QByteArray() << "Configure"
                              << "Next";
    QTest::newRow("settings file") << QByteArray(
                                          "[TFrameSetupMethod]\nBtnNext_DHCP=Apply\nBtnNext_STATIC=On\n")
                                   << "Apply"
                                   << "On";
}

// A forward entry offers DHCP again; Back keeps the static choice with its caption.
void TestSetupIPPages::setupNextCaption() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, dhcpCaption);
    QFETCH(QString, staticCaption);
    CPageRig rig(ini);
    SetupPage()->RBtnSetIP->setChecked(true);
    QVERIFY(rig.Enter(SetupPage()));
    QVERIFY(SetupPage()->RBtnSetIPDHCP->isChecked());
    QCOMPARE(SetupPage()->BtnNext->text(), dhcpCaption);
    SetupPage()->RBtnSetIP->click();
    QCOMPARE(SetupPage()->BtnNext->text(), staticCaption);
    QVERIFY(FormMain->ShowPage(FormMain->FrameSetWlMethod1, 0, 0));
    QVERIFY(FormMain->ShowPage(SetupPage(), 1, 0));
    QVERIFY(SetupPage()->RBtnSetIP->isChecked());
    QCOMPARE(SetupPage()->BtnNext->text(), staticCaption);
    SetupPage()->RBtnSetIPDHCP->click();
    QCOMPARE(SetupPage()->BtnNext->text(), dhcpCaption);
}

void TestSetupIPPages::dhcp_data() {
    QTest::addColumn<bool>("alreadyDHCP");
    QTest::addColumn<int>("lostReplies");
    QTest::addColumn<bool>("loggedOut");
    QTest::addColumn<bool>("nonWorking");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<int>("settings");
    QTest::addColumn<int>("logins");
    QTest::newRow("already DHCP: nothing sent") << true << 0 << false << false << true << 0 << 1;
    QTest::newRow("applied") << false << 0 << false << false << true << 1 << 1;
    QTest::newRow("lost reply: logout, login, resend") << false << 1 << false << false << true << 2 << 2;
    QTest::newRow("lost twice") << false << 2 << false << false << false << 2 << 2;
    QTest::newRow("lost twice, test mode") << false << 2 << false << true << false << 2 << 2;
    QTest::newRow("logged out, login refused") << false << 0 << true << false << false << 0 << 2;
}

void TestSetupIPPages::dhcp() {
    QFETCH(bool, alreadyDHCP);
    QFETCH(int, lostReplies);
    QFETCH(bool, loggedOut);
    QFETCH(bool, nonWorking);
    QFETCH(bool, applied);
    QFETCH(int, settings);
    QFETCH(int, logins);
    CPageRig rig(nonWorking ? "[Setting]\nNonWorking=1\n" : "");
    DevSimOptions options = StaticDevice(lostReplies);
    options.Device.Config.IP.DHCP = alreadyDHCP ? 1 : 0;
    const DevSim& sim = rig.AddSim(options);
    QVERIFY(ReachSetupMethod(rig));
    if (loggedOut) {
        FormUDP->SendLogout(0);
        g_Var.Password = "wrong";
    }
    SetupPage()->BtnNext->click();
    QCOMPARE(rig.Requests("IPSetting"), settings);
    QCOMPARE(rig.Requests("Login"), logins);
    QCOMPARE(rig.Requests("Logout"), (lostReplies > 0 ? 1 : 0) + (loggedOut ? 1 : 0));
    if (applied) {
        QVERIFY(rig.WaitForPage(FormMain->FrameSetWlMethod1));
        QCOMPARE(sim.Device(0).State().Config.IP.DHCP, 1);
        QCOMPARE(g_Var.CurIP.DHCP, 1); // read back from the device
        QVERIFY(MessageBoxScript::Shown().isEmpty());
        return;
    }
    QCOMPARE(MessageBoxScript::Shown(), QStringList{kConnectError});
    QCOMPARE(g_Var.NewIP.DHCP, 1);
    QCOMPARE(g_Var.SetupMethod, 0);
    QTest::qWait(50);
    QCOMPARE(Shown(), nonWorking ? static_cast<TFrameBase*>(FormMain->FrameSetWlMethod1) : SetupPage());
}

void TestSetupIPPages::staticGoesToIPPage() {
    CPageRig rig;
    rig.AddSim(StaticDevice());
    QVERIFY(ReachSetupMethod(rig));
    SetupPage()->RBtnSetIP->click();
    SetupPage()->BtnNext->click();
    QVERIFY(rig.WaitForPage(FormMain->FrameDevIPCfg1));
    QCOMPARE(g_Var.SetupMethod, 0);
    QCOMPARE(g_Var.NewIP.IP, g_Var.CurIP.IP);
    QCOMPARE(g_Var.NewIP.DHCP, 0);
    QCOMPARE(rig.Requests("IPSetting"), 0);
}

void TestSetupIPPages::hiddenChoices_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("setupMethod");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("opened");
    QTest::newRow("wireless") << "RBtnSetWireless" << 1 << "FrameSetWlMethod1"
                              << "";
    QTest::newRow("advanced: no page") << "RBtnSetAdvance" << 2 << "FrameSetupMethod1"
                                       << "";
    QTest::newRow("web UI") << "RBtnWebUI" << 7 << "FrameSetupMethod1"
                            << "http://10.1.2.3/";
}

// Shown only through the settings file.
void TestSetupIPPages::hiddenChoices() {
    QFETCH(QString, choice);
    QFETCH(int, setupMethod);
    QFETCH(QString, page);
    QFETCH(QString, opened);
    {
        CPageRig plain;
        QVERIFY(SetupPage()->findChild<QRadioButton*>(choice)->isHidden());
    }
    CPageRig rig(kShowHidden);
    CWebShell shell;
    g_Var.DeviceMode = DEVICE_AP;
    g_Var.CurIP = {0, 0x0A010203u, 0xFF000000u, 0, 0, 0};
    CopyText(g_Var.CurProfile.SSID, "current");
    CopyText(g_Var.NewProfile.SSID, "new");
    g_Var.SetupMethod = 7;
    QVERIFY(rig.Enter(SetupPage()));
    auto* radio = SetupPage()->findChild<QRadioButton*>(choice);
    QVERIFY(!radio->isHidden());
    radio->click();
    SetupPage()->BtnNext->click();
    QTest::qWait(50);
    QCOMPARE(Shown()->objectName(), page);
    QCOMPARE(g_Var.SetupMethod, setupMethod);
    QCOMPARE(TextOf(g_Var.NewProfile.SSID) == "current", setupMethod == 1);
    QCOMPARE(shell.Opened, opened.isEmpty() ? QStringList() : QStringList{opened});
}

void TestSetupIPPages::pagesLookFinished_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("setup method") << "FrameSetupMethod1" << QByteArray() << "setup-method";
    QTest::newRow("setup method, every choice") << "FrameSetupMethod1" << QByteArray(kShowHidden) << "";
}

void TestSetupIPPages::pagesLookFinished() {
    QFETCH(QString, page);
    QFETCH(QByteArray, ini);
    QFETCH(QString, screenshot);
    CheckPageLooks(page, ini, screenshot,
                   [] { g_Var.CurIP = {0, 0xC0A801F0u, 0xFFFFFF00u, 0xC0A80101u, 0, 0}; });
}

QTEST_MAIN(TestSetupIPPages)
#include "test_setup_ip_pages.moc"
