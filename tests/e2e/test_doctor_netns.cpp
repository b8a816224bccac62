// apwizard-cli doctor in the host namespace of a fresh test network per case (scripts/netns: veth-h0 and
// veth-h1), with one thing broken each time, checked by the finding it must name.
#include "platform/NetNamespace.h"
#include "tests/e2e/support/TestNetwork.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {
// The result of one doctor run. Code stays -1 when the process did not exit normally, so it never
// equals an expected exit code. Findings stays empty when stdout is not a JSON object with a
// "findings" array.
struct DoctorRun {
    int Code = -1;
    QJsonArray Findings;
    // Used only in failure messages, to show everything the run reported.
    QString Text; // every finding's text, one a line
};

// Runs a shell command inside a namespace; its complaint, or empty.
QString InNamespace(const QString& ns, const QString& command) {
    QProcess process;
    // Merging stderr into the output puts the failing command's own error text into the returned
    // complaint.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("ip", {"netns", "exec", ns, "sh", "-c", command});
    // A run that passes 30 s or exits nonzero counts as a failure. The complaint starts with the
    // command, so a failed setup names itself.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return command + ": " + QString::fromLocal8Bit(process.readAll());
    return {};
}

// Returns the first finding whose key and adapter fields both equal the arguments. It returns an
// empty object when none match, and cause() treats that as a failure.
QJsonObject FindingOf(const QJsonArray& findings, const QString& key, const QString& adapter) {
    for (const QJsonValue& finding : findings)
        if (finding["key"] == key && finding["adapter"] == adapter)
            return finding.toObject();
    return {};
}
} // namespace

// Each row of cause_data breaks one thing. cause applies it, runs doctor, and checks the exit
// code, the named finding with its text, and the closing summary.
class TestDoctorNetns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cause_data();
    void cause();

private:
    // Runs the program in the host namespace, as root or, with `unprivileged`, as nobody.
    DoctorRun Doctor(bool unprivileged);
    CTestNetwork m_Network;
};

void TestDoctorNetns::initTestCase() {
    // A non-empty reason skips the whole test, and the reason is printed.
    const QString why = NetNamespace::Unavailable();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
}

// A fresh network per case: nothing one case breaks reaches the next.
void TestDoctorNetns::init() {
    // Qt calls init before each data row of cause and cleanup after it, so every row gets its own
    // network, torn down even when the row failed.
    const QString error = m_Network.Up('d');
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestDoctorNetns::cleanup() {
    const QString error = m_Network.Down();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// The command starts with "ip", which takeFirst turns into the program name. setpriv comes after
// "ip netns exec", so the namespace is entered as root and only the CLI runs as uid and gid 65534
// with no supplementary groups.
DoctorRun TestDoctorNetns::Doctor(bool unprivileged) {
    QStringList command{"ip", "netns", "exec", m_Network.Host};
    if (unprivileged)
        command << "setpriv"
                << "--reuid=65534"
                << "--regid=65534"
                << "--clear-groups"
                << "--";
    command << APWIZ_CLI_PROGRAM << "--timeout"
            << "0.25"
            << "doctor"
            << "--json";
    QProcess process;
    process.start(command.takeFirst(), command);
    // Only stdout is parsed; stderr is not merged here, so diagnostics cannot corrupt the JSON.
    process.waitForFinished(60000);
    const QJsonArray findings =
        QJsonDocument::fromJson(process.readAllStandardOutput())["findings"].toArray();
    QStringList texts;
    for (const QJsonValue& finding : findings)
        texts << finding["text"].toString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, findings,
            texts.join('\n')};
}

// A row with code 0 is one where the device is still found; with code 3 it is not. cause checks
// that the report's last key matches this.
void TestDoctorNetns::cause_data() {
    QTest::addColumn<QString>("hostSetup"); // shell commands in the host namespace
    QTest::addColumn<QString>("devSetup");  // and in the device namespace
    QTest::addColumn<QString>("deviceIface");
    QTest::addColumn<QStringList>("deviceArgs");
    QTest::addColumn<bool>("unprivileged");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("adapter");
    QTest::addColumn<QString>("says");

    const QString otherSubnet = "ip addr flush dev veth-d0 && ip addr add 192.0.2.2/24 dev veth-d0";
    QTest::newRow("healthy network") << ""
                                     << ""
                                     << "veth-d0" << QStringList() << false << 0 << "DR_DeviceFound"
                                     << "veth-h0"
                                     << "Device found on veth-h0: AP-Sim (02:00:00:00:00:10) at "
                                        "198.51.100.2.";
    QTest::newRow("device on the second adapter only")
        << ""
        << ""
        << "veth-d1" << QStringList() << false << 0 << "DR_DeviceFound"
        << "veth-h1"
        << "Device found on veth-h1: AP-Sim (02:00:00:00:00:10) at 203.0.113.2.";
    QTest::newRow("second adapter only: the first hears nothing")
        << ""
        << ""
        << "veth-d1" << QStringList() << false << 0 << "DR_NothingBack"
        << "veth-h0"
        << "veth-h0: nothing came back.";
    // `says` is checked with contains, so it may be just a piece of the text; here the rule handle
    // number is left out.
    QTest::newRow("firewall drop rule")
        << "nft add table inet fw && nft add chain inet fw input '{ type filter hook input priority 0; }' && "
           "nft add rule inet fw input udp dport 5433 drop"
        << ""
        << "veth-d1" << QStringList() << false << 3 << "DR_Firewall"
        << "veth-h1"
        << "veth-h1: the firewall drops UDP datagrams to port 5433 (table inet fw, chain input, rule handle";
    // The chain accepts only established or related traffic and drops the rest by its policy, so
    // the finding must name the policy, not a rule.
    QTest::newRow("firewall policy drop")
        << "nft add table ip fw && nft add chain ip fw input '{ type filter hook input priority 0; policy "
           "drop; }'"
           " && nft add rule ip fw input ct state established,related accept"
        << ""
        << "veth-d1" << QStringList() << false << 3 << "DR_Firewall"
        << "veth-h1"
        << "(table ip fw, chain input, by its policy)";
    // Reading the ruleset needs privileges the user may not have: then how to check is said.
    QTest::newRow("firewall not readable") << ""
                                           << ""
                                           << "veth-d1" << QStringList() << true << 0 << "DR_FirewallUnknown"
                                           << ""
                                           << "The firewall could not be checked (";
    // The device sits on veth-d1 behind the downed veth-h1, so nothing is found and the exit code
    // is 3.
    QTest::newRow("adapter down") << "ip link set veth-h1 down"
                                  << ""
                                  << "veth-d1" << QStringList() << false << 3 << "DR_AdapterDown"
                                  << "veth-h1"
                                  << "veth-h1: skipped, the adapter is down.";
    QTest::newRow("no adapter with an address") << "ip addr flush dev veth-h0 && ip addr flush dev veth-h1"
                                                << ""
                                                << "veth-d0" << QStringList() << false << 3 << "DR_NoAdapter"
                                                << ""
                                                << "No adapter can search for the device";
    QTest::newRow("adapter without an address")
        << "ip addr flush dev veth-h1"
        << ""
        << "veth-d1" << QStringList() << false << 3 << "DR_AdapterNoIPv4"
        << "veth-h1"
        << "veth-h1: skipped, it has no IPv4 address.";
    // Only veth-h0 is made strict, so the finding is tied to that adapter.
    QTest::newRow("strict rp_filter, device in another subnet")
        << "sysctl -qw net.ipv4.conf.veth-h0.rp_filter=1" << otherSubnet << "veth-d0" << QStringList()
        << false << 3 << "DR_RpFilter"
        << "veth-h0"
        << "veth-h0: strict reverse-path filtering is on (rp_filter=1)";
    // The kernel applies the larger of the "all" and per-interface rp_filter values, so this makes
    // every adapter strict. The drop count is expected with no adapter, at exactly one datagram.
    QTest::newRow("strict rp_filter: the drops counted")
        << "sysctl -qw net.ipv4.conf.all.rp_filter=1" << otherSubnet << "veth-d0" << QStringList() << false
        << 3 << "DR_RpDropped"
        << ""
        << "The reverse-path filter dropped 1 datagram(s) during the search";
    // With no reverse-path filtering the reply gets through and the device is found (code 0), but
    // the doctor still flags the subnet mismatch.
    QTest::newRow("device answers from another subnet")
        << "" << otherSubnet << "veth-d0" << QStringList() << false << 0 << "DR_OtherSubnet"
        << "veth-h0"
        << "veth-h0: device 02:00:00:00:00:10 answered from 192.0.2.2, outside the adapter's subnet";
    // The simulator's --malformed switch selects the defect; these rows expect exit code 0 all the
    // same.
    QTest::newRow("foreign magic dropped")
        << ""
        << ""
        << "veth-d1" << QStringList{"--malformed", "magic"} << false << 0 << "DR_Dropped"
        << "veth-h1"
        << "veth-h1: 1 datagram(s) from 203.0.113.2 dropped: foreign magic.";
    QTest::newRow("wrong length dropped")
        << ""
        << ""
        << "veth-d1" << QStringList{"--malformed", "length"} << false << 0 << "DR_Dropped"
        << "veth-h1"
        << "dropped: wrong length.";
}

void TestDoctorNetns::cause() {
    QFETCH(QString, hostSetup);
    QFETCH(QString, devSetup);
    QFETCH(QString, deviceIface);
    QFETCH(QStringList, deviceArgs);
    QFETCH(bool, unprivileged);
    QFETCH(int, code);
    QFETCH(QString, key);
    QFETCH(QString, adapter);
    QFETCH(QString, says);
    // Only rows whose host setup calls nft are skipped when nft is not on the PATH.
    if (hostSetup.contains("nft ") && QStandardPaths::findExecutable("nft").isEmpty())
        QSKIP("nft is missing (scripts/bootstrap installs nftables)");
    // Host setup runs before device setup, and both finish before the simulator starts and doctor
    // runs. Empty setups are not run.
    for (const auto& [ns, setup] : {std::pair(m_Network.Host, hostSetup), std::pair(m_Network.Dev, devSetup)})
        if (!setup.isEmpty()) {
            const QString error = InNamespace(ns, setup);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
    // This MAC is the one the expected finding texts name.
    CDevsimProcess device(m_Network.Dev,
                          QStringList{"--iface", deviceIface, "--mac", "02:00:00:00:00:10"} + deviceArgs);
    QVERIFY(device.Ready());

    const DoctorRun run = Doctor(unprivileged);
    QCOMPARE(run.Code, code);
    const QJsonObject finding = FindingOf(run.Findings, key, adapter);
    // On a miss, the message lists every finding's text from the run.
    QVERIFY2(!finding.isEmpty(),
             qPrintable(QStringLiteral("no %1 on \"%2\" in:\n%3").arg(key, adapter, run.Text)));
    QVERIFY2(finding["text"].toString().contains(says), qPrintable(finding["text"].toString()));
    // The summary closes the report either way.
    const QString last = run.Findings.last()["key"].toString();
    // For example, the "firewall drop rule" row expects code 3, so its report must end with
    // DR_NoDevice.
    QCOMPARE(last, QString(code == 0 ? "DR_Found" : "DR_NoDevice"));
}

QTEST_GUILESS_MAIN(TestDoctorNetns)
#include "test_doctor_netns.moc"
