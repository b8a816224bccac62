// The setup method and IP configuration pages inside the real wizard, against a simulated device.
#include "controls/TCenterEdit.h"
#include "controls/TFrameIPEditRect.h"
#include "core/AppLook.h"
#include "core/GlobalVar.h"
#include "pages/TFrameDevIPCfg.h"
#include "pages/TFrameSetWlMethod.h"
#include "pages/TFrameSetupMethod.h"
#include "pages/TFrameWlModeSel.h"
#include "platform/MessageBox.h"
#include "platform/NetAdapters.h"
#include "protocol/TFormUDP.h"
#include "tests/gui/support/PageLook.h"
#include "tests/gui/support/PageRig.h"
#include "tests/support/EngineProbe.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

namespace {
// The one message the wizard shows when a setting cannot be applied, whether the replies were lost
// or the login was refused.
const char kConnectError[] = "Unable to connect to the device.";
// Makes three normally hidden setup choices visible; used by hiddenChoices and by the look check
// of every choice.
const char kShowHidden[] = "[FormMain_FrameSetupMethod1_Visible]\nRBtnSetWireless=1\nRBtnWebUI=1\n"
                           "RBtnSetAdvance=1\n";

// Also remembers the addresses it was asked to open.
class CWebShell : public CRecordingShell {
public:
    // Records the target and reports success without opening anything.
    bool Open(const QString& target) override {
        Opened << target;
        return true;
    }
    // The targets in the order Open received them.
    QStringList Opened;
};

TFrameSetupMethod* SetupPage() {
    return FormMain->FrameSetupMethod1;
}
TFrameDevIPCfg* IPPage() {
    return FormMain->FrameDevIPCfg1;
}
// The page FormMain shows now.
TFrameBase* Shown() {
    return FormMain->CurrentPage;
}

// A simulated device with a static address whose first lostSettingReplies replies to
// CMD_SET_CONFIG are lost. StaticDevice(1) loses the first reply, so the wizard must send the
// setting again.
DevSimOptions StaticDevice(int lostSettingReplies = 0) {
    DevSimOptions options;
    options.Device.Config.IP.DHCP = 0;
    options.Behaviour.Faults[CMD_SET_CONFIG] = FaultRule{lostSettingReplies, 0, 0};
    return options;
}

// Logged in, on the setup method page of an access point.
bool ReachSetupMethod(CPageRig& rig) {
    // Logs in with "admin" to the first device the rig's simulator offers.
    if (!LogInToFirstDevice(rig, "admin"))
        return false;
    FormMain->FrameWlModeSel1->BtnNext->click();
    // The page must appear, and FormUDP must have no command left waiting, before the test goes
    // on.
    if (!rig.WaitForPage(SetupPage()) || !QTest::qWaitFor([] { return FormUDP->WaitCmd() == WAIT_NONE; }))
        return false;
    QCoreApplication::processEvents(); // the mode query's answer reaches the wizard
    return true;
}
// Logged in to a device with a static address, on the IP page.
bool ReachIPPage(CPageRig& rig) {
    if (!ReachSetupMethod(rig))
        return false;
    // The static choice, then Next, which leads to the IP page.
    SetupPage()->RBtnSetIP->click();
    SetupPage()->BtnNext->click();
    return rig.WaitForPage(IPPage());
}

// Sets the three main entries; the DNS entries are left as they are.
void Fill(const QString& ip, const QString& mask, const QString& gateway) {
    IPPage()->IPEditIP->SetText(ip);
    IPPage()->IPEditMask->SetText(mask);
    IPPage()->IPEditGateway->SetText(gateway);
}

// The address boxes as they show, joined with dots.
QString RawIP() {
    QStringList boxes;
    for (int n = 1; n <= 4; ++n)
        boxes << IPPage()->IPEditIP->GetOctet(n);
    return boxes.join('.');
}

// The address, mask and gateway as GetText returns them; the DNS entries are not included.
QStringList Entries() {
    return {IPPage()->IPEditIP->GetText(), IPPage()->IPEditMask->GetText(),
            IPPage()->IPEditGateway->GetText()};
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
    void ipEntryFills_data();
    void ipEntryFills();
    void ipEditsFollowChoice();
    void maskProposal_data();
    void maskProposal();
    void ipConfigure_data();
    void ipConfigure();
    void ipUnchangedSendsNothing();
    void ipDeviceSilent_data();
    void ipDeviceSilent();
    void pagesLookFinished_data();
    void pagesLookFinished();
};

void TestSetupIPPages::initTestCase() {
    ApplyApplicationLook(*qApp);
}

// A gateway of 0 and one of all ones both show as blank, while an address of 0 shows as 0.0.0.0.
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
    // A second argument of 1 marks an entry by Back; the forward entries in the other tests pass
    // 0.
    QVERIFY(FormMain->ShowPage(SetupPage(), 1, 0));
    QCOMPARE(SetupPage()->LblIP->text(), ipText);
    QCOMPARE(SetupPage()->LblMask->text(), QString("255.255.0.0"));
    QCOMPARE(SetupPage()->LblGateway->text(), gatewayText);
}

// BtnNext_DHCP and BtnNext_STATIC give the Next caption for each choice.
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
    // Static is checked before entry, so the forward entry must switch it back to DHCP.
    SetupPage()->RBtnSetIP->setChecked(true);
    QVERIFY(rig.Enter(SetupPage()));
    QVERIFY(SetupPage()->RBtnSetIPDHCP->isChecked());
    QCOMPARE(SetupPage()->BtnNext->text(), dhcpCaption);
    SetupPage()->RBtnSetIP->click();
    QCOMPARE(SetupPage()->BtnNext->text(), staticCaption);
    // Out to the wireless method page and back by Back, which must keep the static choice and its
    // caption.
    QVERIFY(FormMain->ShowPage(FormMain->FrameSetWlMethod1, 0, 0));
    QVERIFY(FormMain->ShowPage(SetupPage(), 1, 0));
    QVERIFY(SetupPage()->RBtnSetIP->isChecked());
    QCOMPARE(SetupPage()->BtnNext->text(), staticCaption);
    SetupPage()->RBtnSetIPDHCP->click();
    QCOMPARE(SetupPage()->BtnNext->text(), dhcpCaption);
}

// The columns are: whether the device is already on DHCP, how many setting replies are lost,
// whether the test logs out first, test mode, whether DHCP ends applied, and how many IPSetting
// and Login requests the simulator sees. With one lost reply the wizard logs out, logs in and
// resends, giving 2 settings and 2 logins. With two lost replies it gives up after that resend. A
// device already on DHCP is sent no setting at all.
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
    // NonWorking=1 in [Setting] is the test mode, which moves on despite a failure.
    CPageRig rig(nonWorking ? "[Setting]\nNonWorking=1\n" : "");
    DevSimOptions options = StaticDevice(lostReplies);
    options.Device.Config.IP.DHCP = alreadyDHCP ? 1 : 0;
    // Kept to read the simulated device's own state after the click.
    const DevSim& sim = rig.AddSim(options);
    QVERIFY(ReachSetupMethod(rig));
    // Logs out and spoils the password, so the wizard's next login is refused: two logins in all
    // and no setting sent.
    if (loggedOut) {
        FormUDP->SendLogout(0);
        g_Var.Password = "wrong";
    }
    // Next with the DHCP choice, which the forward entry selected.
    SetupPage()->BtnNext->click();
    QCOMPARE(rig.Requests("IPSetting"), settings);
    QCOMPARE(rig.Requests("Login"), logins);
    // One logout when any reply is lost, however many are lost, plus the one this test sent
    // itself; the simulator counts both.
    QCOMPARE(rig.Requests("Logout"), (lostReplies > 0 ? 1 : 0) + (loggedOut ? 1 : 0));
    if (applied) {
        QVERIFY(rig.WaitForPage(FormMain->FrameSetWlMethod1));
        // The device's own state must have changed, not just the wizard's copy.
        QCOMPARE(sim.Device(0).State().Config.IP.DHCP, 1);
        QCOMPARE(g_Var.CurIP.DHCP, 1); // read back from the device
        QVERIFY(MessageBoxScript::Shown().isEmpty());
        return;
    }
    // The failure shows exactly the connect error, once.
    QCOMPARE(MessageBoxScript::Shown(), QStringList{kConnectError});
    // After the failure the choice stays DHCP and the setup method stays 0.
    QCOMPARE(g_Var.NewIP.DHCP, 1);
    QCOMPARE(g_Var.SetupMethod, 0);
    // Gives a queued page change time to happen before the shown page is compared.
    QTest::qWait(50);
    // Test mode moves on to the wireless method page despite the failure; otherwise the setup page
    // stays.
    QCOMPARE(Shown(), nonWorking ? static_cast<TFrameBase*>(FormMain->FrameSetWlMethod1) : SetupPage());
}

// The static choice sends nothing yet: the new address starts as the current one, with DHCP off.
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

// The columns are each hidden choice, the SetupMethod it sets, the page shown after Next, and the
// address opened, if any. The web UI address is built from the current address set in the test.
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
        // The braces end this plain rig before the one with kShowHidden is made.
        CPageRig plain;
        // Without the settings file the choice is hidden.
        QVERIFY(SetupPage()->findChild<QRadioButton*>(choice)->isHidden());
    }
    CPageRig rig(kShowHidden);
    CWebShell shell;
    // An access point with distinct current and new SSIDs, and SetupMethod already 7, so the
    // wireless and advanced rows must change it.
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
    // Only the wireless choice copies the current SSID into the new profile.
    QCOMPARE(TextOf(g_Var.NewProfile.SSID) == "current", setupMethod == 1);
    // Only the web UI choice opens an address, and it does so through the shell.
    QCOMPARE(shell.Opened, opened.isEmpty() ? QStringList() : QStringList{opened});
}

// A gateway of 0 or of all ones leaves the gateway entry blank; a DNS of 0 leaves DNS1 blank.
void TestSetupIPPages::ipEntryFills_data() {
    QTest::addColumn<uint>("gateway");
    QTest::addColumn<uint>("dns");
    QTest::addColumn<QString>("gatewayText");
    QTest::newRow("gateway") << 0xC0A80101u << 0x08080808u << "192.168.1.1";
    QTest::newRow("gateway 0") << 0u << 0u << "";
    QTest::newRow("gateway all ones") << 0xFFFFFFFFu << 0u << "";
}

// Forward entries show g_Var.NewIP; an entry by Back keeps what the user typed.
void TestSetupIPPages::ipEntryFills() {
    QFETCH(uint, gateway);
    QFETCH(uint, dns);
    QFETCH(QString, gatewayText);
    CPageRig rig;
    // The first field is 1 here, yet the page must still come up with RBtnStatic checked.
    g_Var.NewIP = {1, 0xC0A801F0u, 0xFFFFFF00u, gateway, dns, 0};
    QVERIFY(rig.Enter(IPPage()));
    QCOMPARE(Entries(), (QStringList{"192.168.1.240", "255.255.255.0", gatewayText}));
    QCOMPARE(IPPage()->IPEditDNS1->GetText(), dns ? QString("8.8.8.8") : QString());
    QCOMPARE(IPPage()->IPEditDNS2->GetText(), QString());
    QVERIFY(IPPage()->RBtnStatic->isChecked());
    QVERIFY(IPPage()->IPEditIP->isEnabled());
    // Without a settings file the DHCP choice and the DNS rows stay hidden.
    QVERIFY(IPPage()->RBtnDHCP->isHidden());
    QVERIFY(IPPage()->IPEditDNS1->isHidden());

    // The typed values, the empty gateway included, must survive leaving the page and an entry by
    // Back.
    Fill("10.0.0.2", "255.0.0.0", "");
    QVERIFY(FormMain->ShowPage(FormMain->FrameSetWlMethod1, 0, 0));
    QVERIFY(FormMain->ShowPage(IPPage(), 1, 0));
    QCOMPARE(Entries(), (QStringList{"10.0.0.2", "255.0.0.0", ""}));
}

// The settings file shows both choices, which are hidden by default.
void TestSetupIPPages::ipEditsFollowChoice() {
    CPageRig rig("[FormMain_FrameDevIPCfg1_Visible]\nRBtnDHCP=1\nRBtnStatic=1\n");
    QVERIFY(rig.Enter(IPPage()));
    IPPage()->RBtnDHCP->click();
    // Under DHCP every address entry, DNS included, is disabled.
    for (auto* edit : {IPPage()->IPEditIP, IPPage()->IPEditMask, IPPage()->IPEditGateway,
                       IPPage()->IPEditDNS1, IPPage()->IPEditDNS2})
        QVERIFY2(!edit->isEnabled(), qPrintable(edit->objectName()));
    IPPage()->RBtnStatic->click();
    QVERIFY(IPPage()->IPEditGateway->isEnabled());
    // DHCP is chosen again before leaving, so the forward entry below has a choice to undo.
    IPPage()->RBtnDHCP->click();
    QVERIFY(FormMain->ShowPage(FormMain->FrameSetWlMethod1, 0, 0));
    QVERIFY(FormMain->ShowPage(IPPage(), 0, 0)); // forward: the static choice again
    QVERIFY(IPPage()->RBtnStatic->isChecked());
    QVERIFY(IPPage()->IPEditIP->isEnabled());
}

void TestSetupIPPages::maskProposal_data() {
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("class B") << "172.16.5.5"
                             << ""
                             << "255.255.0.0";
    QTest::newRow("class C") << "200.1.1.1"
                             << ""
                             << "255.255.255.0";
    QTest::newRow("class A") << "10.1.1.1"
                             << ""
                             << "255.0.0.0";
    QTest::newRow("127 and below") << "127.1.1.1"
                                   << ""
                                   << "255.0.0.0";
    QTest::newRow("128") << "128.1.1.1"
                         << ""
                         << "255.255.0.0";
    QTest::newRow("192") << "192.1.1.1"
                         << ""
                         << "255.255.255.0";
    QTest::newRow("mask given") << "10.1.1.1"
                                << "255.255.255.0"
                                << "255.255.255.0";
    QTest::newRow("no address") << ""
                                << ""
                                << "";
    QTest::newRow("first box empty") << ".1.1.1"
                                     << ""
                                     << "";
}

// The proposal comes when the focus enters the mask control (here from the gateway, which leaves the address
// as typed).
void TestSetupIPPages::maskProposal() {
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, proposed);
    CPageRig rig;
    // All zeros, so the page starts with every entry blank.
    g_Var.NewIP = {0, 0, 0, 0, 0, 0};
    QVERIFY(rig.Enter(IPPage()));
    // The window must be active for the focus changes below to deliver focus events.
    FormMain->show();
    QApplication::setActiveWindow(FormMain);
    QVERIFY(QTest::qWaitForWindowActive(FormMain));
    // The focus starts in the gateway's last box, so moving it into the mask later is a real focus
    // entry.
    IPPage()->IPEditGateway->Edits[3]->setFocus();
    // Both entries are set while the focus is away from the mask, so no proposal is made yet.
    IPPage()->IPEditIP->SetText(ip);
    IPPage()->IPEditMask->SetText(mask);
    // The proposal happens here, as the focus enters the mask's third box.
    IPPage()->IPEditMask->Edits[2]->setFocus();
    QCOMPARE(IPPage()->IPEditMask->GetText(), proposed);
}

void TestSetupIPPages::ipConfigure_data() {
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shownIP");
    const QString badIP = "The IP Address entered is invalid.";
    const QString badMask = "The Subnet Mask entered is invalid.";
    const QString badGateway = "The Default Gateway entered is invalid.";
    // Adds one row, keeping the five columns in order.
    auto row = [](const char* name, const char* ip, const char* mask, const char* gateway,
                  const QString& error,
                  const char* shownIP) { QTest::newRow(name) << ip << mask << gateway << error << shownIP; };
    row("accepted", "192.168.5.20", "255.255.255.0", "192.168.5.1", "", "192.168.5.20");
    row("no gateway", "10.1.2.3", "255.0.0.0", "", "", "10.1.2.3");
    row("255 taken as 254", "10.0.0.255", "255.255.255.0", "", "", "10.0.0.254");
    row("gateway in a wider mask", "192.168.2.10", "255.255.0.0", "192.168.1.1", "", "192.168.2.10");
    row("loopback", "127.0.0.1", "255.0.0.0", "", badIP, "127.0.0.1");
    row("zero", "0.0.0.0", "255.0.0.0", "", badIP, "0.0.0.0");
    row("multicast", "224.0.0.1", "255.0.0.0", "", badIP, "224.0.0.1");
    row("empty box", "10..0.1", "255.0.0.0", "", badIP, "10..0.1");
    row("host part zero", "192.168.0.0", "255.255.255.0", "", badIP, "192.168.0.0");
    row("mask with a hole", "10.0.0.1", "255.0.255.0", "", badMask, "10.0.0.1");
    row("mask all ones", "10.0.0.1", "255.255.255.255", "", badMask, "10.0.0.1");
    row("no mask", "10.0.0.1", "", "", badMask, "10.0.0.1");
    row("gateway elsewhere", "192.168.2.10", "255.255.255.0", "192.168.1.1", badGateway, "192.168.2.10");
    row("gateway cut short", "192.168.2.10", "255.255.255.0", "192.168.2", badGateway, "192.168.2.10");
}

void TestSetupIPPages::ipConfigure() {
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, error);
    QFETCH(QString, shownIP);
    CPageRig rig;
    const DevSim& sim = rig.AddSim(StaticDevice());
    QVERIFY(ReachIPPage(rig));
    // Counts the reads so far, so that exactly one read-back after the setting can be checked.
    const int reads = rig.Requests("GetConfig");
    Fill(ip, mask, gateway);
    IPPage()->BtnNext->click();
    // Checked before either outcome, so a refused address must also show as typed.
    QCOMPARE(RawIP(), shownIP);
    if (!error.isEmpty()) {
        QCOMPARE(MessageBoxScript::Shown(), QStringList{error});
        QTest::qWait(50);
        // After an error the IP page stays and nothing is sent.
        QCOMPARE(Shown(), static_cast<TFrameBase*>(IPPage()));
        QCOMPARE(rig.Requests("IPSetting"), 0);
        return;
    }
    QVERIFY(rig.WaitForPage(FormMain->FrameSetWlMethod1));
    QVERIFY(MessageBoxScript::Shown().isEmpty());
    const IPSetting& device = sim.Device(0).State().Config.IP;
    QCOMPARE(device.DHCP, 0);
    QCOMPARE(IPv4ToText(device.IP), shownIP);
    QCOMPARE(IPv4ToText(device.Mask), mask);
    // An empty gateway reaches the device as 0.
    QCOMPARE(device.Gateway, gateway.isEmpty() ? 0u : IPv4FromText(gateway));
    QCOMPARE(rig.Requests("IPSetting"), 1);
    // Exactly one configuration read follows the setting.
    QCOMPARE(rig.Requests("GetConfig"), reads + 1);
    QCOMPARE(g_Var.CurIP.IP, device.IP); // read back
}

// What the page shows on entry is what the device has: Configure goes on at once.
void TestSetupIPPages::ipUnchangedSendsNothing() {
    CPageRig rig;
    rig.AddSim(StaticDevice());
    QVERIFY(ReachIPPage(rig));
    // The entries come up with the simulated device's own settings, so Next finds nothing changed.
    QCOMPARE(Entries(), (QStringList{"192.168.1.240", "255.255.255.0", "192.168.1.1"}));
    IPPage()->BtnNext->click();
    QVERIFY(rig.WaitForPage(FormMain->FrameSetWlMethod1));
    // Nothing is sent, yet the wizard goes on.
    QCOMPARE(rig.Requests("IPSetting"), 0);
}

// One lost reply is made up for by the resend; with two lost, the device stays silent.
void TestSetupIPPages::ipDeviceSilent_data() {
    QTest::addColumn<int>("lostReplies");
    QTest::addColumn<bool>("nonWorking");
    QTest::addColumn<bool>("applied");
    QTest::newRow("one lost reply: sent again") << 1 << false << true;
    QTest::newRow("silent") << 2 << false << false;
    QTest::newRow("silent, test mode") << 2 << true << false;
}

void TestSetupIPPages::ipDeviceSilent() {
    QFETCH(int, lostReplies);
    QFETCH(bool, nonWorking);
    QFETCH(bool, applied);
    CPageRig rig(nonWorking ? "[Setting]\nNonWorking=1\n" : "");
    rig.AddSim(StaticDevice(lostReplies));
    QVERIFY(ReachIPPage(rig));
    Fill("192.168.1.50", "255.255.255.0", "192.168.1.1");
    IPPage()->BtnNext->click();
    // Every row shows two sends and one logout: the first reply is always lost, so the wizard logs
    // out, logs in and resends.
    QCOMPARE(rig.Requests("IPSetting"), 2);
    QCOMPARE(rig.Requests("Logout"), 1);
    QCOMPARE(MessageBoxScript::Shown(), applied ? QStringList() : QStringList{kConnectError});
    QCOMPARE(g_Var.NewIP.IP, 0xC0A80132u);
    QTest::qWait(50);
    // Test mode moves on after the failure too; otherwise the IP page stays.
    QCOMPARE(Shown(),
             applied || nonWorking ? static_cast<TFrameBase*>(FormMain->FrameSetWlMethod1) : IPPage());
}

// Each row checks a page's look; the "every choice" and "every row" rows first show the hidden
// controls through the settings file.
void TestSetupIPPages::pagesLookFinished_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("setup method") << "FrameSetupMethod1" << QByteArray() << "setup-method";
    QTest::newRow("setup method, every choice") << "FrameSetupMethod1" << QByteArray(kShowHidden) << "";
    QTest::newRow("IP configuration") << "FrameDevIPCfg1" << QByteArray() << "ip-config";
    QTest::newRow("IP configuration, every row")
        << "FrameDevIPCfg1"
        << QByteArray("[FormMain_FrameDevIPCfg1_Visible]\nRBtnDHCP=1\nRBtnStatic=1\nLbDNS1=1\nIPEditDNS1=1\n"
                      "LbDNS2=1\nIPEditDNS2=1\n")
        << "";
}

void TestSetupIPPages::pagesLookFinished() {
    QFETCH(QString, page);
    QFETCH(QByteArray, ini);
    QFETCH(QString, screenshot);
    // The step passed here sets the current address that the setup method page shows.
    CheckPageLooks(page, ini, screenshot,
                   [] { g_Var.CurIP = {0, 0xC0A801F0u, 0xFFFFFF00u, 0xC0A80101u, 0, 0}; });
}

QTEST_MAIN(TestSetupIPPages)
#include "test_setup_ip_pages.moc"
