// The diagnostic log of every device page: each page's main path, and the error paths for which lines are
// named, driven against a simulated device with the log switched on as a user does it (the log file next to
// the program). The lines the page and the engine write must stand in the log in this order; other lines may
// come between them.
#include "core/Debug.h"
#include "protocol/wire/WireLog.h"
#include "tests/gui/support/PageScenarios.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <unistd.h>

namespace {
// Set for the run that the test starts again with the log file in place.
const char kRestarted[] = "APWIZ_TEST_LOG_RESTARTED";

// The entries written to the log since `from`, without time and thread; an entry not in the log's line
// format is kept whole, so that it shows in a failure.
QStringList EntriesSince(qint64 from) {
    QFile file(g_Debug.LogPath());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
        return {"(the log cannot be read)"};
    static const QRegularExpression line(R"(^\(\d\d:\d\d:\d\d:\d\d\d 0x[0-9A-F]+\) (.*)$)");
    QStringList entries;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        if (raw.isEmpty())
            continue;
        const QString text = QString::fromLatin1(raw.endsWith('\r') ? raw.chopped(1) : raw);
        const QRegularExpressionMatch match = line.match(text);
        entries << (match.hasMatch() ? match.captured(1) : text);
    }
    return entries;
}

// The first of `wanted` that is not found in order in `entries`, or nothing when all are.
QString MissingInOrder(const QStringList& entries, const QStringList& wanted) {
    qsizetype at = 0;
    for (const QString& line : wanted) {
        at = entries.indexOf(line, at);
        if (at < 0)
            return line;
        ++at;
    }
    return {};
}
} // namespace

class TestPageLogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageLogs_data();
    void pageLogs();
};

void TestPageLogs::initTestCase() {
    QVERIFY2(g_Debug.IsOn(), "the log file next to the test program did not switch logging on");
    // As the program does: the engine's lines go to the same log as the pages'.
    SetWireLogSink([](const char* text) { g_Debug.Log(text); });
}

void TestPageLogs::cleanupTestCase() {
    SetWireLogSink(nullptr);
}

namespace {
// The lines of `text`, one a line, as they are written; the empty ones left out.
QStringList Lines(const char* text) {
    QStringList lines = QString::fromLatin1(text).split('\n');
    lines.removeAll(QString());
    return lines;
}

// A row: the lines that must stand in the log in this order, and lines that must not be there at all.
void Row(const char* scenario, const char* lines, const char* absent = "") {
    QTest::newRow(scenario) << Lines(lines) << Lines(absent);
}
} // namespace

void TestPageLogs::pageLogs_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("absent");
    // The same device answers twice; the wait for more replies ends with the engine's time-out.
    Row("device list: search", R"(
TFormUDP::SendDiscover()
[Tx] size=18
Local IP:127.0.0.1
TFormUDP::RecvDiscover()
  DevName=AP-Sim
TFormUDP::RecvDiscover()
  already exist
TFormUDP::TimerWaitTimer() 1
)");
    Row("password: login", R"(
TFormUDP::SendLogin()
TFormUDP::RecvLogin()
  Result=1
TFormUDP::SendGetConfig()
TFormUDP::RecvGetConfig()
  DEVICE_MODE=0x01
  IP_MODE=0
  LAN_IP=C0A801F0
  WL_SSID=apwiz-sim
)");
    // The refusal is ciphered with the device's own password: no result can be read from it.
    Row("password: refused", R"(
TFormUDP::SendLogin()
TFormUDP::RecvLogin()
)",
        "TFormUDP::SendGetConfig()");
    Row("password: late login reply", R"(
TFormUDP::SendLogin()
TFormUDP::TimerWaitTimer() 2
TFormUDP::RecvLogin()
  ignore data
)",
        "TFormUDP::SendGetConfig()");
    // The mode known is shown on entering, and again when the device has answered.
    Row("wireless mode: forward entry", R"(
TFormUDP::SendGetMode()
g_Var.DeviceMode DEVICE_AP
TFormUDP::RecvGetConfig()
  DEVICE_MODE=0x01
g_Var.DeviceMode DEVICE_AP
)");
    Row("wireless mode: device in another mode", R"(
TFormUDP::SendGetMode()
TFormUDP::RecvGetConfig()
  DEVICE_MODE=0x03
g_Var.DeviceMode != DEVICE_AP, DEVICE_WBRIDGE
)");
    Row("wireless mode: change", R"(
TFormUDP::SendSetMode()
TFormUDP::RecvSetConfig()
  Result=1
TFormUDP::SendGetConfig()
TFormUDP::RecvGetConfig()
  DEVICE_MODE=0x02
g_Var.DeviceMode DEVICE_WBRIDGE
)");
    // A lost reply to the mode change earns a new login, without a logout first.
    Row("wireless mode: change, reply lost", R"(
TFormUDP::SendSetMode()
TFormUDP::TimerWaitTimer() 10
TFormUDP::SendLogin()
TFormUDP::RecvLogin()
  Result=1
TFormUDP::SendSetMode()
TFormUDP::RecvSetConfig()
  Result=1
TFormUDP::SendGetConfig()
g_Var.DeviceMode DEVICE_WBRIDGE
)",
        "TFormUDP::SendLogout()");
    Row("setup method: DHCP", R"(
TFormUDP::SendIPSetting()
TFormUDP::RecvSetConfig()
  Result=1
TFormUDP::SendGetConfig()
TFormUDP::RecvGetConfig()
  IP_MODE=1
)");
    Row("IP configuration: static address", R"(
TFormUDP::SendIPSetting()
TFormUDP::RecvSetConfig()
  Result=1
TFormUDP::SendGetConfig()
TFormUDP::RecvGetConfig()
  IP_MODE=0
  LAN_IP=C0A8010A
)");
    Row("IP configuration: reply lost", R"(
TFormUDP::SendIPSetting()
TFormUDP::TimerWaitTimer() 4
TFormUDP::SendLogout()
TFormUDP::SendLogin()
TFormUDP::RecvLogin()
  Result=1
TFormUDP::SendIPSetting()
TFormUDP::RecvSetConfig()
  Result=1
TFormUDP::SendGetConfig()
TFormUDP::RecvGetConfig()
)");
    Row("profile confirmation: access point", R"(
DEVICE_AP
TFormUDP::SendWlSetting()
TFormUDP::RecvSetConfig()
  Result=1
TFormUDP::SendGetConfig()
TFormUDP::RecvGetConfig()
  WL_SSID=home
)");
    Row("profile confirmation: AP Client", R"(
not DEVICE_AP
TFormUDP::SendWlStationSetting()
TFormUDP::RecvSetConfig()
  Result=1
TFormUDP::SendGetConfig()
TFormUDP::RecvGetConfig()
)");
    Row("WPS: AP Client entry reads its PIN", R"(
TFormUDP::SendStationGetConfig()
TFormUDP::RecvStationGetConfig()
  AP Client PIN Code = 87654325
)");
    // The failure reported while the page waits after "Configured" is not taken for this attempt's.
    Row("WPS: push button, configured", R"(
TFormUDP::SendWPSPBC()
TFormUDP::RecvSetConfig()
  Result=1
TFormUDP::RecvEvent()
  TLVTYPE_OTHER_WPS_STATUS 3
TFrameWPSMethod::RecvWPSStatus 3=Start WSC Process
TFormUDP::RecvEvent()
  TLVTYPE_OTHER_WPS_STATUS 34
TFrameWPSMethod::RecvWPSStatus 34=Configured
TFormUDP::RecvEvent()
  TLVTYPE_OTHER_WPS_STATUS 2
TFrameWPSMethod::WndProc ignore UM_UDP_EVENT 150, 2
TFormUDP::SendGetConfig()
TFormUDP::RecvGetConfig()
)");
    Row("WPS: PIN, idle 100 s after the start", R"(
TFormUDP::SendWPSPIN()
TFormUDP::RecvSetConfig()
  Result=1
TFrameWPSMethod::RecvWPSStatus 3=Start WSC Process
TFrameWPSMethod::RecvWPSStatus 1=Idle
TFormUDP::SendGetConfig()
TFormUDP::RecvGetConfig()
)");
    Row("WPS: idle over 100 s after the start", R"(
TFrameWPSMethod::RecvWPSStatus 3=Start WSC Process
TFrameWPSMethod::RecvWPSStatus 1=Idle
)",
        "TFormUDP::SendGetConfig()");
    // A bridge is done once configured: nothing is read back.
    Row("WPS: AP Client PIN, configured", R"(
TFormUDP::SendWPSPIN()
TFormUDP::RecvSetConfig()
  Result=1
TFrameWPSMethod::RecvWPSStatus 3=Start WSC Process
TFrameWPSMethod::RecvWPSStatus 34=Configured
)",
        "TFormUDP::SendGetConfig()");
    Row("WPS: no end reported", R"(
TFormUDP::SendWPSPBC()
TFormUDP::RecvSetConfig()
  Result=1
TFrameWPSMethod::RecvWPSStatus 258=PBC:NO AP
TFrameWPSMethod::TimerTimeroutTimer
)");
    Row("WPS: another event while running", R"(
TFormUDP::RecvSetConfig()
  Result=1
TFrameWPSMethod::WndProc UM_UDP_EVENT, 151, 7
TFrameWPSMethod::RecvWPSStatus 34=Configured
)");
    Row("site survey: logged in", R"(
TFormUDP::SendSiteSurvey()
TFormUDP::RecvSiteSurvey()
)");
    Row("site survey: logs in first", R"(
TFormUDP::SendLogin()
TFormUDP::RecvLogin()
  Result=1
TFormUDP::SendSiteSurvey()
TFormUDP::RecvSiteSurvey()
)");
    Row("WPS access-point list: survey", R"(
TFrameWPSSiteSurvey::BtnRefreshClick(TObject *Sender)
TFormUDP::SendSiteSurvey()
TFormUDP::RecvSiteSurvey()
)");
}

void TestPageLogs::pageLogs() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, absent);
    const CPageScenario* scenario = FindPageScenario(QTest::currentDataTag());
    QVERIFY(scenario);
    CPageRig rig;
    QVERIFY(ReachScenario(rig, *scenario));
    const qint64 from = QFile(g_Debug.LogPath()).size();
    QVERIFY(scenario->Act(rig));
    const QStringList entries = EntriesSince(from);
    const QString missing = MissingInOrder(entries, lines);
    QVERIFY2(
        missing.isEmpty(),
        qPrintable(
            QString("missing or out of order: \"%1\"; the log holds:\n%2").arg(missing, entries.join('\n'))));
    for (const QString& line : absent)
        QVERIFY2(!entries.contains(line), qPrintable("logged, though it must not be: " + line));
}

// Logging is switched on by the log file being there when the program starts: the test starts itself again
// with the file in place, and removes it when done.
int main(int argc, char** argv) {
    if (!g_Debug.IsOn() && !qEnvironmentVariableIsSet(kRestarted)) {
        QFile log(g_Debug.LogPath());
        if (!log.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(g_Debug.LogPath()));
        log.close();
        qputenv(kRestarted, "1");
        execv("/proc/self/exe", argv);
        qFatal("cannot start again: %s", strerror(errno));
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPageLogs test;
    const int result = QTest::qExec(&test, argc, argv);
    // Also a log left by a run that crashed: the next run starts from an empty one.
    QFile::remove(g_Debug.LogPath());
    return result;
}

#include "test_page_logs.moc"
