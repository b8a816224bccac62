// apwizard-cli as a user runs it: in the host namespace of a test network (scripts/netns: two adapters),
// against simulated devices in the device namespace, checked by its exit code, its output and the state
// the simulator reports.
#include "platform/NetNamespace.h"
#include "tests/e2e/support/TestNetwork.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Simulator gives this MAC the device-side veth-d0, and every other MAC veth-d1.
const QString kMacA = "02:00:00:00:00:10"; // behind the host's veth-h0, 198.51.100.0/24
const QString kMacB = "02:00:00:00:00:11"; // behind veth-h1, 203.0.113.0/24
const QString kPassword = "admin";         // the simulator's

// What one run of the program gave.
struct CliRun {
    // Set to -1 when the program did not exit normally.
    int Code = -1;
    QByteArray Out;
    QString Err;
    // An empty object when standard output is not a JSON object.
    QJsonObject Json() const { return QJsonDocument::fromJson(Out).object(); }
};

// One simulated device in the device namespace, and the state it last wrote.
class CSimulator {
public:
    // Every simulator gets the shared password and a state file in its own temporary directory;
    // the test's options follow these.
    CSimulator(const QString& ns, const QString& iface, const QString& mac, const QStringList& options)
        : m_Process(ns, QStringList{"--iface", iface, "--mac", mac, "--password", kPassword, "--state-json",
                                    StatePath()} +
                            options) {}
    bool Ready() const { return m_Process.Ready(); }
    // The file is read anew on every call, so it shows the simulator's latest write. The result is
    // empty when the file cannot be opened.
    QJsonObject State() const {
        QFile file(StatePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object()["devices"].toArray().at(0).toObject();
    }
    QJsonObject Part(const QString& name) const { return State()[name].toObject(); }
    // 0 for a kind the simulator has not recorded.
    int Requests(const QString& kind) const { return Part("requests")[kind].toInt(); }

private:
    QString StatePath() const { return m_Dir.filePath("state.json"); }

    // Also destroyed after the process, so the simulator is told to quit before its directory is
    // removed.
    QTemporaryDir m_Dir; // before the process, which is given a path in it
    CDevsimProcess m_Process;
};

// The status texts of a wps --json result, in the order the program listed them.
QStringList Statuses(const QJsonObject& wps) {
    QStringList texts;
    for (const QJsonValue status : wps["statuses"].toArray())
        texts << status["text"].toString();
    return texts;
}
} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void usage_data();
    void usage();
    void discoverOnTwoAdapters();
    void show_data();
    void show();
    void setIpStaticThenShow();
    void setWireless_data();
    void setWireless();
    void login_data();
    void login();
    void passwordLeavesProcessList_data();
    void passwordLeavesProcessList();
    void keyOffTheCommandLine();
    void argumentNotUtf8();
    void deviceTextsEscaped();
    void passwordPrompt();
    void setMode();
    void invalidInput_data();
    void invalidInput();
    void messagesFromSettingsFile();
    void surveySortedBySignal();
    void retryAfterTimeout_data();
    void retryAfterTimeout();
    void wps_data();
    void wps();

private:
    // Runs the program in the host namespace; stdin gets `input` and then ends.
    CliRun Cli(const QStringList& args, const QByteArray& input = {}, const QString& envPassword = {});
    // Null when the simulator never printed that it listens.
    std::unique_ptr<CSimulator> Simulator(const QString& mac, const QStringList& options = {});
    CTestNetwork m_Network;
};

// The whole class is skipped where network namespaces cannot be used; otherwise one network,
// tagged 'c', serves every test.
void TestCli::initTestCase() {
    const QString why = NetNamespace::Unavailable();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    const QString error = m_Network.Up('c');
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Up sets the suffix before the script runs, so even a failed Up is torn down; with no suffix,
// Down returns empty.
void TestCli::cleanupTestCase() {
    const QString error = m_Network.Down();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// An APWIZ_PASSWORD inherited from the test's environment is removed, so only envPassword can
// supply one. The default timeout goes before the command, as in ip netns exec host program
// --timeout 0.25 show --json. Standard input receives input and is then closed, so a program
// reading a password sees end of file.
CliRun TestCli::Cli(const QStringList& args, const QByteArray& input, const QString& envPassword) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("APWIZ_PASSWORD");
    if (!envPassword.isEmpty())
        env.insert("APWIZ_PASSWORD", envPassword);
    process.setProcessEnvironment(env);
    // Quarter time unless the test sets its own: the simulator answers at once.
    const QStringList timeout = args.contains("--timeout") ? QStringList() : QStringList{"--timeout", "0.25"};
    process.start("ip", QStringList{"netns", "exec", m_Network.Host, APWIZ_CLI_PROGRAM} + timeout + args);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

std::unique_ptr<CSimulator> TestCli::Simulator(const QString& mac, const QStringList& options) {
    auto simulator =
        std::make_unique<CSimulator>(m_Network.Dev, mac == kMacA ? "veth-d0" : "veth-d1", mac, options);
    return simulator->Ready() ? std::move(simulator) : nullptr;
}

// Rows with code 0 look for the text on standard output, the others on standard error. No
// simulator runs for any of these rows.
void TestCli::usage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Exit codes: 0 done, 2 usage error";
    QTest::newRow("help of a command") << QStringList{"set-wireless", "--help"} << 0 << "--wep-bits 64|128";
    QTest::newRow("help command") << QStringList{"help", "wps"} << 0 << "pin --ssid SSID";
    QTest::newRow("no command") << QStringList{} << 2 << "no command given";
    QTest::newRow("unknown command") << QStringList{"reboot"} << 2 << "unknown command \"reboot\"";
    QTest::newRow("mask missing") << QStringList{"set-ip", "static", "10.0.0.1"} << 2 << "set-ip needs";
    QTest::newRow("key without security")
        << QStringList{"set-wireless", "--ssid", "x", "--security", "none", "--key", "abcde"} << 2
        << "--key needs --security wep or wpa-psk";
    QTest::newRow("option of another command")
        << QStringList{"show", "--ssid", "x"} << 2 << "show has no option --ssid";
    QTest::newRow("bad MAC") << QStringList{"show", "--device", "00:11"} << 2
                             << "--device needs a MAC address";
    // Both 0 and nan are refused as a factor; the row's own --timeout keeps Cli from adding 0.25.
    QTest::newRow("bad factor") << QStringList{"show", "--timeout", "0"} << 2 << "--timeout needs a factor";
    QTest::newRow("factor not a number")
        << QStringList{"show", "--timeout", "nan"} << 2 << "--timeout needs a factor";
    QTest::newRow("wps without PIN") << QStringList{"wps", "pin"} << 2 << "wps needs pbc, pin PIN";
    // No --password, no APWIZ_PASSWORD (Cli removes it) and a closed standard input leave the
    // program without a password.
    QTest::newRow("no password anywhere") << QStringList{"show"} << 2 << "no password";
}

// Usage errors are found before any traffic; each is one line on standard error.
void TestCli::usage() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, says);
    const CliRun run = Cli(args);
    QCOMPARE(run.Code, code);
    if (code == 0) {
        QVERIFY2(run.Out.contains(says.toUtf8()), run.Out.constData());
    } else {
        QVERIFY2(run.Err.contains(says), qPrintable(run.Err));
        // Exactly one line: the message and nothing else.
        QCOMPARE(run.Err.count('\n'), 1);
    }
}

// One simulator sits behind each host adapter, and discovery must find both with the addresses of
// their own subnets.
void TestCli::discoverOnTwoAdapters() {
    const auto a = Simulator(kMacA, {"--name", "AP-first"});
    const auto b = Simulator(kMacB, {"--name", "AP-second"});
    QVERIFY(a && b);
    const CliRun run = Cli({"discover", "--json"});
    QCOMPARE(run.Code, 0);
    QJsonArray devices = run.Json()["devices"].toArray();
    QCOMPARE(devices.size(), 2);
    // The order of the devices is not fixed, so they are matched by MAC before comparing.
    const bool inOrder = devices[0].toObject()["mac"] == kMacA;
    const QJsonObject first = devices[inOrder ? 0 : 1].toObject();
    const QJsonObject second = devices[inOrder ? 1 : 0].toObject();
    // The whole object: name, MAC, the device's address, and the host adapter's own address and
    // mask, with nothing more.
    QCOMPARE(first, (QJsonObject{{"name", "AP-first"},
                                 {"mac", kMacA},
                                 {"ip", "198.51.100.2"},
                                 {"localIp", "198.51.100.1"},
                                 {"localMask", "255.255.255.0"}}));
    QCOMPARE(second["name"].toString(), QString("AP-second"));
    QCOMPARE(second["ip"].toString(), QString("203.0.113.2"));
    QCOMPARE(second["localIp"].toString(), QString("203.0.113.1"));

    // --adapter veth-h1 limits the search to the adapter whose subnet holds the second simulator.
    const CliRun restricted = Cli({"discover", "--json", "--adapter", "veth-h1"});
    QCOMPARE(restricted.Code, 0);
    devices = restricted.Json()["devices"].toArray();
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices[0].toObject()["mac"].toString(), kMacB);

    // Two devices and no --device: the program will not guess.
    const CliRun ambiguous = Cli({"show", "--password", kPassword});
    QCOMPARE(ambiguous.Code, 2);
    QVERIFY2(ambiguous.Err.contains("2 devices found"), qPrintable(ambiguous.Err));
    const CliRun unknown = Cli({"show", "--password", kPassword, "--device", "02:00:00:00:00:99"});
    // A MAC that no device has gives exit code 3, distinct from code 2 for the ambiguous case.
    QCOMPARE(unknown.Code, 3);
}

void TestCli::show_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("access point") << "ap";
    QTest::newRow("AP Client") << "bridge";
}

void TestCli::show() {
    QFETCH(QString, mode);
    // Every setting the show command prints gets a distinct value here, so each can be traced
    // through to the output.
    const auto sim = Simulator(
        kMacB, {"--mode",        mode,          "--ip",       "192.168.9.7", "--mask",    "255.255.254.0",
                "--gateway",     "192.168.8.1", "--ssid",     "Lab AP",      "--channel", "11",
                "--channels",    "1,6,11",      "--security", "2",           "--wps-pin", "1234567",
                "--station-pin", "55554444"});
    QVERIFY(sim);
    // The password comes from APWIZ_PASSWORD.
    const CliRun run = Cli({"show", "--json"}, {}, kPassword);
    QCOMPARE(run.Code, 0);
    const QJsonObject json = run.Json();
    const bool ap = mode == "ap";
    // The simulator's bridge mode is shown as client.
    QCOMPARE(json["mode"].toString(), QString(ap ? "ap" : "client"));
    QCOMPARE(
        json["lan"].toObject(),
        (QJsonObject{
            {"dhcp", false}, {"ip", "192.168.9.7"}, {"mask", "255.255.254.0"}, {"gateway", "192.168.8.1"}}));
    const QJsonObject wireless = json["wireless"].toObject();
    QCOMPARE(wireless["ssid"].toString(), QString("Lab AP"));
    QCOMPARE(wireless["stdChannel"].toInt(), 11);
    QCOMPARE(wireless["channels"].toArray(), (QJsonArray{1, 6, 11}));
    // --security 2 is printed as WPA-PSK.
    QCOMPARE(wireless["securityText"].toString(), QString("WPA-PSK"));
    // The configured WPS PIN 1234567 is printed zero-padded to eight digits.
    QCOMPARE(json["wpsPin"].toString(), QString("01234567"));
    // The station PIN is requested, with a single StationGetConfig, only in bridge mode; an access
    // point shows none.
    QCOMPARE(json["bridgePin"].toString(), ap ? QString() : QString("55554444"));
    QCOMPARE(sim->Requests("StationGetConfig"), ap ? 0 : 1);
}

void TestCli::setIpStaticThenShow() {
    const auto sim = Simulator(kMacB);
    QVERIFY(sim);
    const QStringList common{"--password", kPassword, "--json"};
    const CliRun set =
        Cli(QStringList{"set-ip", "static", "10.20.30.40", "255.255.0.0", "10.20.0.1"} + common);
    QCOMPARE(set.Code, 0);
    // changed is true because the settings differed from the simulator's and were sent.
    QCOMPARE(set.Json()["changed"].toBool(), true);
    const QJsonObject lan{
        {"dhcp", false}, {"ip", "10.20.30.40"}, {"mask", "255.255.0.0"}, {"gateway", "10.20.0.1"}};
    // The LAN settings the simulator received match the options exactly.
    QCOMPARE(sim->Part("lan"), lan);
    const CliRun show = Cli(QStringList{"show"} + common);
    QCOMPARE(show.Code, 0);
    QCOMPARE(show.Json()["lan"].toObject(), lan);

    // The same settings again: nothing to send.
    const CliRun again =
        Cli(QStringList{"set-ip", "static", "10.20.30.40", "255.255.0.0", "10.20.0.1"} + common);
    QCOMPARE(again.Code, 0);
    QCOMPARE(again.Json()["changed"].toBool(), false);
    // Still one IPSetting: the unchanged second run sent nothing.
    QCOMPARE(sim->Requests("IPSetting"), 1);

    const CliRun dhcp = Cli(QStringList{"set-ip", "dhcp"} + common);
    QCOMPARE(dhcp.Code, 0);
    QCOMPARE(sim->Part("lan")["dhcp"].toBool(), true);
}

void TestCli::setWireless_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("profile"); // where the simulator keeps what it received
    QTest::addColumn<QJsonObject>("expected");
    // The key holds a space, double quotes, a non-ASCII letter, a semicolon, a dollar sign and a
    // backslash, all passed as one argument without a shell.
    const QString key = QString::fromUtf8("p@ss \"w\xC3\xB6rd\" ;$x\\");
    const QStringList wpa{"--ssid",  "Home Net", "--mode", "n",     "--security",
                          "wpa-psk", "--key",    key,      "--wpa", "wpa2"};
    // Expected received fields: mode n arrives as wlMode 6, and --wpa wpa2 as wpaMode 1 with
    // wpaCipher 1.
    const QJsonObject wpaState{{"ssid", "Home Net"}, {"wlMode", 6},    {"security", 2},
                               {"wpaMode", 1},       {"wpaCipher", 1}, {"wpaKey", key}};
    QTest::newRow("access point, WPA-PSK") << "ap" << wpa << "wireless" << wpaState;
    // The same options in bridge mode land in the station record instead of the wireless one.
    QTest::newRow("AP Client, WPA-PSK") << "bridge" << wpa << "station" << wpaState;
    // The first 26 characters of 0123456789abcdef repeated, in lower case; the device receives
    // them upper-cased.
    const QString hex = QString("0123456789abcdef").repeated(2).left(26);
    QTest::newRow("access point, WEP hex key")
        << "ap" << QStringList{"--ssid", "Old", "--security", "wep", "--wep-bits", "128", "--key", hex}
        << "wireless"
        << QJsonObject{
               {"wlMode", 9}, {"security", 1}, {"wepKeyLen", 1}, {"auth", 2}, {"wepKey", hex.toUpper()}};
    QTest::newRow("AP Client, WEP text key")
        << "bridge" << QStringList{"--ssid", "Old", "--mode", "bg", "--security", "wep", "--key", "ab;de"}
        << "station"
        << QJsonObject{{"wlMode", 0}, {"security", 1}, {"wepKeyLen", 0}, {"auth", 0}, {"wepKey", "ab;de"}};
}

// What the device receives is what the user typed, byte for byte, in the record its mode uses.
void TestCli::setWireless() {
    QFETCH(QString, mode);
    QFETCH(QStringList, options);
    QFETCH(QString, profile);
    QFETCH(QJsonObject, expected);
    // The simulator starts with a different SSID, so each row makes a change.
    const auto sim = Simulator(kMacB, {"--mode", mode, "--ssid", "before"});
    QVERIFY(sim);
    const CliRun run = Cli(QStringList{"set-wireless", "--password", kPassword} + options);
    QVERIFY2(run.Code == 0, qPrintable(run.Err));
    const QJsonObject received = sim->Part(profile);
    // Only the fields a row names are compared. On a mismatch the message shows the key and the
    // received value.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(received[it.key()] == it.value(),
                 qPrintable(it.key() + ": " + received[it.key()].toVariant().toString()));
    // stdChannel arrives as 0 in every row, whatever the mode.
    QCOMPARE(received["stdChannel"].toInt(), 0);
    QCOMPARE(sim->Requests("GetConfig"), 2); // the login's read, and the read-back after the change
}

// Exit code 4 means the login failed: refused, unanswered, or a wrong password from any source.
// Code 5 means a reply was lost after a successful login.
void TestCli::login_data() {
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("envPassword");
    QTest::addColumn<int>("code");
    QTest::newRow("wrong password refused")
        << QStringList{} << QStringList{"--password", "wrong"} << QByteArray() << QString() << 4;
    // A silent wrong password ends in the same code as a refused one.
    QTest::newRow("wrong password unanswered")
        << QStringList{"--wrong-password", "silent"} << QStringList{"--password", "wrong"} << QByteArray()
        << QString() << 4;
    // --timeout 0.1 shortens the wait for the dropped replies.
    QTest::newRow("login unanswered")
        << QStringList{"--drop", "login:9"} << QStringList{"--password", kPassword, "--timeout", "0.1"}
        << QByteArray() << QString() << 4;
    QTest::newRow("no answer after the login")
        << QStringList{"--drop", "getconfig:9"} << QStringList{"--password", kPassword, "--timeout", "0.1"}
        << QByteArray() << QString() << 5;
    QTest::newRow("wrong password from the environment")
        << QStringList{} << QStringList{} << QByteArray() << "wrong" << 4;
    QTest::newRow("password from the environment")
        << QStringList{} << QStringList{} << QByteArray() << kPassword << 0;
    // With no option and no environment value, the password is read from standard input, without
    // its newline.
    QTest::newRow("password piped in")
        << QStringList{} << QStringList{} << QByteArray("admin\n") << QString() << 0;
    // --password wins over APWIZ_PASSWORD.
    QTest::newRow("option before environment")
        << QStringList{} << QStringList{"--password", kPassword} << QByteArray() << "wrong" << 0;
    // --password= gives an empty password, which is used and refused; the piped admin is never
    // read.
    QTest::newRow("empty password is a password")
        << QStringList{} << QStringList{"--password="} << QByteArray("admin\n") << QString() << 4;
}

void TestCli::login() {
    QFETCH(QStringList, simOptions);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, envPassword);
    QFETCH(int, code);
    const auto sim = Simulator(kMacA, simOptions);
    QVERIFY(sim);
    const CliRun run = Cli(QStringList{"show"} + args, input, envPassword);
    QCOMPARE(run.Code, code);
    // A failed login prints the login message alone and nothing on standard output.
    if (code != 0) {
        QCOMPARE(run.Err, QString("apwizard-cli: Unable to login the deivce.\n"));
        QVERIFY(run.Out.isEmpty());
    }
}

// A password given as an option is gone from the process list once the program runs.
void TestCli::passwordLeavesProcessList_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("option");
    QTest::newRow("password") << QStringList{"show", "--password", "s3cret-in-argv"} << "--password";
    QTest::newRow("wireless key") << QStringList{"set-wireless",  "--ssid",     "x", "--security",
                                                 "wpa-psk",       "--password", "p", "--key",
                                                 "s3cret-in-argv"}
                                  << "--key";
}

// No simulator runs, so the search on veth-h0 finds nothing and lasts its full one-second timeout.
// Meanwhile /proc/pid/cmdline is read every 20 ms; processId belongs to ip, which the program
// replaces by exec. The value counts as blanked once the command line begins with the program,
// still names the option, and no longer holds the secret.
void TestCli::passwordLeavesProcessList() {
    QFETCH(QStringList, args);
    QFETCH(QString, option);
    const QString secret = "s3cret-in-argv";
    QProcess process;
    // No device answers on this adapter: the search keeps the program running for a while.
    process.start("ip", QStringList{"netns", "exec", m_Network.Host, APWIZ_CLI_PROGRAM, "--adapter",
                                    "veth-h0", "--timeout", "1"} +
                            args);
    QVERIFY(process.waitForStarted());
    const QString proc = QString("/proc/%1/cmdline").arg(process.processId());
    bool blanked = false;
    while (!blanked && process.state() == QProcess::Running) {
        QFile file(proc);
        const QByteArray cmdline = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // Before `ip` has started the program, its own arguments still hold the password.
        blanked = cmdline.startsWith(APWIZ_CLI_PROGRAM) && cmdline.contains(option.toUtf8()) &&
                  !cmdline.contains(secret.toUtf8());
        process.waitForFinished(20);
    }
    process.waitForFinished(30000);
    QVERIFY(blanked);
    // The same code as for a device that is not found.
    QCOMPARE(process.exitCode(), 3);
}

// Without --key the key comes from APWIZ_KEY, else from standard input, and reaches the device whole.
void TestCli::keyOffTheCommandLine() {
    // Three sources in turn: a piped key, then APWIZ_KEY with standard input closed, then neither.
    const auto sim = Simulator(kMacB, {"--mode", "ap"});
    QVERIFY(sim);
    const QStringList args{"set-wireless", "--ssid",     "Home",   "--security",
                           "wpa-psk",      "--password", kPassword};
    const CliRun piped = Cli(args, "piped key 1\n");
    QVERIFY2(piped.Code == 0, qPrintable(piped.Err));
    // The newline that ends the piped line is not part of the key.
    QCOMPARE(sim->Part("wireless")["wpaKey"].toString(), QString("piped key 1"));

    // Started directly because Cli sets no APWIZ_KEY.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("APWIZ_KEY", "environment key 2");
    process.setProcessEnvironment(env);
    process.start("ip", QStringList{"netns", "exec", m_Network.Host, APWIZ_CLI_PROGRAM, "--timeout", "0.25"} +
                            args);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(sim->Part("wireless")["wpaKey"].toString(), QString("environment key 2"));

    // No key source at all is a usage error, code 2.
    const CliRun none = Cli(args); // standard input closed at once
    QCOMPARE(none.Code, 2);
    QVERIFY2(none.Err.contains("no key"), qPrintable(none.Err));
}

// A byte that is not UTF-8 would reach the device as U+FFFD, a key nobody typed.
void TestCli::argumentNotUtf8() {
    // sh runs the program as $0, with a key argument built by printf; \377\376 are the bytes 0xFF
    // and 0xFE, which no UTF-8 text contains.
    QProcess process;
    process.start("ip", {"netns", "exec", m_Network.Host, "sh", "-c",
                         "exec \"$0\" set-wireless --ssid x --security wpa-psk --password p --key \"$(printf "
                         "'key\\377\\376xx')\"",
                         APWIZ_CLI_PROGRAM});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 2);
    // Counting the program itself as argument 0, the key is argument 9, after set-wireless,
    // --ssid, x, --security, wpa-psk, --password, p and --key.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QString("apwizard-cli: argument 9 is not valid UTF-8 text\n"));
}

// A device's name may hold escape sequences and line breaks: the terminal gets them spelt out.
void TestCli::deviceTextsEscaped() {
    // The name starts with an escape sequence ended by BEL, followed by a line break and a
    // non-ASCII letter.
    const QString name = QString::fromUtf8("\x1B]0;owned\x07"
                                           "AP\nforged \xC3\xA9");
    const auto sim = Simulator(kMacA, {"--name", name});
    QVERIFY(sim);
    const CliRun run = Cli({"discover"});
    QCOMPARE(run.Code, 0);
    // ESC, BEL and the line break appear as \x1B, \x07 and \x0A, while the é stays as its UTF-8
    // bytes.
    QVERIFY2(run.Out.contains("\\x1B]0;owned\\x07AP\\x0Aforged \xC3\xA9"), run.Out.constData());
    QVERIFY(!run.Out.contains('\x1B') && !run.Out.contains('\x07'));
    QCOMPARE(run.Out.count('\n'), 2); // the heading and one device
    const CliRun json = Cli({"discover", "--json"});
    // The JSON output carries the name unchanged; only the text output is escaped.
    QCOMPARE(json.Json()["devices"].toArray().at(0)["name"].toString(), name);
}

// Asked on the terminal, the password is read without echo.
void TestCli::passwordPrompt() {
    // With no --password and no APWIZ_PASSWORD, the program prompts on the terminal that script
    // provides.
    const auto sim = Simulator(kMacA);
    QVERIFY(sim);
    QProcess terminal; // `script` gives the program a terminal that echoes unless told not to
    // script runs the program on a pseudo-terminal, passes its exit code on through -e, and writes
    // its typescript to /dev/null.
    terminal.start("ip", {"netns", "exec", m_Network.Host, "script", "-q", "-E", "always", "-e", "-c",
                          QString(APWIZ_CLI_PROGRAM) + " show --timeout 0.25", "/dev/null"});
    QByteArray shown;
    // Output is read until the prompt's closing "): " appears, so the password is written only
    // once it is asked for.
    while (!shown.contains("): ") && terminal.waitForReadyRead(10000))
        shown += terminal.readAllStandardOutput();
    QVERIFY2(shown.contains("Password ( default password : vorta ): "), shown.constData());
    terminal.write("admin\n");
    terminal.closeWriteChannel();
    QVERIFY(terminal.waitForFinished(30000));
    shown += terminal.readAllStandardOutput();
    QCOMPARE(terminal.exitCode(), 0);
    QVERIFY2(shown.contains("WPS PIN:"), shown.constData());
    // The typed password never appears in the terminal output, so it was not echoed.
    QVERIFY2(!shown.contains("admin"), shown.constData());
}

// Switching an access point to client reports modeCode 2, which the simulator records as mode 2; a
// second identical run sends nothing.
void TestCli::setMode() {
    const auto sim = Simulator(kMacB, {"--mode", "ap"});
    QVERIFY(sim);
    const QStringList args{"set-mode", "client", "--json", "--password", kPassword};
    const CliRun change = Cli(args);
    QCOMPARE(change.Code, 0);
    QCOMPARE(change.Json(), (QJsonObject{{"changed", true}, {"mode", "client"}, {"modeCode", 2}}));
    QCOMPARE(sim->State()["mode"].toInt(), 2);
    // Already in that mode: nothing is sent.
    const CliRun same = Cli(args);
    QCOMPARE(same.Code, 0);
    QCOMPARE(same.Json()["changed"].toBool(), false);
    QCOMPARE(sim->Requests("SetMode"), 1);
}

// Each row gives the arguments, the message the program must print, and whether it may contact the
// device.
void TestCli::invalidInput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("contactsDevice"); // only the PC's own address needs the device's answer
    QTest::newRow("mask with a hole") << QStringList{"set-ip", "static", "10.0.0.5", "255.0.255.0"}
                                      << "The Subnet Mask entered is invalid." << false;
    QTest::newRow("gateway elsewhere")
        << QStringList{"set-ip", "static", "10.0.0.5", "255.255.255.0", "10.0.1.1"}
        << "The Default Gateway entered is invalid." << false;
    QTest::newRow("loopback address") << QStringList{"set-ip", "static", "127.0.0.2", "255.0.0.0"}
                                      << "The IP Address entered is invalid." << false;
    QTest::newRow("the PC's own address") << QStringList{"set-ip", "static", "203.0.113.1", "255.255.255.0"}
                                          << "The IP Address is the same as local host IP." << true;
    // 33 characters, one more than an SSID holds.
    QTest::newRow("SSID too long") << QStringList{"set-wireless", "--ssid", QString(33, 's'), "--security",
                                                  "none"}
                                   << "No SSID" << false;
    // Five characters are refused as a 128-bit key.
    QTest::newRow("WEP key length") << QStringList{"set-wireless", "--ssid", "x",     "--security", "wep",
                                                   "--wep-bits",   "128",    "--key", "abcde"}
                                    << "You have entered an incorrect WEP key. Please try again." << false;
    QTest::newRow("short pass phrase")
        << QStringList{"set-wireless", "--ssid", "x", "--security", "wpa-psk", "--key", "1234567"}
        << "Passphrase should be between 8 to 63 charachers in ASCII format." << false;
    // Without --key the key is asked for (see keyOffTheCommandLine); an empty one is checked like any.
    QTest::newRow("empty pass phrase")
        << QStringList{"set-wireless", "--ssid", "x", "--security", "wpa-psk", "--key", ""}
        << "Passphrase should be between 8 to 63 charachers in ASCII format." << false;
    QTest::newRow("64 characters, not hex")
        << QStringList{"set-wireless", "--ssid", "x", "--security", "wpa-psk", "--key", QString(64, 'k')}
        << "Passphrase should be 64 hex digits." << false;
    // Seven digits, where the accepted PINs have eight.
    QTest::newRow("seven-digit PIN") << QStringList{"wps", "pin", "1234567"} << "Invaild PIN Code" << false;
    QTest::newRow("empty SSID to join") << QStringList{"wps", "pin", "--ssid", ""} << "Invaild SSID" << false;
    // The simulator runs as a bridge for every wps row, and only its answer shows that a client
    // PIN cannot be used.
    QTest::newRow("PIN for a bridge")
        << QStringList{"wps", "pin", "12345670"} << "use wps pin --ssid SSID" << true;
}

// Entries the pages would refuse exit with 6 and the page's message; nothing reaches the device that
// need not.
void TestCli::invalidInput() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QFETCH(bool, contactsDevice);
    // wps rows get a bridge; all other rows get an access point.
    const auto sim = Simulator(kMacB, {"--mode", args[0] == "wps" ? "bridge" : "ap"});
    QVERIFY(sim);
    const CliRun run = Cli(args + QStringList{"--password", kPassword});
    QCOMPARE(run.Code, 6);
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
    QCOMPARE(run.Err.count('\n'), 1);
    // The Discover count shows whether the program reached the device at all; none of the four
    // changing requests may arrive in any row.
    QCOMPARE(sim->Requests("Discover"), contactsDevice ? 1 : 0);
    for (const char* change : {"IPSetting", "WlSetting", "StationSetConfig", "WPSPIN"})
        QCOMPARE(sim->Requests(change), 0);
}

// A product.ini whose [Message] keys replace two texts. Password x never matters, because the mask
// is refused before any traffic.
void TestCli::messagesFromSettingsFile() {
    QTemporaryDir dir;
    QFile ini(dir.filePath("product.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Message]\nErSubnetMask=Masque invalide\nER_LOGIN=Connexion refusee\n");
    ini.close();
    const auto sim = Simulator(kMacA);
    QVERIFY(sim);
    const QStringList settings{"--settings", ini.fileName()};
    const CliRun mask =
        Cli(QStringList{"set-ip", "static", "10.0.0.5", "255.0.255.0", "--password", "x"} + settings);
    QCOMPARE(mask.Code, 6);
    // The replaced text is printed exactly, after the program's prefix.
    QCOMPARE(mask.Err, QString("apwizard-cli: Masque invalide\n"));
    const CliRun login = Cli(QStringList{"show", "--password", "wrong"} + settings);
    QCOMPARE(login.Code, 4);
    QCOMPARE(login.Err, QString("apwizard-cli: Connexion refusee\n"));
}

// Four access points, two of them with equal signals; the strongest come first.
void TestCli::surveySortedBySignal() {
    QTemporaryDir dir;
    QFile list(dir.filePath("survey.json"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(R"({"accessPoints": [
        {"ssid": "Weak", "bssid": "00:00:00:00:00:01", "signal": 15, "channel": 1},
        {"ssid": "Strong-1", "bssid": "00:00:00:00:00:02", "signal": 90, "channel": 6, "encryption": 3, "auth": 3,
         "wps": true},
        {"ssid": "Middle", "bssid": "00:00:00:00:00:03", "signal": 40, "channel": 200},
        {"ssid": "Strong-2", "bssid": "00:00:00:00:00:04", "signal": 90, "channel": 11}]})");
    list.close();
    const auto sim = Simulator(kMacB, {"--mode", "bridge", "--survey", list.fileName()});
    QVERIFY(sim);
    const CliRun run = Cli({"survey", "--json", "--password", kPassword});
    QCOMPARE(run.Code, 0);
    const QJsonArray points = run.Json()["accessPoints"].toArray();
    QStringList order;
    for (const QJsonValue point : points)
        order << point["ssid"].toString();
    // Strong-1 precedes Strong-2 at the same signal of 90, as in the file; Middle, with channel
    // 200, is still listed.
    QCOMPARE(order, (QStringList{"Strong-1", "Strong-2", "Middle", "Weak"}));
    // Encryption 3 reads as AES and auth 3 as WPA2-PSK; extra and marked, absent from the file,
    // come out as 0 and false.
    QCOMPARE(points[0].toObject(), (QJsonObject{{"ssid", "Strong-1"},
                                                {"bssid", "00:00:00:00:00:02"},
                                                {"signal", 90},
                                                {"channel", 6},
                                                {"encryption", 3},
                                                {"encryptionText", "AES"},
                                                {"auth", 3},
                                                {"authText", "WPA2-PSK"},
                                                {"extra", 0},
                                                {"wps", true},
                                                {"marked", false}}));
}

// As the row names say, setconfig:N loses N replies to the change.
void TestCli::retryAfterTimeout_data() {
    QTest::addColumn<QString>("drop");
    QTest::addColumn<int>("code");
    QTest::newRow("one reply lost") << "setconfig:1" << 0;
    QTest::newRow("two replies lost") << "setconfig:2" << 5;
}

// A lost reply to the change earns one logout, login and resend; a second loss ends the attempt.
void TestCli::retryAfterTimeout() {
    QFETCH(QString, drop);
    QFETCH(int, code);
    const auto sim = Simulator(kMacA, {"--drop", drop});
    QVERIFY(sim);
    const CliRun run =
        Cli({"set-ip", "static", "10.9.8.7", "255.0.0.0", "--password", kPassword, "--timeout", "0.1"});
    QCOMPARE(run.Code, code);
    // Both rows send the change twice and log in twice. A first loss earns one new login and
    // resend; a second ends the run without a third.
    QCOMPARE(sim->Requests("IPSetting"), 2);
    QCOMPARE(sim->Requests("Login"), 2);
    QCOMPARE(sim->Part("lan")["ip"].toString(), QString("10.9.8.7")); // the device applied the first one
    if (code != 0)
        QCOMPARE(run.Err, QString("apwizard-cli: Unable to connect to the device.\n"));
}

// Each script lists the statuses the simulator plays back. A script ending in 34 reaches
// Configured, a 2 is a failure, and a lone 1 is idle with no exchange begun.
void TestCli::wps_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("lastWps");
    QTest::newRow("access point, PIN with a leading zero")
        << "ap" << QStringList{"pin", "01234567"} << "3,10,34" << 0 << "pin:01234567";
    QTest::newRow("access point, push button, idle after start")
        << "ap" << QStringList{"pbc"} << "3,1" << 0 << "pbc";
    QTest::newRow("AP Client, PIN") << "bridge" << QStringList{"pin", "--ssid", "Cafe"} << "3,34" << 0
                                    << "pin:Cafe";
    QTest::newRow("failure status") << "ap" << QStringList{"pbc"} << "3,2" << 5 << "pbc";
    QTest::newRow("idle with no exchange begun") << "bridge" << QStringList{"pbc"} << "1" << 5 << "pbc";
}

void TestCli::wps() {
    QFETCH(QString, mode);
    QFETCH(QStringList, args);
    QFETCH(QString, script);
    QFETCH(int, code);
    QFETCH(QString, lastWps);
    const auto sim = Simulator(kMacB, {"--mode", mode, "--wps-script", script, "--wps-step-ms", "50"});
    QVERIFY(sim);
    const CliRun run = Cli(QStringList{"wps", "--json", "--password", kPassword} + args);
    QCOMPARE(run.Code, code);
    // The device records the request even in the rows that fail.
    QCOMPARE(sim->State()["lastWps"].toString(), lastWps);
    if (code != 0) {
        QCOMPARE(run.Err, QString("apwizard-cli: Unable to connect to the device.\n"));
        return;
    }
    const QJsonObject wps = run.Json();
    // The last status text is Configured after 34, and Idle otherwise.
    QCOMPARE(Statuses(wps).last(), script.endsWith("34") ? QString("Configured") : QString("Idle"));
    // A devicePin is reported only for the bridge PIN request made with --ssid.
    QCOMPARE(wps["devicePin"].toString(), args.contains("--ssid") ? QString("87654325") : QString());
    // An access point's configuration is read back at the end; a bridge ends at "Configured".
    QCOMPARE(sim->Requests("GetConfig"), mode == "ap" ? 2 : 1);
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
