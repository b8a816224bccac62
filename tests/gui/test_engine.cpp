// The protocol engine against the device simulator on loopback: discovery, login and the peer filter, the
// port a login names, replies matched by the awaited request, time-outs, device events, and the log.
// Each test takes its own ports, so parallel runs do not hear each other.
#include "core/GlobalVar.h"
#include "platform/MessageBox.h"
#include "platform/TimerFactory.h"
#include "protocol/TFormUDP.h"
#include "protocol/wire/Device.h"
#include "protocol/wire/RC4.h"
#include "tests/support/EngineProbe.h"
#include "tests/support/TestFolder.h"
#include "tools/devsim/DevSim.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>

namespace {
// kLocalMAC is the default loopback adapter's MAC and appears as the sender of engine requests.
// kSimMAC matches the device MAC that Rig puts in g_Var, making it the chosen device; kOtherMAC is
// a second, unchosen device.
constexpr AdapterMAC kLocalMAC{0x02, 0x4C, 0x4F, 0x00, 0x00, 0x01};
constexpr MacAddress kSimMAC{0x00, 0x0C, 0x43, 0x5A, 0x00, 0x01};
constexpr MacAddress kOtherMAC{0x00, 0x0C, 0x43, 0x5A, 0x00, 0x99};
// The discovery wait as the callers pass it.
constexpr unsigned kDiscoverMs = 4000;
// Long enough never to run out while a test looks.
constexpr unsigned kNeverMs = 3600000;

// Every Send operation: its wait code and the line it logs (both WPS PIN operations log the same).
struct RequestRow {
    // Name selects the row in RequestNamed and tags each data row of the time-out test.
    const char* Name;
    // The wait code WaitCmd() must report while the request is pending, and the code carried by
    // its Reply or Timeout message.
    int Code;
    // The first log line the request writes.
    const char* LogLine;
    // Takes only the wait in ms; operations that need more arguments are wrapped in lambdas that
    // fix them.
    std::function<bool(TFormUDP&, unsigned)> Send;
};
// GetMode waits under WAIT_GET_CONFIG, and the station PIN request logs as SendWPSPIN(). So Code
// and LogLine do not identify a row uniquely; Name does.
const RequestRow kRequests[] = {
    {"Discover", WAIT_DISCOVER, "TFormUDP::SendDiscover()",
     [](TFormUDP& e, unsigned ms) { return e.SendDiscover(ms, false); }},
    {"Login", WAIT_LOGIN, "TFormUDP::SendLogin()", &TFormUDP::SendLogin},
    {"Logout", WAIT_LOGOUT, "TFormUDP::SendLogout()", &TFormUDP::SendLogout},
    {"IPSetting", WAIT_IP_SETTING, "TFormUDP::SendIPSetting()", &TFormUDP::SendIPSetting},
    {"WlSetting", WAIT_WL_SETTING, "TFormUDP::SendWlSetting()", &TFormUDP::SendWlSetting},
    {"GetConfig", WAIT_GET_CONFIG, "TFormUDP::SendGetConfig()", &TFormUDP::SendGetConfig},
    {"GetMode", WAIT_GET_CONFIG, "TFormUDP::SendGetMode()", &TFormUDP::SendGetMode},
    {"WPSPBC", WAIT_WPS_PBC, "TFormUDP::SendWPSPBC()", &TFormUDP::SendWPSPBC},
    {"WPSPIN", WAIT_WPS_PIN, "TFormUDP::SendWPSPIN()", &TFormUDP::SendWPSPIN},
    {"StationWPSPIN", WAIT_WPS_PIN, "TFormUDP::SendWPSPIN()", &TFormUDP::SendStationWPSPIN},
    {"SiteSurvey", WAIT_SITE_SURVEY, "TFormUDP::SendSiteSurvey()", &TFormUDP::SendSiteSurvey},
    {"SetMode", WAIT_SET_MODE, "TFormUDP::SendSetMode()",
     [](TFormUDP& e, unsigned ms) { return e.SendSetMode(ms, DEVICE_AP); }},
    {"WlStationSetting", WAIT_WL_STATION_SETTING, "TFormUDP::SendWlStationSetting()",
     &TFormUDP::SendWlStationSetting},
    {"StationGetConfig", WAIT_STATION_GET_CONFIG, "TFormUDP::SendStationGetConfig()",
     &TFormUDP::SendStationGetConfig},
};

// Linear search by name. An unknown name ends the whole run through qFatal, not just the one test.
const RequestRow& RequestNamed(const QString& name) {
    for (const RequestRow& row : kRequests)
        if (name == row.Name)
            return row;
    qFatal("no request %s", qPrintable(name));
}

// The probe's shared line list. Tests clear it before relying on positions, such as value(0) or
// indexOf.
QStringList& Log() {
    return CWireLogProbe::Lines();
}

// Builds a loopback adapter with a /8 mask. Tests vary the MAC and address to fake several
// adapters on one loopback.
CAdapterInfo LoopbackAdapter(const AdapterMAC& mac = kLocalMAC, const QString& address = "127.0.0.1") {
    CAdapterInfo lo;
    lo.Name = "lo";
    lo.Description = "loopback";
    lo.MAC = mac;
    lo.Addresses = {{address, "255.0.0.0"}};
    lo.GatewayText = "0.0.0.0";
    return lo;
}

// A device that says exactly what a test makes it say, by unicast to the engine's port.
class FakeDevice {
public:
    // Bound to a free localhost port; it only sends and never reads replies.
    explicit FakeDevice(const MacAddress& mac = kSimMAC) : MAC(mac) {
        m_Socket.bind(QHostAddress::LocalHost, 0);
    }
    // Seals the datagram with the given password before unicasting it, normally to rig.HostPort
    // where the engine listens.
    void Send(Datagram plain, quint16 port, const std::string& password) {
        SealDatagram(plain, password);
        m_Socket.writeDatagram(reinterpret_cast<const char*>(plain.data()), qint64(plain.size()),
                               QHostAddress::LocalHost, port);
    }
    // The MAC the fake claims. Tests pass it into the Build* helpers so the content matches the
    // claim.
    MacAddress MAC;

private:
    QUdpSocket m_Socket;
};

// What one request datagram looked like on the wire.
struct Heard {
    uint8_t Command = 0;
    MacAddress Sender{};
    quint16 Port = 0;
};

// Listens beside the simulator on a device-side port and keeps every request that arrives there.
class RequestTap : public QObject {
public:
    // ShareAddress and ReuseAddressHint let the tap bind the same port the simulators use, so it
    // hears requests alongside them.
    explicit RequestTap(quint16 port) {
        m_Socket.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
        connect(&m_Socket, &QUdpSocket::readyRead, this, [this, port] {
            while (m_Socket.hasPendingDatagrams()) {
                const QByteArray d = m_Socket.receiveDatagram().data();
                // Datagrams shorter than a header are skipped, since the command byte and sender
                // MAC would lie beyond the data.
                if (d.size() >= int(HEADER_SIZE))
                    Requests.push_back({uint8_t(d[OFFSET_COMMAND]),
                                        SenderMACOf(reinterpret_cast<const uint8_t*>(d.constData())), port});
            }
        });
    }
    std::vector<Heard> Requests;

private:
    QUdpSocket m_Socket;
};

// One engine on loopback with its own ports, the simulators it talks to, and everything it touches
// outside itself replaced: main window, shell, message boxes, log.
class Rig {
public:
    // Defaults to a single loopback adapter. Tests pass their own source to fake a missing list,
    // an empty one, or several adapters.
    explicit Rig(std::function<std::optional<CAdapterList>()> adapters = [] {
        return CAdapterList{LoopbackAdapter()};
    }) {
        // Message boxes are recorded so tests can compare MessageBoxScript::Shown().
        MessageBoxScript::Enable();
        CEngineNetwork network;
        network.Adapters = AdapterPolicy::LoopbackOnly;
        network.LocalPort = HostPort;
        network.DevicePort = DevicePort;
        network.AdapterSource = std::move(adapters);
        // Must run before Engine() first builds the TFormUDP; the engine is created lazily for
        // exactly this reason.
        TFormUDP::SetNetwork(network);
        // g_Var is global and shared by all tests, so each rig resets it. The chosen device is
        // kSimMAC, and "admin" is the password Login() relies on with default simulator options.
        g_Var.Password = "admin";
        std::copy(kSimMAC.begin(), kSimMAC.end(), g_Var.Device.MAC);
        g_Var.Device.LocalIP = 0; // no adapter known for it: requests leave by every adapter
    }
    // The engine goes first: destroying it sends a logout, and processEvents lets that go out
    // while the simulators still exist. Only then are the simulators and network settings dropped.
    ~Rig() {
        m_Engine.reset();
        QCoreApplication::processEvents();
        Sims.clear();
        TFormUDP::SetNetwork({});
        MessageBoxScript::Clear();
    }

    // Each simulator listens on DevicePort and answers to HostPort. The returned reference stays
    // valid while the rig lives, because the vector holds unique_ptrs.
    DevSim& AddSim(DevSimOptions options = {}) {
        Sims.push_back(StartLoopbackSim(std::move(options), DevicePort, HostPort));
        return *Sims.back();
    }

    // Created on first use with the network set in the constructor; after DestroyEngine the next
    // call builds a fresh one.
    TFormUDP& Engine() {
        if (!m_Engine)
            m_Engine = std::make_unique<TFormUDP>();
        return *m_Engine;
    }
    void DestroyEngine() { m_Engine.reset(); }

    // Clears the messages so WaitFor sees only this search. If the search cannot start, it returns
    // empty without waiting.
    std::vector<DeviceRecord> Discover() {
        Main.Messages.clear();
        if (!Engine().SendDiscover(kDiscoverMs, true))
            return {};
        // A search ends only by its time-out, so the time-out message marks the point where the
        // list is complete.
        WaitFor(Timeout(WAIT_DISCOVER));
        std::vector<DeviceRecord> devices;
        Engine().GetDevList(devices);
        return devices;
    }
    // Ignores how many devices the search found, and is true only if a login reply with result 1
    // was posted.
    bool Login() {
        Discover();
        Main.Messages.clear();
        Engine().SendLogin(5000);
        return WaitFor(Reply(WAIT_LOGIN, 1));
    }
    bool WaitFor(const Posted& p) { return Main.WaitFor(p); }
    bool WaitForLog(const QString& line) { return CWireLogProbe::WaitFor(line); }

    // Members initialise in declaration order before the constructor body, so both free ports
    // exist when SetNetwork runs.
    const quint16 HostPort = FreeUdpPort();
    const quint16 DevicePort = FreeUdpPort();
    CWireLogProbe LogProbe;
    CMainWindowProbe Main;
    CRecordingShell Shell;
    std::vector<std::unique_ptr<DevSim>> Sims;

private:
    std::unique_ptr<TFormUDP> m_Engine;
};

bool SameMAC(const uint8_t (&a)[6], const MacAddress& b) {
    return std::equal(std::begin(a), std::end(a), b.begin());
}

// The sender addresses of every "[Rx]" line. On loopback the kernel picks the source of a broadcast
// from the machine's addresses, so tests read it back rather than assume 127.0.0.1.
QSet<uint32_t> RxSenders() {
    static const QRegularExpression rx(R"(^\[Rx\] ([0-9.]+):\d+ size=\d+$)");
    QSet<uint32_t> senders;
    for (const QString& line : Log())
        if (const auto m = rx.match(line); m.hasMatch())
            senders.insert(IPv4FromText(m.captured(1)));
    return senders;
}

// Returns up to count lines after the first exact match of first, or an empty list when there is
// no match.
QStringList LinesAfter(const QString& first, int count) {
    const qsizetype at = Log().indexOf(first);
    return at < 0 ? QStringList() : Log().mid(at + 1, count);
}
} // namespace

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests. The ini message is the text noUsableAdapter expects in its box,
    // and the timer scale shortens every wait timed through CTimerFactory.
    void initTestCase() {
        m_Folder.WriteIni("[Message]\nER_Ethr_Interface=No adapter for the search.\n");
        m_Folder.LoadSettings();
        CTimerFactory::SetScaleForTests(0.05);
    }

    void discoveryListsEachDeviceOnce() {
        Rig rig;
        DevSimOptions broadcast;
        broadcast.Device.Name = "Lab-AP";
        rig.AddSim(broadcast);
        // Same MAC, answering by unicast. Its reply must be recognised as a repeat, so "already
        // exist" is logged once and the list keeps two devices.
        DevSimOptions unicastTwin = broadcast; // same MAC: its answer is a second reply of that device
        unicastTwin.Unicast = true;
        rig.AddSim(unicastTwin);
        DevSimOptions other;
        other.Device.Name = "Other-AP";
        other.Device.MAC = kOtherMAC;
        rig.AddSim(other);

        const std::vector<DeviceRecord> devices = rig.Discover();
        QCOMPARE(devices.size(), std::size_t(2));
        QCOMPARE(Log().count("  already exist"), 1);
        for (const DeviceRecord& d : devices) {
            QVERIFY(SameMAC(d.MAC, kSimMAC) || SameMAC(d.MAC, kOtherMAC));
            QCOMPARE(QByteArray(d.Name),
                     SameMAC(d.MAC, kSimMAC) ? QByteArray("Lab-AP") : QByteArray("Other-AP"));
            QCOMPARE(d.LocalIP, 0x7F000001u);
            QCOMPARE(d.LocalMask, 0xFF000000u);
            // The device IP is checked against the senders read back from the log, because the
            // kernel picks the source address.
            QVERIFY(d.IP != 0 && RxSenders().contains(d.IP));
        }
        QCOMPARE(rig.Engine().LastLocalIP(), QString("127.0.0.1"));
        // Discovery ends by its time-out alone.
        QCOMPARE(rig.Main.Messages, QList<Posted>{Timeout(WAIT_DISCOVER)});
        QCOMPARE(rig.Engine().WaitCmd(), int(WAIT_NONE));
        // A reset search runs one neighbour-cache flush for the adapter.
        QCOMPARE(rig.Shell.Started, QStringList{"ip neigh flush dev lo"});
    }

    void replyAfterTheDiscoveryWaitIsIgnored() {
        Rig rig;
        DevSimOptions late;
        // The fault delays the discover reply to four times the scaled discovery wait, so it
        // arrives after the search has ended.
        late.Behaviour.Faults[CMD_DISCOVER] = {0, 1, 4 * CTimerFactory::Interval(kDiscoverMs)};
        rig.AddSim(late);
        QVERIFY(rig.Discover().empty());
        QVERIFY(rig.WaitForLog("TFormUDP::RecvDiscover()"));
        // The late reply is logged, then ignored, and the list stays empty.
        QCOMPARE(LinesAfter("TFormUDP::RecvDiscover()", 1), QStringList{"  ignore data"});
        std::vector<DeviceRecord> devices;
        rig.Engine().GetDevList(devices);
        QVERIFY(devices.empty());
        // The next search finds it.
        QCOMPARE(rig.Discover().size(), std::size_t(1));
    }

    // Each row gives the password the wizard holds, the password the simulator knows, and the
    // expected login result.
    void login_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("devicePassword");
        QTest::addColumn<int>("result");
        QTest::newRow("right password") << "admin"
                                        << "admin" << 1;
        QTest::newRow("wrong password") << "Admin"
                                        << "admin" << 0;
        // The device knows the built-in key as its password: only that key reads the greeting.
        QTest::newRow("empty password, built-in key") << "" << QString(RC4_BUILTIN_KEY) << 1;
    }
    void login() {
        QFETCH(QString, password);
        QFETCH(QString, devicePassword);
        QFETCH(int, result);
        Rig rig;
        DevSimOptions options;
        options.Device.Password = devicePassword.toStdString();
        rig.AddSim(options);
        g_Var.Password = password;
        QCOMPARE(rig.Discover().size(), std::size_t(1));
        rig.Engine().SendLogin(5000);
        QVERIFY(rig.WaitFor(Reply(WAIT_LOGIN, result)));
        // A refused login leaves the peer at BROADCAST_MAC and the simulator logged out.
        QCOMPARE(rig.Engine().LoggedIn(), result != 0);
        QCOMPARE(rig.Engine().PeerMAC(), result ? kSimMAC : BROADCAST_MAC);
        QCOMPARE(rig.Sims[0]->Device(0).State().LoggedIn, result != 0);
        if (!result)
            return;
        // Only after a successful login is the configuration read. It copies the simulator's
        // default SSID into g_Var.
        rig.Engine().SendGetConfig(15000);
        QVERIFY(rig.WaitFor(Reply(WAIT_GET_CONFIG, 1)));
        QCOMPARE(QByteArray(g_Var.CurProfile.SSID), QByteArray("apwiz-sim"));
    }

    void afterLoginOnlyThePeerIsHeard() {
        Rig rig;
        DevSim& peer = rig.AddSim();
        DevSimOptions other;
        other.Device.MAC = kOtherMAC;
        DevSim& stranger = rig.AddSim(other);
        // Before a login both devices are heard; there is no peer filter yet.
        QCOMPARE(rig.Discover().size(), std::size_t(2)); // both heard while no login filters
        rig.Engine().SendLogin(5000);
        QVERIFY(rig.WaitFor(Reply(WAIT_LOGIN, 1)));
        QCOMPARE(rig.Engine().PeerMAC(), kSimMAC);

        // An event from a device other than the peer fails the destination check and leaves the
        // login in place.
        stranger.SendConnectTimeout();
        QVERIFY(rig.WaitForLog("TFormUDP::ProcRecvData() FAIL destination address doesn't match"));
        QVERIFY(rig.Engine().LoggedIn());

        // The peer's own connect time-out ends the login, keeps the filter, and posts nothing.
        const qsizetype posted = rig.Main.Messages.size();
        // The peer's own connect time-out does end the login.
        peer.SendConnectTimeout();
        QVERIFY(rig.WaitForLog("  TLVTYPE_OTHER_CONNECTTIMEOUT"));
        QVERIFY(!rig.Engine().LoggedIn());
        QCOMPARE(rig.Engine().PeerMAC(), kSimMAC);
        QCOMPARE(rig.Main.Messages.size(), posted);
    }

    // A faster responder with another MAC must not become the device the user chose.
    void loginIsTakenOnlyFromTheChosenDevice() {
        Rig rig;
        TFormUDP& engine = rig.Engine();
        // A zero wait opens the sockets without leaving a discovery wait pending.
        QVERIFY(engine.SendDiscover(0, true));
        // kNeverMs keeps the login wait from expiring while the test looks, so only a reply can
        // end it.
        engine.SendLogin(kNeverMs);
        FakeDevice impostor(kOtherMAC);
        // A well-formed, correctly sealed success reply, but from the wrong MAC. It must be
        // refused while the wait stays open.
        impostor.Send(BuildLoginReply(impostor.MAC, 1, std::nullopt), rig.HostPort, "admin");
        QVERIFY(rig.WaitForLog("  FAIL login reply from 00:0C:43:5A:00:99, not the chosen device"));
        QVERIFY(!engine.LoggedIn());
        QCOMPARE(engine.PeerMAC(), BROADCAST_MAC);
        QCOMPARE(engine.WaitCmd(), int(WAIT_LOGIN)); // still waiting for the chosen one
        QCOMPARE(rig.Main.Messages, QList<Posted>{});

        FakeDevice chosen(kSimMAC);
        // The chosen device's reply is accepted, and it is the only message posted.
        chosen.Send(BuildLoginReply(chosen.MAC, 1, std::nullopt), rig.HostPort, "admin");
        QVERIFY(rig.WaitFor(Reply(WAIT_LOGIN, 1)));
        QCOMPARE(engine.PeerMAC(), kSimMAC);
        QCOMPARE(rig.Main.Messages, QList<Posted>{Reply(WAIT_LOGIN, 1)});
    }

    // Broadcast and multicast addresses are no device's own.
    void groupAddressIsNotListed() {
        Rig rig;
        rig.AddSim();
        TFormUDP& engine = rig.Engine();
        QVERIFY(engine.SendDiscover(kNeverMs, true));
        // The broadcast MAC and a multicast MAC both claim to be devices.
        for (const MacAddress& group : {BROADCAST_MAC, MacAddress{0x01, 0x00, 0x5E, 0x00, 0x00, 0x01}}) {
            FakeDevice claimer(group);
            claimer.Send(BuildDiscoverReply(group, "claims a group"), rig.HostPort, "admin");
        }
        QVERIFY(rig.WaitForLog("  FAIL group address FF:FF:FF:FF:FF:FF"));
        QVERIFY(rig.WaitForLog("  FAIL group address 01:00:5E:00:00:01"));
        std::vector<DeviceRecord> devices;
        // QTRY_VERIFY re-runs the comma expression until the real simulator is listed. Clearing
        // first stops entries from piling up across retries.
        QTRY_VERIFY((devices.clear(), engine.GetDevList(devices), devices.size() == 1));
        QVERIFY(SameMAC(devices[0].MAC, kSimMAC));
    }

    void loginPortTakesLaterRequestsUntilTheNextLoginOrSearch() {
        Rig rig;
        DevSimOptions options;
        // Port 0 makes the simulator pick a free port, which it names in its login reply and
        // reports through LoginPort().
        options.Behaviour.LoginPort = 0; // a free port, named in the login reply
        DevSim& sim = rig.AddSim(options);
        const quint16 loginPort = *sim.LoginPort();
        QVERIFY(loginPort != rig.DevicePort);
        // Taps on both ports record which port each request reached.
        RequestTap atLoginPort(loginPort);
        RequestTap atDevicePort(rig.DevicePort);

        // After the login, PeerPort is the named port, so GetConfig goes there.
        QVERIFY(rig.Login());
        QCOMPARE(rig.Engine().PeerPort(), loginPort);
        rig.Engine().SendGetConfig(15000);
        QVERIFY(rig.WaitFor(Reply(WAIT_GET_CONFIG, 1)));
        rig.Main.Messages.clear();
        // Sending a new login already puts the peer port back to DevicePort, before any reply.
        rig.Engine().SendLogin(5000);
        QCOMPARE(rig.Engine().PeerPort(), rig.DevicePort);
        // The device port heard Discover, Login and the second Login; the login port heard only
        // GetConfig.
        QTRY_COMPARE(atDevicePort.Requests.size(), std::size_t(3)); // Discover, Login, Login
        QCOMPARE(atLoginPort.Requests.size(), std::size_t(1));
        QCOMPARE(atLoginPort.Requests[0].Command, uint8_t(CMD_GET_CONFIG));
        QCOMPARE(atDevicePort.Requests[2].Command, uint8_t(CMD_LOGIN));

        QVERIFY(rig.WaitFor(Reply(WAIT_LOGIN, 1)));
        QCOMPARE(rig.Engine().PeerPort(), loginPort);
        // A search also resets the port, even when it does not reset the device list.
        rig.Engine().SendDiscover(0, false); // a search without reset, too
        QCOMPARE(rig.Engine().PeerPort(), rig.DevicePort);
        QTRY_COMPARE(atDevicePort.Requests.size(), std::size_t(4));
        QCOMPARE(atDevicePort.Requests[3].Command, uint8_t(CMD_DISCOVER));
    }

    void getModeIsAnsweredLikeGetConfig_data() {
        QTest::addColumn<bool>("modeOnly");
        QTest::newRow("GetMode") << true;
        QTest::newRow("GetConfig") << false;
    }
    void getModeIsAnsweredLikeGetConfig() {
        QFETCH(bool, modeOnly);
        Rig rig;
        DevSimOptions options;
        options.Device.Config.DeviceMode = DEVICE_WBRIDGE;
        rig.AddSim(options);
        QVERIFY(rig.Login());
        // Cleared so the checks see only what this reply sets. GetMode fills the mode alone and
        // leaves the IP at 0, while GetConfig also fills the simulator's default IP.
        g_Var.DeviceMode = 0;
        g_Var.CurIP = {};
        if (modeOnly)
            rig.Engine().SendGetMode(3000);
        else
            rig.Engine().SendGetConfig(15000);
        // GetMode waits under the same code as GetConfig.
        QCOMPARE(rig.Engine().WaitCmd(), int(WAIT_GET_CONFIG));
        QVERIFY(rig.WaitFor(Reply(WAIT_GET_CONFIG, 1)));
        QCOMPARE(g_Var.DeviceMode, int32_t(DEVICE_WBRIDGE));
        QCOMPARE(g_Var.CurIP.IP, modeOnly ? 0u : 0xC0A801F0u);
        QCOMPARE(rig.Engine().WaitCmd(), int(WAIT_NONE));
    }

    // Each row sends a setting request, answers with a bare result reply of the given command, and
    // says whether that reply may end the wait. Either set-config command answers any setting
    // request, but not a pending GetConfig or Login.
    void setConfigReplyAnswersTheAwaitedRequest_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("replyCommand");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("command 9 while waiting for 4")
            << "IPSetting" << int(CMD_STATION_SET_CONFIG) << 1 << true;
        QTest::newRow("wireless setting") << "WlSetting" << int(CMD_SET_CONFIG) << 1 << true;
        QTest::newRow("WPS push button") << "WPSPBC" << int(CMD_SET_CONFIG) << 1 << true;
        QTest::newRow("WPS PIN") << "StationWPSPIN" << int(CMD_SET_CONFIG) << 1 << true;
        QTest::newRow("refused mode change") << "SetMode" << int(CMD_SET_CONFIG) << 0 << true;
        QTest::newRow("command 4 while waiting for 11")
            << "WlStationSetting" << int(CMD_SET_CONFIG) << 1 << true;
        QTest::newRow("configuration awaited") << "GetConfig" << int(CMD_SET_CONFIG) << 1 << false;
        QTest::newRow("login awaited") << "Login" << int(CMD_STATION_SET_CONFIG) << 1 << false;
    }
    void setConfigReplyAnswersTheAwaitedRequest() {
        QFETCH(QString, request);
        QFETCH(int, replyCommand);
        QFETCH(int, result);
        QFETCH(bool, accepted);
        const RequestRow& row = RequestNamed(request);
        Rig rig;
        TFormUDP& engine = rig.Engine();
        QVERIFY(engine.SendDiscover(0, true));
        // With kNeverMs only the fake reply can end the wait.
        row.Send(engine, kNeverMs);
        FakeDevice device;
        device.Send(BuildResultReply(uint8_t(replyCommand), device.MAC, uint8_t(result)), rig.HostPort,
                    "admin");
        QVERIFY(rig.WaitForLog("TFormUDP::RecvSetConfig()"));
        if (accepted) {
            QVERIFY(rig.WaitFor(Reply(row.Code, result)));
            QCOMPARE(engine.WaitCmd(), int(WAIT_NONE));
        } else {
            // A reply that does not fit the wait is ignored, and the wait stays pending.
            QCOMPARE(LinesAfter("TFormUDP::RecvSetConfig()", 1), QStringList{"  ignore data"});
            QCOMPARE(engine.WaitCmd(), row.Code);
        }
        // Exactly one reply message when accepted, none otherwise.
        QCOMPARE(rig.Main.Count(UM_UDP_REPLY), accepted ? 1 : 0);
    }

    void logoutReplyEndsOnlyAnExistingLogin() {
        Rig rig;
        TFormUDP& engine = rig.Engine();
        QVERIFY(engine.SendDiscover(0, true));
        FakeDevice device;
        // A refused logout while not logged in must not make a login out of nothing.
        engine.SendLogout(kNeverMs);
        // The refused logout is posted with result 0, and the engine stays logged out.
        device.Send(BuildResultReply(CMD_LOGOUT, device.MAC, 0), rig.HostPort, "admin");
        QVERIFY(rig.WaitFor(Reply(WAIT_LOGOUT, 0)));
        QVERIFY(!engine.LoggedIn());

        engine.SendLogin(kNeverMs);
        device.Send(BuildLoginReply(device.MAC, 1, std::nullopt), rig.HostPort, "admin");
        QVERIFY(rig.WaitFor(Reply(WAIT_LOGIN, 1)));
        engine.SendLogout(kNeverMs);
        device.Send(BuildResultReply(CMD_LOGOUT, device.MAC, 0), rig.HostPort, "admin");
        // Waits for the third reply message: the first logout, the login, then the refused logout.
        QTRY_COMPARE(rig.Main.Count(UM_UDP_REPLY), 3);
        QVERIFY(engine.LoggedIn()); // refused: still logged in
        engine.SendLogout(kNeverMs);
        device.Send(BuildResultReply(CMD_LOGOUT, device.MAC, 1), rig.HostPort, "admin");
        QVERIFY(rig.WaitFor(Reply(WAIT_LOGOUT, 1)));
        QVERIFY(!engine.LoggedIn());
    }

    // The simulator answers the push-button request, then sends the four scripted WPS statuses.
    void wpsPushButtonThenStatusEvents() {
        Rig rig;
        DevSimOptions options;
        options.Behaviour.WpsScript = {{3, 1}, {10, 1}, {12, 1}, {34, 1}};
        rig.AddSim(options);
        QVERIFY(rig.Login());
        rig.Main.Messages.clear();
        rig.Engine().SendWPSPBC(10000);
        // Five messages: the reply first, then one event per status in script order.
        QTRY_COMPARE(rig.Main.Messages.size(), 5);
        QCOMPARE(rig.Main.Messages, (QList<Posted>{Reply(WAIT_WPS_PBC, 1), WpsEvent(3), WpsEvent(10),
                                                   WpsEvent(12), WpsEvent(34)}));
        QCOMPARE(rig.Sims[0]->Device(0).State().LastWps, std::string("pbc"));
    }

    void wpsEventWithOrWithoutAWait_data() {
        QTest::addColumn<int>("waiting");
        QTest::newRow("nothing awaited") << int(WAIT_NONE);
        QTest::newRow("while a reply is awaited") << int(WAIT_GET_CONFIG);
    }
    // A WPS event is posted whether or not a reply is awaited, and it does not end a pending wait.
    void wpsEventWithOrWithoutAWait() {
        QFETCH(int, waiting);
        Rig rig;
        QVERIFY(rig.Engine().SendDiscover(0, true));
        if (waiting)
            rig.Engine().SendGetConfig(kNeverMs);
        FakeDevice device;
        device.Send(BuildWPSStatusEvent(device.MAC, 0x12345678), rig.HostPort, "admin");
        QVERIFY(rig.WaitFor(WpsEvent(0x12345678)));
        // The status is logged in decimal.
        QVERIFY(Log().contains(QString("  TLVTYPE_OTHER_WPS_STATUS %1").arg(0x12345678)));
        QCOMPARE(rig.Engine().WaitCmd(), waiting);
    }

    // Three survey records with signals 40–42 and channels 1–3. Only net-1 has WPS, so the WPS
    // list must hold just that one.
    void siteSurveyAndStationPIN() {
        Rig rig;
        DevSimOptions options;
        for (int n = 0; n < 3; ++n) {
            SurveyRecord r;
            CopyText(r.SSID, "net-" + std::to_string(n));
            r.Signal = 40 + n;
            r.Channel = n + 1;
            r.WPS = n == 1;
            options.Behaviour.Survey.push_back(r);
        }
        options.Device.StationPIN = "13572468";
        rig.AddSim(options);
        QVERIFY(rig.Login());
        rig.Engine().SendSiteSurvey(7000);
        QVERIFY(rig.WaitFor(Reply(WAIT_SITE_SURVEY, 0)));
        std::vector<SurveyRecord> all, wps;
        rig.Engine().GetSiteSurveyList(all);
        rig.Engine().GetWPSSiteSurveyList(wps);
        QCOMPARE(all.size(), std::size_t(3));
        for (int n = 0; n < 3; ++n) {
            QCOMPARE(QByteArray(all[n].SSID), QByteArray("net-") + QByteArray::number(n));
            QCOMPARE(all[n].Signal, 40 + n);
        }
        QCOMPARE(wps.size(), std::size_t(1));
        QCOMPARE(QByteArray(wps[0].SSID), QByteArray("net-1"));

        // The station configuration carries the simulator's station PIN into g_Var.ClientPIN.
        rig.Engine().SendStationGetConfig(3000);
        QVERIFY(rig.WaitFor(Reply(WAIT_STATION_GET_CONFIG, 1)));
        QCOMPARE(QByteArray(g_Var.ClientPIN), QByteArray("13572468"));
    }

    void timeoutPostsTheRequestCode_data() {
        QTest::addColumn<int>("row");
        // One data row per kRequests entry, named after it and addressed by index.
        for (int n = 0; n < int(std::size(kRequests)); ++n)
            QTest::newRow(kRequests[n].Name) << n;
    }
    void timeoutPostsTheRequestCode() {
        QFETCH(int, row);
        const RequestRow& request = kRequests[row];
        // With no device, every request must set its wait code, post exactly one time-out with
        // that code, and then wait for nothing.
        Rig rig; // no device answers
        TFormUDP& engine = rig.Engine();
        QVERIFY(engine.SendDiscover(0, true));
        // Cleared after the search so value(0) is the request's own first line.
        Log().clear();
        QVERIFY(request.Send(engine, 5000));
        QCOMPARE(Log().value(0), QString(request.LogLine));
        QCOMPARE(engine.WaitCmd(), request.Code);
        QVERIFY(rig.WaitFor(Timeout(request.Code)));
        QVERIFY(Log().contains(QString("TFormUDP::TimerWaitTimer() %1").arg(request.Code)));
        QCOMPARE(rig.Main.Messages, QList<Posted>{Timeout(request.Code)});
        QCOMPARE(engine.WaitCmd(), int(WAIT_NONE));
    }

    void zeroTimeoutAwaitsNothing() {
        Rig rig;
        rig.AddSim();
        QVERIFY(rig.Login());
        rig.Main.Messages.clear();
        TFormUDP& engine = rig.Engine();
        engine.SendGetConfig(15000);
        engine.SendLogout(0); // replaces the wait: neither the config reply nor its time-out may follow
        QCOMPARE(engine.WaitCmd(), int(WAIT_NONE));
        QVERIFY(!engine.LoggedIn());
        // A logout with zero wait still reaches the simulator.
        QTRY_VERIFY(!rig.Sims[0]->Device(0).State().LoggedIn);
        // Timers fire in the order they are due: when this one fires, the engine's would have.
        QTimer after;
        after.setSingleShot(true);
        QSignalSpy fired(&after, &QTimer::timeout);
        // Started through CTimerFactory with twice the GetConfig wait, so it is scaled like the
        // engine's timer and fires after that wait would have.
        CTimerFactory::Start(&after, 2 * 15000);
        QVERIFY(fired.wait(30000));
        QCOMPARE(rig.Main.Messages, QList<Posted>{});
        QVERIFY(Log().contains("  ignore data")); // the config reply came, unawaited
    }

    void newSearchAndDestructionEndTheLogin() {
        Rig rig;
        DevSim& sim = rig.AddSim();
        QVERIFY(rig.Login());
        QCOMPARE(rig.Engine().PeerMAC(), kSimMAC);
        // A new reset search ends the login locally, resets the peer to BROADCAST_MAC, logs the
        // simulator out and runs a second flush.
        QVERIFY(rig.Engine().SendDiscover(kDiscoverMs, true));
        QVERIFY(!rig.Engine().LoggedIn());
        QCOMPARE(rig.Engine().PeerMAC(), BROADCAST_MAC);
        QTRY_VERIFY(!sim.Device(0).State().LoggedIn);
        QCOMPARE(rig.Shell.Started, (QStringList{"ip neigh flush dev lo", "ip neigh flush dev lo"}));

        QVERIFY(rig.Login());
        QVERIFY(sim.Device(0).State().LoggedIn);
        // Destroying the engine logs out too. That makes two Logout requests at the simulator: one
        // from the search, one from destruction.
        rig.DestroyEngine();
        QTRY_VERIFY(!sim.Device(0).State().LoggedIn);
        QCOMPARE(sim.Device(0).State().Requests.at("Logout"), 2);
    }

    void noUsableAdapter_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("no adapter list") << 0;
        QTest::newRow("no adapters") << 1;
        QTest::newRow("only 0.0.0.0") << 2;
        QTest::newRow("adapter that cannot be opened") << 3;
    }
    void noUsableAdapter() {
        QFETCH(int, kind);
        Rig rig([kind]() -> std::optional<CAdapterList> {
            CAdapterInfo adapter = LoopbackAdapter();
            switch (kind) {
            case 0:
                return std::nullopt;
            case 1:
                return CAdapterList{};
            case 2:
                adapter.Addresses = {{"0.0.0.0", "0.0.0.0"}};
                return CAdapterList{adapter};
            default:
                adapter.Name = "apwiz-none0";
                return CAdapterList{adapter};
            }
        });
        // Each kind fails the same way: the box text from the ini, a log line, no sockets and no
        // wait.
        QVERIFY(!rig.Engine().SendDiscover(kDiscoverMs, true));
        QCOMPARE(MessageBoxScript::Shown(), QStringList{"No adapter for the search."});
        QVERIFY(Log().contains("TFormUDP::SendDiscover() FAIL init interface"));
        QVERIFY(rig.Engine().Sockets().empty());
        QCOMPARE(rig.Engine().WaitCmd(), int(WAIT_NONE));
    }

    // The first adapter has two addresses, the second cannot be opened, and the third uses another
    // MAC and 127.0.0.3. One socket per usable adapter on its first address leaves two sockets.
    void oneSocketPerAdapterEachSendingWithItsMAC() {
        const AdapterMAC second{0x02, 0x4C, 0x4F, 0x00, 0x00, 0x02};
        Rig rig([second] {
            CAdapterInfo twoAddresses = LoopbackAdapter();
            twoAddresses.Addresses.push_back({"127.0.0.2", "255.0.0.0"});
            CAdapterInfo broken = LoopbackAdapter({0x02, 0, 0, 0, 0, 0x0B});
            broken.Name = "apwiz-none0";
            return CAdapterList{twoAddresses, broken, LoopbackAdapter(second, "127.0.0.3")};
        });
        RequestTap tap(rig.DevicePort);
        QVERIFY(rig.Engine().SendDiscover(0, true));
        const std::vector<const CUDPSocket*> sockets = rig.Engine().Sockets();
        QCOMPARE(sockets.size(), std::size_t(2));
        QCOMPARE(sockets[0]->IPText, QString("127.0.0.1"));
        QCOMPARE(sockets[1]->IPText, QString("127.0.0.3"));
        QCOMPARE(sockets[0]->Port, rig.HostPort);
        QVERIFY(Log().contains("Addr=02:4C:4F:00:00:01, IP=127.0.0.1, Iface=loopback"));
        QVERIFY(!Log().contains("Addr=02:4C:4F:00:00:01, IP=127.0.0.2, Iface=loopback"));

        // LocalIP is 0, so GetConfig leaves by every socket. The tap sees Discover twice, then
        // GetConfig twice, each pair in socket order.
        rig.Engine().SendGetConfig(0);
        QTRY_COMPARE(tap.Requests.size(), std::size_t(4));
        const MacAddress first = kLocalMAC;
        for (int n = 0; n < 4; n += 2) {
            QCOMPARE(tap.Requests[n].Sender, first);
            QCOMPARE(tap.Requests[n + 1].Sender, MacAddress(second));
            QCOMPARE(tap.Requests[n].Command, tap.Requests[n + 1].Command);
        }
        // The host identity is the first adapter's MAC.
        QCOMPARE(rig.Engine().HostMAC(), first); // the first adapter's MAC is the host's identity
    }

    // The search goes out of every adapter; requests to the chosen device (they carry its keys under a weak
    // cipher) only out of the adapter that heard it, and nowhere when that adapter is gone.
    void requestsLeaveOnlyByTheDevicesAdapter() {
        const AdapterMAC second{0x02, 0x4C, 0x4F, 0x00, 0x00, 0x02};
        Rig rig([second] { return CAdapterList{LoopbackAdapter(), LoopbackAdapter(second, "127.0.0.3")}; });
        RequestTap tap(rig.DevicePort);
        // Marks the device as heard through the second adapter at 127.0.0.3.
        g_Var.Device.LocalIP = 0x7F000003;
        QVERIFY(rig.Engine().SendDiscover(0, true));
        rig.Engine().SendGetConfig(0);
        // Discover left by both adapters, but GetConfig only by the second.
        QTRY_COMPARE(tap.Requests.size(), std::size_t(3));
        QCOMPARE(tap.Requests[2].Command, uint8_t(CMD_GET_CONFIG));
        QCOMPARE(tap.Requests[2].Sender, MacAddress(second));

        g_Var.Device.LocalIP = 0x7F000009; // that adapter has gone
        // No adapter matches the device's LocalIP, so the login is not sent.
        rig.Engine().SendLogin(0);
        QVERIFY(Log().contains("TFormUDP::SendPacket() FAIL no adapter heard the device"));
        // A search still leaves by both adapters, giving requests 3 and 4.
        rig.Engine().SendDiscover(0, false);
        QTRY_COMPARE(tap.Requests.size(), std::size_t(5));
        for (std::size_t n = 3; n < 5; ++n)
            QCOMPARE(tap.Requests[n].Command, uint8_t(CMD_DISCOVER));
        // Reset because g_Var outlives the test.
        g_Var.Device.LocalIP = 0;
    }

    void burstOfRepliesIsNotLost() {
        Rig rig;
        DevSimOptions many;
        // One simulator answering for 200 devices; every reply must reach the list.
        many.Count = 200;
        rig.AddSim(many);
        const std::vector<DeviceRecord> devices = rig.Discover();
        QCOMPARE(devices.size(), std::size_t(200));
    }

    // The log of one exchange: "[Tx]" shows the request before it is enciphered, "[Rx]" the reply after it
    // is deciphered, each as size line and 16 bytes to a line.
    void dumpFormat() {
        Rig rig;
        DevSimOptions options;
        options.Unicast = true;
        rig.AddSim(options);
        QVERIFY(rig.Login());
        // Cleared after the login so the log starts with the GetConfig exchange.
        Log().clear();
        rig.Engine().SendGetConfig(15000);
        QVERIFY(rig.WaitFor(Reply(WAIT_GET_CONFIG, 1)));

        // The request's 21 bytes are dumped as a full line of 16 and a line of 5.
        QCOMPARE(Log().mid(0, 4),
                 (QStringList{"TFormUDP::SendGetConfig()", "[Tx] size=21",
                              "53 57 50 31 32 33 34 35 02 02 4C 4F 00 00 01 03 ", "00 03 93 01 00 "}));
        // The first "[Rx]" line is preceded by the local IP of the socket that received it.
        const qsizetype rx = Log().indexOf(QRegularExpression(R"(^\[Rx\] .*)"));
        QVERIFY(rx > 0);
        QCOMPARE(Log()[rx - 1], QString("Local IP:127.0.0.1"));
        // The reply rebuilt from the simulator's configuration; the dump must match it byte for
        // byte after deciphering.
        const Datagram reply = BuildConfigReply(kSimMAC, rig.Sims[0]->Device(0).State().Config);
        QCOMPARE(RxSenders().size(), 1);
        QCOMPARE(Log()[rx], QString("[Rx] %1:%2 size=%3")
                                .arg(IPv4ToText(*RxSenders().begin()))
                                .arg(rig.DevicePort)
                                .arg(reply.size()));
        QByteArray dumped;
        // Lines needed is ceil(size / 16). Each full line is 48 characters (16 × "XX "), and the
        // last is 3 per remaining byte; for example, 21 bytes give lines of 48 and 15.
        const int lines = int((reply.size() + 15) / 16);
        for (int n = 1; n <= lines; ++n) {
            const QString& line = Log()[rx + n];
            QVERIFY2(QRegularExpression("^([0-9A-F]{2} ){1,16}$").match(line).hasMatch(), qPrintable(line));
            QCOMPARE(line.size(), n < lines ? 48 : int(reply.size() - 16 * (lines - 1)) * 3);
            // fromHex skips the spaces, so the lines join back into the raw bytes.
            dumped += QByteArray::fromHex(line.toLatin1());
        }
        QCOMPARE(dumped, QByteArray(reinterpret_cast<const char*>(reply.data()), qsizetype(reply.size())));
        // The handler's own line follows the dump directly.
        QCOMPARE(Log()[rx + lines + 1], QString("TFormUDP::RecvGetConfig()"));
    }

private:
    // Holds the settings file written in initTestCase for the whole run.
    CTestFolder m_Folder;
};

QTEST_MAIN(TestEngine)
#include "test_engine.moc"
