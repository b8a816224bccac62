// The adapter facts the engine works from: default gateways read from the kernel's route table, the host
// address lookup, and which interfaces count as adapters.
#include "platform/NetAdapters.h"

#include <QtTest>

namespace {
// The column header of the kernel's route table. Parsing must skip it, as it must skip the
// trailing "garbage" line.
const QByteArray kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// RefCnt and Use are 0, and so are MTU, Window and IRTT; only the fields that choose a gateway
// vary.
QByteArray Route(const char* iface, const char* destination, const char* gateway, const char* flags,
                 int metric, const char* mask) {
    return QByteArray(iface) + "\t" + destination + "\t" + gateway + "\t" + flags + "\t0\t0\t" +
           QByteArray::number(metric) + "\t" + mask + "\t0\t0\t0\n";
}

// The MAC ends in macTail, so the picked adapter can be told from host.MAC.
CAdapterInfo Adapter(const char* name, uint8_t macTail, std::vector<CAdapterAddress> addresses,
                     const char* gateway) {
    CAdapterInfo a;
    a.Name = a.Description = name;
    a.MAC = {0x02, 0, 0, 0, 0, macTail};
    a.Addresses = std::move(addresses);
    a.GatewayText = gateway;
    return a;
}
} // namespace

class TestNetAdapters : public QObject {
    Q_OBJECT
private slots:
    // eth0 has two default routes, with metrics 600 and 100. The metric-100 route wins, and its
    // FE01A8C0 reads as 0xC0A801FE, that is 192.168.1.254.
    void defaultGateways() {
        // Little-endian hex of network-order bytes: 0101A8C0 is 192.168.1.1.
        const QByteArray table = kRouteHeader + Route("eth0", "0000A8C0", "00000000", "0001", 0, "00FFFFFF") +
                                 Route("eth0", "00000000", "0101A8C0", "0003", 600, "00000000") +
                                 Route("eth0", "00000000", "FE01A8C0", "0003", 100, "00000000") +
                                 Route("wlan0", "00000000", "010A0A0A", "0003", 700, "00000000") +
                                 Route("wlan1", "00000000", "020A0A0A", "0001", 0, "00000000") + "garbage\n";
        const QMap<QString, uint32_t> gateways = DefaultGateways(table);
        QCOMPARE(gateways.value("eth0"), 0xC0A801FEu); // lowest metric
        QCOMPARE(gateways.value("wlan0"), 0x0A0A0A01u);
        // Flags 0001 lack RTF_GATEWAY (0x2), which 0003 has set.
        QVERIFY(!gateways.contains("wlan1")); // a default route without a gateway is no gateway
        // The first eth0 line has a non-zero destination, so it is no default route; only eth0 and
        // wlan0 are left.
        QCOMPARE(gateways.size(), 2);
    }

    void getHostAddress_data() {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<int>("macTail");
        QTest::newRow("first non-zero entry") << "0.0.0.0" << true << "255.255.0.0"
                                              << "10.1.0.254" << 2;
        QTest::newRow("second address of an adapter") << "10.9.0.1" << true << "255.0.0.0"
                                                      << "10.1.0.254" << 2;
        QTest::newRow("another adapter") << "192.168.5.7" << true << "255.255.255.0"
                                         << "0.0.0.0" << 3;
        QTest::newRow("absent: first entry's mask and gateway") << "172.16.0.1" << false << "255.255.0.0"
                                                                << "10.1.0.254" << -1;
    }
    void getHostAddress() {
        QFETCH(QString, wanted);
        QFETCH(bool, taken);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(int, macTail);
        const CAdapterList adapters = {
            Adapter("unconfigured", 1, {{"0.0.0.0", "0.0.0.0"}}, "192.168.9.9"),
            Adapter("eth0", 2,
                    {{"0.0.0.0", "0.0.0.0"}, {"10.1.0.1", "255.255.0.0"}, {"10.9.0.1", "255.0.0.0"}},
                    "10.1.0.254"),
            Adapter("eth1", 3, {{"192.168.5.7", "255.255.255.0"}}, "0.0.0.0")};
        CHostAddress host;
        QCOMPARE(GetHostAddress(adapters, IPv4FromText(wanted), host), taken);
        QCOMPARE(IPv4ToText(host.Mask), mask);
        QCOMPARE(IPv4ToText(host.Gateway), gateway);
        // A macTail of -1 means the all-zero AdapterMAC{} is expected.
        const AdapterMAC mac = macTail < 0 ? AdapterMAC{} : AdapterMAC{0x02, 0, 0, 0, 0, uint8_t(macTail)};
        QCOMPARE(host.MAC, mac);
    }

    void noAdapters() {
        CHostAddress host;
        // With an empty list there is no first entry, so the mask and gateway stay 0.
        QVERIFY(!GetHostAddress({}, 0, host));
        QCOMPARE(host.Mask, 0u);
        QCOMPARE(host.Gateway, 0u);
    }

    void loopbackIsAnAdapterOnlyInLoopbackMode() {
        // Reads the live interfaces of the machine running the test, not a fixture.
        const auto loopback = GetAdapterList(AdapterPolicy::LoopbackOnly);
        QVERIFY(loopback);
        QCOMPARE(loopback->size(), std::size_t(1));
        QCOMPARE(loopback->front().Name, QString("lo"));
        QVERIFY(!loopback->front().Addresses.empty());
        QCOMPARE(loopback->front().Addresses.front().IPText, QString("127.0.0.1"));
        QCOMPARE(loopback->front().Addresses.front().MaskText, QString("255.0.0.0"));

        const auto real = GetAdapterList(AdapterPolicy::RealAdapters);
        QVERIFY(real);
        // Only absences are checked for real adapters, since their number and addresses depend on
        // the host.
        for (const CAdapterInfo& adapter : *real) {
            QVERIFY2(adapter.Name != "lo", "loopback listed as a real adapter");
            for (const CAdapterAddress& address : adapter.Addresses)
                QVERIFY2(!address.IPText.contains(':'), "IPv6 address listed");
        }
    }
};

QTEST_GUILESS_MAIN(TestNetAdapters)
#include "test_net_adapters.moc"
