// The device exchange every device page runs: its retry rules against a device that loses replies, the one
// login of an exchange, and an exchange that ends while the device settles, against a simulated device.
#include "core/GlobalVar.h"
#include "pages/FormProgress.h"
#include "pages/FrameBase.h"
#include "protocol/TFormUDP.h"
#include "tests/gui/support/PageLook.h"
#include "tests/gui/support/PageRig.h"
#include "wizard/FormMain.h"

#include <QtTest>

Q_DECLARE_METATYPE(CRetryRule)

namespace {
// A page that runs one exchange for a test and is the page the wizard passes the engine's messages to.
class CProbePage : public TFrameBase {
public:
    explicit CProbePage(QWidget* parent) : TFrameBase(parent) {}

    int Run(CDeviceRequest request) { return RunExchange(std::move(request)); }
    // Something ends the exchange (as the WPS page's own timer does) once the device has accepted.
    bool EndWhenAccepted = false;

    void HandleMessage(CMessage& message) override {
        if (EndWhenAccepted && message.Msg == UM_UDP_REPLY && message.WParam == WAIT_IP_SETTING)
            PostMessage(this, UM_UDP_TIMEOUT, WAIT_LOGIN, 0); // handled during the settle wait
        TFrameBase::HandleMessage(message);
    }
};

CDeviceRequest IPSettingRequest(CRetryRule retry) {
    CDeviceRequest request;
    request.Send = [] { return FormUDP->SendIPSetting(5000); }; // short: lost replies are waited out
    request.Codes = {WAIT_IP_SETTING};
    request.Retry = retry;
    return request;
}

DevSimOptions LosingDevice(int lostReplies) {
    DevSimOptions options;
    options.Behaviour.Faults[CMD_SET_CONFIG] = FaultRule{lostReplies, 0, 0};
    return options;
}

// Logged in to the rig's device, with the probe page shown in the wizard.
CProbePage* ProbeOn(CPageRig& rig) {
    if (!LogInToFirstDevice(rig, "admin") || !QTest::qWaitFor([] { return FormUDP->WaitCmd() == WAIT_NONE; }))
        return nullptr;
    QCoreApplication::processEvents(); // the mode query's answer reaches the wizard
    auto* probe = new CProbePage(FormMain);
    FormMain->CurrentPage = probe;
    g_Var.NewIP = g_Var.CurIP;
    return probe;
}

// What the progress windows that open tell a screen reader they wait for, as one word per change.
class CWaitingHeard : public QObject {
public:
    CWaitingHeard() { qApp->installEventFilter(this); }
    QString Words() const { return m_Heard.join(' '); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* progress = qobject_cast<TFormProgress*>(watched); progress && event->type() == QEvent::Show)
            connect(progress, &TFormProgress::WaitingChanged, this,
                    [this](const QString& description) { m_Heard << Word(description); });
        return false;
    }

private:
    static QString Word(const QString& description) {
        static const QHash<QString, QString> words{
            {"Logging in to the device", "login"},
            {"Sending the change to the device", "send"},
            {"Waiting for the device to take the new settings", "settle"},
            {"Reading the device's settings", "read"}};
        return words.value(description, description);
    }
    QStringList m_Heard;
};

// Requests the device has handled.
struct CCounts {
    int Logins, Logouts, Settings, Reads;
    static CCounts Of(const CPageRig& rig) {
        return {rig.Requests("Login"), rig.Requests("Logout"), rig.Requests("IPSetting"),
                rig.Requests("GetConfig")};
    }
    CCounts Since(const CCounts& before) const {
        return {Logins - before.Logins, Logouts - before.Logouts, Settings - before.Settings,
                Reads - before.Reads};
    }
};
} // namespace

class TestDeviceExchange : public QObject {
    Q_OBJECT
private slots:
    void retryRules_data();
    void retryRules();
    void endedWhileSettlingReadsNothing();
    void earlierQueryAnswerIgnored_data();
    void earlierQueryAnswerIgnored();
};

void TestDeviceExchange::retryRules_data() {
    QTest::addColumn<CRetryRule>("retry");
    QTest::addColumn<bool>("loggedOut");
    QTest::addColumn<int>("lostReplies");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("logins");
    QTest::addColumn<int>("logouts");
    QTest::addColumn<int>("settings");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QString>("heard"); // what a screen reader is told the progress window waits for
    const CRetryRule both = CRetryRule::LogoutLogin;
    const QString read = "send settle read";
    QTest::newRow("accepted, then read back") << both << false << 0 << 1 << 0 << 0 << 1 << 1 << read;
    QTest::newRow("lost once: logout, login, resend")
        << both << false << 1 << 1 << 1 << 1 << 2 << 1 << "send login " + read;
    QTest::newRow("lost once: login, resend")
        << CRetryRule::Login << false << 1 << 1 << 1 << 0 << 2 << 1 << "send login " + read;
    QTest::newRow("lost once, no retry") << CRetryRule::None << false << 1 << 2 << 0 << 0 << 1 << 0 << "send";
    QTest::newRow("lost twice") << both << false << 2 << 2 << 1 << 1 << 2 << 0 << "send login send";
    QTest::newRow("logged out: login first") << both << true << 0 << 1 << 1 << 0 << 1 << 1 << "login " + read;
    QTest::newRow("logged out: the one login is spent")
        << both << true << 1 << 2 << 1 << 0 << 1 << 0 << "login send";
}

void TestDeviceExchange::retryRules() {
    QFETCH(CRetryRule, retry);
    QFETCH(bool, loggedOut);
    QFETCH(int, lostReplies);
    QFETCH(int, result);
    QFETCH(int, logins);
    QFETCH(int, logouts);
    QFETCH(int, settings);
    QFETCH(int, reads);
    QFETCH(QString, heard);
    CPageRig rig;
    rig.AddSim(LosingDevice(lostReplies));
    CProbePage* probe = ProbeOn(rig);
    QVERIFY(probe);
    const CCounts before = CCounts::Of(rig);
    if (loggedOut)
        FormUDP->SendLogout(0);
    CWaitingHeard told;
    QCOMPARE(probe->Run(IPSettingRequest(retry)), result);
    QCOMPARE(told.Words(), heard);
    const CCounts sent = CCounts::Of(rig).Since(before);
    QCOMPARE(sent.Logins, logins);
    QCOMPARE(sent.Logouts, logouts + (loggedOut ? 1 : 0));
    QCOMPARE(sent.Settings, settings);
    QCOMPARE(sent.Reads, reads);
}

// A read sent after the end would be answered with nobody waiting for it.
void TestDeviceExchange::endedWhileSettlingReadsNothing() {
    CPageRig rig;
    rig.AddSim();
    CProbePage* probe = ProbeOn(rig);
    QVERIFY(probe);
    probe->EndWhenAccepted = true;
    const CCounts before = CCounts::Of(rig);
    QCOMPARE(probe->Run(IPSettingRequest(CRetryRule::LogoutLogin)), 2);
    QCOMPARE(CCounts::Of(rig).Since(before).Settings, 1);
    QCOMPARE(FormUDP->WaitCmd(), int(WAIT_NONE)); // no configuration read awaited
}

// The answer to a configuration query sent before the exchange (the mode page asks on entry), still on its
// way when the exchange starts, neither ends it nor fails it: the change is sent and read back.
void TestDeviceExchange::earlierQueryAnswerIgnored_data() {
    QTest::addColumn<int>("message");
    QTest::newRow("reply") << int(UM_UDP_REPLY);
    QTest::newRow("time-out") << int(UM_UDP_TIMEOUT);
}

void TestDeviceExchange::earlierQueryAnswerIgnored() {
    QFETCH(int, message);
    CPageRig rig;
    rig.AddSim();
    CProbePage* probe = ProbeOn(rig);
    QVERIFY(probe);
    const CCounts before = CCounts::Of(rig);
    PostMessage(FormMain, message, WAIT_GET_CONFIG, message == UM_UDP_REPLY ? 1 : 0);
    QCOMPARE(probe->Run(IPSettingRequest(CRetryRule::LogoutLogin)), 1);
    const CCounts sent = CCounts::Of(rig).Since(before);
    QCOMPARE(sent.Settings, 1);
    QCOMPARE(sent.Reads, 1);
}

QTEST_MAIN(TestDeviceExchange)
#include "test_device_exchange.moc"
