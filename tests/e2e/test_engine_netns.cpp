// The engine on a host with two real adapters (namespaces joined by veth pairs, made by scripts/netns):
// devices behind either adapter are found whether they answer by broadcast or by unicast, every request
// leaves once per adapter with that adapter's MAC, and a burst of replies is listed whole. The host's
// default route leads out of the first adapter, as on a PC whose second adapter faces the device.
#include "core/GlobalVar.h"
#include "platform/NetNamespace.h"
#include "platform/TimerFactory.h"
#include "protocol/TFormUDP.h"
#include "tests/e2e/support/TestNetwork.h"
#include "tests/support/EngineProbe.h"
#include "tools/devsim/DevSim.h"
#include "tools/devsim/DevSocket.h"

#include <QApplication>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QUdpSocket>
#include <QtTest>

namespace {
const MacAddress kHostMAC0{0x02, 0xA0, 0x00, 0x00, 0x00, 0x01}; // veth-h0, set by scripts/netns
const MacAddress kHostMAC1{0x02, 0xA0, 0x00, 0x00, 0x01, 0x01}; // veth-h1
constexpr MacAddress kSimMAC{0x00, 0x0C, 0x43, 0x5A, 0x00, 0x01};
constexpr MacAddress kOtherMAC{0x00, 0x0C, 0x43, 0x5A, 0x01, 0x01};
constexpr unsigned kDiscoverMs = 4000;

bool SameMAC(const uint8_t (&a)[6], const MacAddress& b) {
    return std::equal(std::begin(a), std::end(a), b.begin());
}

// One request as it arrived on a device-side adapter.
struct Arrival {
    uint8_t Command = 0;
    MacAddress Sender{};
    QString From;
    QByteArray Rest; // everything but the sender MAC
};

// Keeps every request that reaches the device port on one device-side adapter.
class AdapterTap : public QObject {
public:
    bool Open(const QString& iface) {
        QString error;
        m_Socket.reset(OpenInterfaceSocket(iface, DEVICE_PORT, &error));
        if (!m_Socket)
            return false;
        connect(m_Socket.get(), &QUdpSocket::readyRead, this, [this] {
            while (m_Socket->hasPendingDatagrams()) {
                const QNetworkDatagram d = m_Socket->receiveDatagram();
                QByteArray bytes = d.data();
                if (bytes.size() < int(HEADER_SIZE))
                    continue;
                Arrival a{uint8_t(bytes[OFFSET_COMMAND]),
                          SenderMACOf(reinterpret_cast<const uint8_t*>(bytes.constData())),
                          d.senderAddress().toString(), bytes.remove(OFFSET_SENDER_MAC, 6)};
                Arrivals.push_back(a);
            }
        });
        return true;
    }
    std::vector<Arrival> Arrivals;

private:
    std::unique_ptr<QUdpSocket> m_Socket;
};
} // namespace

class TestEngineNetns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString why = NetNamespace::Unavailable();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        const QString up = m_Net.Up('g');
        QVERIFY2(up.isEmpty(), qPrintable(up));
        // A socket bound to 0.0.0.0 would broadcast out of this route's adapter only.
        QString error;
        if (!NetNamespace::RunIp({"-n", m_Net.Host, "route", "add", "default", "via", "198.51.100.2"},
                                 &error)) {
            m_Net.Down();
            QFAIL(qPrintable(error));
        }
        CTimerFactory::SetScaleForTests(0.25);
        g_Var.Password = "admin";
    }

    void cleanupTestCase() {
        const QString down = m_Net.Down();
        QVERIFY2(down.isEmpty(), qPrintable(down));
    }

    void init() {
        m_Log = std::make_unique<CWireLogProbe>();
        m_Main = std::make_unique<CMainWindowProbe>();
        m_Shell = std::make_unique<CRecordingShell>();
        CNetNamespaceScope host(m_Net.Host);
        QVERIFY2(host.Entered(), qPrintable(host.Error()));
        g_Var.Device = {};                       // none chosen yet: requests leave by every adapter
        m_Engine = std::make_unique<TFormUDP>(); // the real adapters, the real ports
    }

    void cleanup() {
        m_Engine.reset();
        m_Sims.clear();
        m_Shell.reset();
        m_Main.reset();
        m_Log.reset();
    }

    void deviceBehindTheSecondAdapterIsFound() {
        StartSim("veth-d1", false, kSimMAC, 1);
        const std::vector<DeviceRecord> devices = Discover();
        QCOMPARE(devices.size(), std::size_t(1));
        QVERIFY(SameMAC(devices[0].MAC, kSimMAC));
        QCOMPARE(IPv4ToText(devices[0].LocalIP), QString("203.0.113.1"));
        QCOMPARE(IPv4ToText(devices[0].LocalMask), QString("255.255.255.0"));
        QCOMPARE(IPv4ToText(devices[0].IP), QString("203.0.113.2"));
        QCOMPARE(m_Engine->LastLocalIP(), QString("203.0.113.1"));
        QCOMPARE(m_Shell->Started, (QStringList{"ip neigh flush dev veth-h0", "ip neigh flush dev veth-h1"}));

        // The login and what follows reach the device through the same adapter.
        g_Var.Device = devices[0];
        m_Engine->SendLogin(5000);
        QVERIFY(m_Main->WaitFor(Reply(WAIT_LOGIN, 1)));
        m_Engine->SendGetConfig(15000);
        QVERIFY(m_Main->WaitFor(Reply(WAIT_GET_CONFIG, 1)));
    }

    void broadcastAndUnicastRepliesAreBothFound_data() {
        QTest::addColumn<QString>("iface");
        QTest::addColumn<QString>("local");
        QTest::newRow("first adapter") << "veth-d0"
                                       << "198.51.100.1";
        QTest::newRow("second adapter") << "veth-d1"
                                        << "203.0.113.1";
    }
    void broadcastAndUnicastRepliesAreBothFound() {
        QFETCH(QString, iface);
        QFETCH(QString, local);
        StartSim(iface, false, kSimMAC, 1);
        StartSim(iface, true, kOtherMAC, 1);
        const std::vector<DeviceRecord> devices = Discover();
        QCOMPARE(devices.size(), std::size_t(2));
        for (const DeviceRecord& d : devices) {
            QVERIFY(SameMAC(d.MAC, kSimMAC) || SameMAC(d.MAC, kOtherMAC));
            QCOMPARE(IPv4ToText(d.LocalIP), local);
        }
    }

    void eachRequestLeavesOncePerAdapterWithItsMAC() {
        AdapterTap taps[2];
        {
            CNetNamespaceScope dev(m_Net.Dev);
            QVERIFY2(dev.Entered(), qPrintable(dev.Error()));
            QVERIFY(taps[0].Open("veth-d0") && taps[1].Open("veth-d1"));
        }
        QVERIFY(SendDiscoverInHost(0));
        m_Engine->SendLogin(0);
        m_Engine->SendGetConfig(0);
        m_Engine->SendIPSetting(0);
        m_Engine->SendSiteSurvey(0);
        // The last one marks the end: anything sent twice would have come before it.
        QVERIFY(m_Engine->SendDiscover(0, false));
        const std::vector<uint8_t> sent{CMD_DISCOVER,   CMD_LOGIN,       CMD_GET_CONFIG,
                                        CMD_SET_CONFIG, CMD_SITE_SURVEY, CMD_DISCOVER};
        const MacAddress macs[2] = {kHostMAC0, kHostMAC1};
        const QString sources[2] = {"198.51.100.1", "203.0.113.1"};
        for (int n = 0; n < 2; ++n) {
            const std::vector<Arrival>& got = taps[n].Arrivals;
            QTRY_COMPARE(got.size(), sent.size());
            for (std::size_t k = 0; k < sent.size(); ++k) {
                QCOMPARE(got[k].Command, sent[k]);
                QCOMPARE(got[k].Sender, macs[n]);
                QCOMPARE(got[k].From, sources[n]);
                QCOMPARE(got[k].Rest, taps[0].Arrivals[k].Rest); // the same datagram otherwise
            }
        }
    }

    void burstOfRepliesIsListedWhole_data() {
        QTest::addColumn<int>("devices");
        QTest::newRow("200 devices") << 200;
        // More than a socket's default receive buffer holds while the replies wait to be read.
        QTest::newRow("1000 devices") << 1000;
    }
    void burstOfRepliesIsListedWhole() {
        QFETCH(int, devices);
        // The simulator numbers its devices in the last MAC byte: 200 per simulator.
        for (int k = 0; k < devices / 200; ++k)
            StartSim("veth-d0", false, MacAddress{0x00, 0x0C, 0x43, 0x5B, uint8_t(k), 0x01}, 200);
        const std::vector<DeviceRecord> found = Discover();
        QCOMPARE(found.size(), std::size_t(devices));
        QCOMPARE(CWireLogProbe::Lines().count("  already exist"), 0);
    }

private:
    void StartSim(const QString& iface, bool unicast, const MacAddress& mac, int count) {
        DevSimOptions options;
        options.Iface = iface;
        options.Unicast = unicast;
        options.Device.MAC = mac;
        options.Count = count;
        auto sim = std::make_unique<DevSim>(options);
        CNetNamespaceScope dev(m_Net.Dev);
        QString error;
        if (!dev.Entered() || !sim->Start(&error))
            qFatal("simulator in %s: %s %s", qPrintable(m_Net.Dev), qPrintable(dev.Error()),
                   qPrintable(error));
        m_Sims.push_back(std::move(sim));
    }

    // The sockets are made here, so inside the host namespace.
    bool SendDiscoverInHost(unsigned timeoutMs) {
        CNetNamespaceScope host(m_Net.Host);
        return host.Entered() && m_Engine->SendDiscover(timeoutMs, true);
    }

    std::vector<DeviceRecord> Discover() {
        std::vector<DeviceRecord> devices;
        if (!SendDiscoverInHost(kDiscoverMs) || m_Engine->Sockets().size() != 2)
            return devices;
        if (m_Main->WaitFor(Timeout(WAIT_DISCOVER)))
            m_Engine->GetDevList(devices);
        return devices;
    }

    CTestNetwork m_Net;
    std::unique_ptr<CWireLogProbe> m_Log;
    std::unique_ptr<CMainWindowProbe> m_Main;
    std::unique_ptr<CRecordingShell> m_Shell;
    std::unique_ptr<TFormUDP> m_Engine;
    std::vector<std::unique_ptr<DevSim>> m_Sims;
};

int main(int argc, char** argv) {
    // The engine is a hidden window; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEngineNetns test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_engine_netns.moc"
