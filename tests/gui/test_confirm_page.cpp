// The profile confirmation page: the summary, the send to a simulated device behind the progress window,
// and the summary saved as a text file and printed (to PDF, read back with pdftotext).
#include "controls/TEllipsisLabel.h"
#include "core/AppLook.h"
#include "core/GlobalVar.h"
#include "pages/TFrameSuccess.h"
#include "pages/TFrameWlProfConfirm.h"
#include "pages/TFrameWlProfile.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "protocol/TFormUDP.h"
#include "tests/gui/support/PageRig.h"
#include "tests/gui/support/ProfileTestKit.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

namespace {
// The one message every failed send shows, whether the device refuses or never answers;
// `sendFails` expects exactly this list of one.
const char kConnectError[] = "Unable to connect to the device.";
// Shown once per failed save, so `saveCancelledOrUnwritable` expects it once after the missing
// folder and twice after the full disk.
const char kSaveError[] = "Unable to save the settings to this file.";

// Files written while it lives stop growing at `bytes`, as on a full disk (root too is held to it).
class CFileSizeLimit {
public:
    // Only the soft limit changes, and the hard limit stays as it was, so the destructor can raise
    // it back. SIGXFSZ is ignored because its default action ends the process; ignored, a write
    // past the limit fails with an error the page must handle.
    explicit CFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_Old);
        m_OldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the handler, so no write runs limited while SIGXFSZ has its
    // default action again.
    ~CFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_OldSignal);
    }

private:
    // Both the soft and the hard limit as they were; zeroed until the constructor fills them.
    rlimit m_Old{};
    void (*m_OldSignal)(int) = nullptr;
};

// The confirmation sub-page within the profile container, which `ShowSubPage` brings up.
TFrameWlProfConfirm* Confirm() {
    return Profile()->FrameWlProfConfirm1;
}

// Used as plain ints in the data tables and compared with `which` in `SetUpCase`.
enum Case { AP_PSK, BRIDGE_SURVEY_NONE, BRIDGE_MANUAL_WEP };

// The wizard state on arriving at the confirmation page in each case.
void SetUpCase(int which) {
    g_Var.DeviceMode = which == AP_PSK ? DEVICE_AP : DEVICE_WBRIDGE;
    // Method 1 only for the survey case, whose row hides the network block and moves the wireless
    // block to top 22.
    g_Var.WlSetupMethod = which == BRIDGE_SURVEY_NONE ? 1 : 2;
    g_Var.NewIP.IP = 0xC0A80114;
    g_Var.NewIP.Mask = 0xFFFFFF00;
    g_Var.NewIP.Gateway = which == AP_PSK ? 0xC0A80101 : 0;
    _tag_AP_ROFIILE& p = g_Var.NewProfile;
    // `g_Var` is global and outlives each row, so the profile is value-reset before filling, and
    // no field of an earlier case leaks into this one.
    p = _tag_AP_ROFIILE{};
    CopyText(p.SSID, which == BRIDGE_SURVEY_NONE ? "neighbour & co" : "home");
    // Per the expected lines, 9 shows as "2.4GHz 802.11 b/g/n mixed mode", and 12 leaves the mode
    // text empty.
    p.WlMode = which == BRIDGE_SURVEY_NONE ? 12 : 9;
    // 2 shows as WPA-PSK, 1 as WEP and 0 as None in the summaries.
    p.Security = which == AP_PSK ? 2 : which == BRIDGE_MANUAL_WEP ? 1 : 0;
    // WPA and WEP fields are filled in every case; the summary lists only those of the chosen
    // security, e.g. "WPA Mode: WPA2 Only" and "Cipher Type: AES" for 1 and 1.
    p.WPAMode = 1;
    p.WPACipher = 1;
    CopyText(p.PassPhrase, "passphrase");
    p.WEPKeyLen = 1;
    p.Auth = 1;
    CopyText(p.WEPKey, "ABCDEFABCDEFABCDEFABCDEF12");
    g_Var.Password = "admin";
    // The chosen device gets the MAC of a default-built `DeviceState`, the state `rig.AddSim()`
    // without options is compared against in `sendsProfile`.
    std::copy_n(DeviceState{}.MAC.begin(), 6, g_Var.Device.MAC);
}

// The engine opens its sockets on discovery, as the device list page does first.
bool Discover() {
    // False if the discovery can't be sent or the engine is still waiting after 5 s; the 4000 is
    // passed as is.
    return FormUDP->SendDiscover(4000, true) &&
           QTest::qWaitFor([] { return FormUDP->WaitCmd() == WAIT_NONE; }, 5000);
}

// Logged in as the password page leaves the engine.
bool LogIn() {
    // Both steps must succeed: the request sent, and the engine reporting itself logged in within
    // 5 s.
    if (!FormUDP->SendLogin(5000) || !QTest::qWaitFor([] { return FormUDP->LoggedIn(); }, 5000))
        return false;
    QCoreApplication::processEvents(); // the login's reply message, before any send may take it as its own
    return true;
}

// The case is set before the page is entered; `ShowSubPage` runs only when `Enter` succeeded.
bool ReachConfirm(CPageRig& rig, int which) {
    SetUpCase(which);
    return rig.Enter(Profile()) && Profile()->ShowSubPage(Confirm(), 0);
}

// Bytes are read raw so line endings are checked: the file must end in CR LF, and lines split on
// CR LF, e.g. "a\r\nb\r\n" gives {"a", "b"}. A missing file or missing final CR LF yields a marker
// line that matches no expected list.
QStringList FileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"(missing)"};
    const QByteArray text = file.readAll();
    if (!text.endsWith("\r\n"))
        return {"(no CR LF at the end)"};
    return QString::fromUtf8(text.chopped(2)).split("\r\n");
}

// pdftotext -layout pads lines with spaces and emits blank lines, so blanks are dropped and runs
// of whitespace collapsed; the printed rows then compare without the text file's tabs.
QStringList Trimmed(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            out << line.simplified();
    return out;
}

// Answers the wireless request with "refused" as soon as the engine awaits it.
void RefuseSettingWhenSent(QObject* context) {
    // The timer is owned by `context`, so it stops existing with the test's local object even if
    // no request is ever awaited.
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer] {
        // Polls every 5 ms until the engine waits for the wireless setting reply; earlier ticks do
        // nothing.
        if (FormUDP->WaitCmd() != WAIT_WL_SETTING)
            return;
        // Stopped before replying, so only one refusal is ever delivered; the 0 argument is what
        // makes it a refusal.
        timer->stop();
        SendMessage(FormMain, UM_UDP_REPLY, WAIT_WL_SETTING, 0);
    });
    timer->start(5);
}
} // namespace

// QtTest runs the slots in declaration order, each data row as its own run, with `cleanup` after
// every one.
class TestConfirmPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void summaryShownAndSaved_data();
    void summaryShownAndSaved();
    void saveCancelledOrUnwritable();
    void longSSIDCutOnScreenOnly();
    void printed_data();
    void printed();
    void sendsProfile_data();
    void sendsProfile();
    void settingTimeoutRetriesOnce();
    void sendFails_data();
    void sendFails();
    void staleRepliesIgnored();
};

// Once for all tests, so the pages are laid out with the application's look, as the y positions
// and the screenshot checked below assume.
void TestConfirmPage::initTestCase() {
    ApplyApplicationLook(*qApp);
}

// A scripted file name a test didn't consume would otherwise answer the next test's dialog.
void TestConfirmPage::cleanup() {
    FileDialogScript::Clear();
}

// `wirelessTop` 22 marks the case without a network block; 95 means it is shown above the wireless
// block.
void TestConfirmPage::summaryShownAndSaved_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("wirelessTop");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("AP, WPA-PSK") << int(AP_PSK) << 95 << "Configure"
                                 << QStringList{"Network Settings",
                                                "\tIP Address: 192.168.1.20",
                                                "\tSubnet: 255.255.255.0",
                                                "\tGateway: 192.168.1.1",
                                                "Wireless Settings",
                                                "\tSSID home",
                                                "\tWireless Mode: 2.4GHz 802.11 b/g/n mixed mode",
                                                "\tSecurity Mode: WPA-PSK",
                                                "\tWPA Mode: WPA2 Only",
                                                "\tCipher Type: AES",
                                                "\tKey: passphrase"};
    // Three header lines only: no network section, and an empty mode text after "Wireless Mode: ".
    QTest::newRow("bridge from the survey, None")
        << int(BRIDGE_SURVEY_NONE) << 22 << "Connect"
        << QStringList{"Wireless Profile", "\tSSID neighbour & co",
                       "\tWireless Mode: ", "\tSecurity Mode: None"};
    QTest::newRow("bridge, manual, WEP") << int(BRIDGE_MANUAL_WEP) << 95 << "Connect"
                                         << QStringList{"Network Settings",
                                                        "\tIP Address: 192.168.1.20",
                                                        "\tSubnet: 255.255.255.0",
                                                        "\tGateway: 0.0.0.0",
                                                        "Wireless Profile",
                                                        "\tSSID home",
                                                        "\tWireless Mode: 2.4GHz 802.11 b/g/n mixed mode",
                                                        "\tSecurity Mode: WEP",
                                                        "\tWEP Key Length: 128 bit",
                                                        "\tAuthentication: Shared",
                                                        "\tKey: ABCDEFABCDEFABCDEFABCDEF12"};
}

void TestConfirmPage::summaryShownAndSaved() {
    QFETCH(int, which);
    QFETCH(int, wirelessTop);
    QFETCH(QString, next);
    QFETCH(QStringList, lines);
    CPageRig rig;
    QVERIFY(ReachConfirm(rig, which));
    QCOMPARE(Confirm()->BtnNext->text(), next);
    // Network rows are hidden exactly in the case whose wireless block starts at 22.
    QCOMPARE(Confirm()->LbNetworkInfo->isHidden(), wirelessTop == 22);
    QCOMPARE(Confirm()->LblGateway->isHidden(), wirelessTop == 22);
    QCOMPARE(Confirm()->LbWirelessInfo->y(), wirelessTop);
    for (QLabel* label : {Confirm()->LbSSID, Confirm()->LblSSID})
        QCOMPARE(label->y(), wirelessTop + 19);
    // Five rows of 18 below the SSID row: for top 95, SSID at 114 and LblInfo3 at 204.
    QCOMPARE(Confirm()->LblInfo3->y(), wirelessTop + 19 + 5 * 18);
    // Only the AP case saves a screenshot; an empty name checks the looks without saving.
    CheckSubPageLooks(which == AP_PSK ? "confirm" : "");

    // A name without extension gets ".txt"; a file already there is replaced.
    const QString path = rig.Folder.Path("summary.txt");
    // 4000 bytes there first: the comparison below then proves the file was replaced, not appended
    // to.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(4000, 'x'));
    old.close();
    FileDialogScript::SetNextSaveName(rig.Folder.Path("summary"));
    Confirm()->BtnSave->click();
    QCOMPARE(FileLines(path), lines);
    // It holds the wireless key.
    QCOMPARE(QFile::permissions(path),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TestConfirmPage::saveCancelledOrUnwritable() {
    CPageRig rig;
    QVERIFY(ReachConfirm(rig, AP_PSK));
    const QString path = rig.Folder.Path("summary.txt");
    // An empty name is a cancelled dialog: no file and no message.
    FileDialogScript::SetNextSaveName(QString());
    Confirm()->BtnSave->click();
    QVERIFY(!QFile::exists(path));
    QVERIFY(MessageBoxScript::Shown().isEmpty());
    FileDialogScript::SetNextSaveName(rig.Folder.Path("no such folder/summary.txt"));
    Confirm()->BtnSave->click();
    QCOMPARE(MessageBoxScript::Shown(), QStringList{kSaveError});
    // A failed save leaves the wizard on the profile page.
    QCOMPARE(FormMain->CurrentPage, static_cast<TFrameBase*>(Profile()));

    // A disk that fills up half-way keeps the file that was there.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the earlier summary\r\n");
    old.close();
    FileDialogScript::SetNextSaveName(path);
    {
        // 40 bytes is less than the AP summary, so the write fails part-way; the block ends the
        // limit before anything is read back.
        CFileSizeLimit full(40);
        Confirm()->BtnSave->click();
    }
    QCOMPARE(MessageBoxScript::Shown(), (QStringList{kSaveError, kSaveError}));
    // The earlier content is intact and no other summary* file is left behind.
    QCOMPARE(FileLines(path), QStringList{"the earlier summary"});
    QCOMPARE(QDir(rig.Folder.Path(".")).entryList({"summary*"}, QDir::Files), QStringList{"summary.txt"});
}

void TestConfirmPage::longSSIDCutOnScreenOnly() {
    CPageRig rig;
    SetUpCase(AP_PSK);
    // 32 characters, too wide for the label, so the shown text is cut.
    const QString ssid(32, 'W');
    CopyText(g_Var.NewProfile.SSID, ssid.toStdString());
    QVERIFY(rig.Enter(Profile()) && Profile()->ShowSubPage(Confirm(), 0));
    auto* label = qobject_cast<TEllipsisLabel*>(Confirm()->LblSSID);
    QVERIFY(label);
    const QString shown = label->ShownText(label->width());
    // The cut text ends in U+2026 and keeps the SSID's start; the saved file still holds all 32
    // characters.
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(ssid.startsWith(shown.chopped(1)));
    FileDialogScript::SetNextSaveName(rig.Folder.Path("summary.txt"));
    Confirm()->BtnSave->click();
    QVERIFY(FileLines(rig.Folder.Path("summary.txt")).contains("\tSSID " + ssid));
}

void TestConfirmPage::printed_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("AP, WPA-PSK") << int(AP_PSK)
                                 << QStringList{"Network Settings",
                                                "IP Address: 192.168.1.20",
                                                "Subnet: 255.255.255.0",
                                                "Gateway: 192.168.1.1",
                                                "Wireless Settings",
                                                "SSID home",
                                                "Wireless Mode: 2.4GHz 802.11 b/g/n mixed mode",
                                                "Security Mode: WPA-PSK",
                                                "WPA Mode: WPA2 Only",
                                                "Cipher Type: AES",
                                                "Key: passphrase"};
    QTest::newRow("bridge from the survey, None")
        << int(BRIDGE_SURVEY_NONE)
        << QStringList{"Wireless Profile", "SSID neighbour & co", "Wireless Mode:", "Security Mode: None"};
}

void TestConfirmPage::printed() {
    QFETCH(int, which);
    QFETCH(QStringList, lines);
    CPageRig rig;
    QVERIFY(ReachConfirm(rig, which));
    // Cancelled first; the second print writes the PDF in the rig's folder.
    FileDialogScript::SetNextPrintFile(QString()); // cancelled: nothing printed
    Confirm()->BtnPrint->click();
    const QString pdf = rig.Folder.Path("summary.pdf");
    FileDialogScript::SetNextPrintFile(pdf);
    Confirm()->BtnPrint->click();
    QVERIFY(QFile::exists(pdf));
    QProcess reader;
    // pdftotext must be on the PATH; "-" sends its text to standard output.
    reader.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(reader.waitForFinished(10000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    QCOMPARE(Trimmed(text.split('\n')), lines);
}

void TestConfirmPage::sendsProfile_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("AP settings") << int(AP_PSK);
    QTest::newRow("bridge station settings") << int(BRIDGE_MANUAL_WEP);
}

void TestConfirmPage::sendsProfile() {
    QFETCH(int, which);
    CPageRig rig;
    const DevSim& sim = rig.AddSim();
    QVERIFY(Discover());
    QVERIFY(ReachConfirm(rig, which));
    // Not logged in yet: the single Login counted below comes from the send itself.
    QVERIFY(!FormUDP->LoggedIn()); // the send logs in first
    Confirm()->BtnNext->click();
    QVERIFY(rig.WaitForPage(FormMain->FrameSuccess1));
    QVERIFY(MessageBoxScript::Shown().isEmpty());
    const DeviceState& device = sim.Device(0).State();
    // The AP case lands in the device's configuration profile, the bridge case in its station
    // settings.
    const _tag_AP_ROFIILE& got = which == AP_PSK ? device.Config.Profile : device.Station;
    const _tag_AP_ROFIILE& sent = g_Var.NewProfile;
    QCOMPARE(TextOf(got.SSID), TextOf(sent.SSID));
    QCOMPARE(got.WlMode, sent.WlMode);
    QCOMPARE(got.Security, sent.Security);
    if (which == AP_PSK) {
        QCOMPARE(got.WPAMode, 1);
        QCOMPARE(got.WPACipher, 1);
        QCOMPARE(TextOf(got.PassPhrase), std::string_view("passphrase"));
    } else {
        QCOMPARE(got.Auth, 1);
        QCOMPARE(TextOf(got.WEPKey), std::string_view("ABCDEFABCDEFABCDEFABCDEF12"));
    }
    QCOMPARE(rig.Requests(which == AP_PSK ? "WlSetting" : "StationSetConfig"), 1);
    QCOMPARE(rig.Requests("Login"), 1);
    // Exactly one configuration read, made after the device answered the setting.
    QCOMPARE(rig.Requests("GetConfig"), 1); // the read after the device's answer ends the send
}

void TestConfirmPage::settingTimeoutRetriesOnce() {
    CPageRig rig;
    DevSimOptions options;
    // As the counts below show, the first setting goes unanswered; the retry logs out and in again
    // before sending it a second time.
    options.Behaviour.Faults[CMD_SET_CONFIG] = FaultRule{1, 0, 0};
    rig.AddSim(options);
    QVERIFY(Discover());
    QVERIFY(ReachConfirm(rig, AP_PSK));
    // Logged in beforehand, so the second Login counted is the retry's.
    QVERIFY(LogIn());
    Confirm()->BtnNext->click();
    QVERIFY(rig.WaitForPage(FormMain->FrameSuccess1));
    QCOMPARE(rig.Requests("WlSetting"), 2);
    QCOMPARE(rig.Requests("Logout"), 1);
    QCOMPARE(rig.Requests("Login"), 2);
    QCOMPARE(rig.Requests("GetConfig"), 1);
}

void TestConfirmPage::sendFails_data() {
    QTest::addColumn<bool>("device");
    QTest::addColumn<bool>("nonWorking");
    QTest::newRow("refused") << true << false;
    QTest::newRow("refused, test mode") << true << true;
    QTest::newRow("no device") << false << false;
    QTest::newRow("no device, test mode") << false << true;
}

void TestConfirmPage::sendFails() {
    QFETCH(bool, device);
    QFETCH(bool, nonWorking);
    // With NonWorking=1 the wizard still reaches the success page after the error, as checked
    // below.
    CPageRig rig(nonWorking ? "[Setting]\nNonWorking=1\n" : "");
    if (device) {
        DevSimOptions options;
        options.Behaviour.Faults[CMD_SET_CONFIG] = FaultRule{100, 0, 0};
        rig.AddSim(options);
    }
    QVERIFY(Discover());
    QVERIFY(ReachConfirm(rig, AP_PSK));
    // Owns the refusing timer, which ends with it at the end of the test.
    QObject context;
    if (device)
        RefuseSettingWhenSent(&context);
    Confirm()->BtnNext->click();
    QCOMPARE(MessageBoxScript::Shown(), QStringList{kConnectError});
    // Lets the page change that follows the message box take place before it is checked.
    QCoreApplication::processEvents();
    QCOMPARE(FormMain->CurrentPage == FormMain->FrameSuccess1, nonWorking);
    if (!nonWorking)
        QCOMPARE(Profile()->CurrentSubPage(), static_cast<TFrameBase*>(Confirm()));
    // One request with a device and none without; no configuration read after a failure.
    QCOMPARE(rig.Requests("WlSetting"), device ? 1 : 0); // a refusal is final
    QCOMPARE(rig.Requests("GetConfig"), 0);
}

// Engine messages outside a send change nothing.
void TestConfirmPage::staleRepliesIgnored() {
    CPageRig rig;
    QVERIFY(ReachConfirm(rig, AP_PSK));
    // A reply and a timeout posted while no send is pending.
    SendMessage(FormMain, UM_UDP_REPLY, WAIT_GET_CONFIG, 1);
    SendMessage(FormMain, UM_UDP_TIMEOUT, WAIT_WL_SETTING, 0);
    QCoreApplication::processEvents();
    QCOMPARE(FormMain->CurrentPage, static_cast<TFrameBase*>(Profile()));
    QCOMPARE(Profile()->CurrentSubPage(), static_cast<TFrameBase*>(Confirm()));
    QVERIFY(MessageBoxScript::Shown().isEmpty());
}

// Builds a main that creates the application and runs every slot in order.
QTEST_MAIN(TestConfirmPage)
#include "test_confirm_page.moc"
