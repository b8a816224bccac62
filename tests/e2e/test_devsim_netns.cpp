// The test network itself: scripts/netns up and down, and the devsim program in the device namespace
// answering a host that broadcasts from its second adapter, by broadcast and by unicast.
#include "platform/NetNamespace.h"
#include "protocol/wire/Replies.h"
#include "protocol/wire/Requests.h"
#include "tests/e2e/support/TestNetwork.h"
#include "tools/devsim/DevSocket.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <memory>

namespace {
// MAC the host claims: it is the source of every Discover sent here, and the receive filter below
// accepts replies addressed to it.
constexpr MacAddress kHostMac{0x02, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
// Sender MAC expected from the devsim started in discoverOnSecondAdapter, which is given no --mac
// argument.
constexpr MacAddress kSimMac{0x00, 0x0C, 0x43, 0x5A, 0x00, 0x01};

// Waits up to timeoutMs for a datagram by running a local event loop that ends on readyRead or on
// a single-shot timer. The timer is tied to the loop, so it is dropped once the loop is gone.
// Nothing is waited for if a datagram is already queued.
std::optional<QNetworkDatagram> NextDatagram(QUdpSocket& socket, int timeoutMs = 5000) {
    if (!socket.hasPendingDatagrams()) {
        QEventLoop loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QUdpSocket::readyRead, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Checked again because the loop may have ended on the timeout rather than on readyRead.
    if (!socket.hasPendingDatagrams())
        return std::nullopt;
    return socket.receiveDatagram();
}

} // namespace

class TestDevsimNetns : public QObject {
    Q_OBJECT
private slots:
    // Skips the whole test case when namespaces cannot be used here, with the reason as the skip
    // message. Otherwise it brings up the shared network that every test slot uses.
    void initTestCase() {
        const QString why = NetNamespace::Unavailable();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        const QString up = net_.Up('e');
        QVERIFY2(up.isEmpty(), qPrintable(up));
    }

    void cleanupTestCase() {
        // Host and Dev are copied before Down, so the final check does not depend on what Down
        // leaves in net_.
        const QString host = net_.Host;
        const QString dev = net_.Dev;
        const QString down = net_.Down();
        QVERIFY2(down.isEmpty(), qPrintable(down));
        QVERIFY(!Namespaces().contains(host) && !Namespaces().contains(dev));
    }

    // up replaces what is there, down may run twice; each leaves the namespaces as it says.
    void upAndDownRepeatedly() {
        // The extra "r" keeps this test's namespaces apart from the shared ones built in
        // initTestCase.
        const QString suffix = net_.Suffix + "r";
        for (int round = 0; round < 2; ++round) {
            // RunNetns output beginning with "FAILED" marks failure. The second up runs against
            // namespaces that already exist and must still succeed.
            QVERIFY(!RunNetns("up", suffix).startsWith("FAILED"));
            QVERIFY(!RunNetns("up", suffix).startsWith("FAILED"));
            QVERIFY(Namespaces().contains("apwiz-host" + suffix) &&
                    Namespaces().contains("apwiz-dev" + suffix));
            const QString status = RunNetns("status", suffix);
            QVERIFY2(status.contains("198.51.100.2/24") && status.contains("203.0.113.1/24"),
                     qPrintable(status));
            QVERIFY(!RunNetns("down", suffix).startsWith("FAILED"));
            // A second down, with nothing left to remove, must not fail either.
            QVERIFY(!RunNetns("down", suffix).startsWith("FAILED"));
            QVERIFY(!Namespaces().contains("apwiz-host" + suffix) &&
                    !Namespaces().contains("apwiz-dev" + suffix));
        }
    }

    void discoverOnSecondAdapter_data() {
        QTest::addColumn<bool>("unicast");
        QTest::newRow("broadcast reply") << false;
        QTest::newRow("unicast reply") << true;
    }

    // The device listens on the second adapter only. The host broadcasts from its first adapter, then
    // from its second: only the second is heard, and the reply comes back to the second alone.
    void discoverOnSecondAdapter() {
        QFETCH(bool, unicast);
        QTemporaryDir dir;
        const QString state = dir.filePath("state.json");
        // veth-d1 is the device end of the second adapter, so only broadcasts from veth-h1 should
        // reach this simulator.
        QStringList args{"--iface", "veth-d1", "--name", "E2E-AP", "--state-json", state};
        if (unicast)
            args << "--unicast";
        CDevsimProcess devsim(net_.Dev, args);
        // Ready is checked before any datagram is sent.
        QVERIFY(devsim.Ready());

        std::unique_ptr<QUdpSocket> first;
        std::unique_ptr<QUdpSocket> second;
        {
            // Both sockets are created while inside the host namespace and keep it after the scope
            // ends at the closing brace.
            CNetNamespaceScope scope(net_.Host);
            QVERIFY2(scope.Entered(), qPrintable(scope.Error()));
            QString error;
            // Both opens share one error string, so the message shown is from whichever open wrote
            // it last.
            first.reset(OpenInterfaceSocket("veth-h0", HOST_PORT, &error));
            second.reset(OpenInterfaceSocket("veth-h1", HOST_PORT, &error));
            QVERIFY2(first && second, qPrintable(error));
        }
        const Datagram discover = BuildDiscover(kHostMac);
        const QByteArray bytes(reinterpret_cast<const char*>(discover.data()), qsizetype(discover.size()));
        // Each send must hand over the whole datagram, and it goes from each adapter in turn,
        // first then second.
        QCOMPARE(first->writeDatagram(bytes, QHostAddress::Broadcast, DEVICE_PORT), qint64(bytes.size()));
        QCOMPARE(second->writeDatagram(bytes, QHostAddress::Broadcast, DEVICE_PORT), qint64(bytes.size()));

        // Only the second socket is waited on; the first is checked afterwards without waiting.
        auto reply = NextDatagram(*second);
        QVERIFY(reply);
        QCOMPARE(reply->senderAddress(), QHostAddress("203.0.113.2"));
        QCOMPARE(reply->senderPort(), int(DEVICE_PORT));
        QByteArray data = reply->data();
        // Accepts frames addressed either to kHostMac or to the broadcast MAC, so both reply modes
        // pass the same filter.
        const ReceiveFilter filter{{}, kHostMac, BROADCAST_MAC};
        const auto view =
            AcceptDatagram(reinterpret_cast<uint8_t*>(data.data()), std::size_t(data.size()), filter, "");
        QVERIFY(view);
        QCOMPARE(view->Command, uint8_t(CMD_DISCOVER));
        QCOMPARE(view->SenderMAC, kSimMac);
        DeviceRecord record;
        // A result of 1 means exactly one device record was parsed from the payload.
        QCOMPARE(ParseDiscoverReply(view->Payload, view->PayloadLength, record), 1);
        QCOMPARE(QByteArray(record.Name), QByteArray("E2E-AP"));

        QVERIFY(!first->hasPendingDatagrams());
        QFile file(state);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject device = QJsonDocument::fromJson(file.readAll()).object()["devices"][0].toObject();
        // The state file counts the requests the simulator saw, so a count of 1 shows that only
        // the second adapter's Discover reached it.
        QCOMPARE(device["requests"]["Discover"].toInt(), 1); // the first adapter's broadcast never arrived
    }

    // Two devices, one behind each adapter: each adapter's broadcast finds its own.
    void oneDeviceOnEachAdapter() {
        // Distinct names and MACs make it possible to tell which simulator answered on which
        // adapter.
        CDevsimProcess a(net_.Dev,
                         {"--iface", "veth-d0", "--name", "AP-first", "--mac", "02:00:00:00:00:10"});
        CDevsimProcess b(net_.Dev,
                         {"--iface", "veth-d1", "--name", "AP-second", "--mac", "02:00:00:00:00:11"});
        QVERIFY(a.Ready() && b.Ready());
        std::unique_ptr<QUdpSocket> sockets[2];
        {
            CNetNamespaceScope scope(net_.Host);
            QVERIFY2(scope.Entered(), qPrintable(scope.Error()));
            sockets[0].reset(OpenInterfaceSocket("veth-h0", HOST_PORT, nullptr));
            sockets[1].reset(OpenInterfaceSocket("veth-h1", HOST_PORT, nullptr));
            QVERIFY(sockets[0] && sockets[1]);
        }
        const Datagram discover = BuildDiscover(kHostMac);
        const char* names[] = {"AP-first", "AP-second"};
        for (int n = 0; n < 2; ++n) {
            // Each socket sends, then waits only on itself for an answer before the next adapter
            // is tried.
            sockets[n]->writeDatagram(reinterpret_cast<const char*>(discover.data()), qint64(discover.size()),
                                      QHostAddress::Broadcast, DEVICE_PORT);
            auto reply = NextDatagram(*sockets[n]);
            QVERIFY(reply);
            QByteArray data = reply->data();
            DeviceRecord record;
            // The payload is reached by skipping HEADER_SIZE bytes directly instead of going
            // through AcceptDatagram.
            ParseDiscoverReply(reinterpret_cast<const uint8_t*>(data.constData()) + HEADER_SIZE,
                               std::size_t(data.size()) - HEADER_SIZE, record);
            QCOMPARE(QByteArray(record.Name), QByteArray(names[n]));
        }
        // Neither simulator may have answered on the other adapter.
        QVERIFY(!sockets[0]->hasPendingDatagrams() && !sockets[1]->hasPendingDatagrams());
    }

private:
    // One network, shared by all slots: it is built in initTestCase and removed in
    // cleanupTestCase.
    CTestNetwork net_;
};

// A GUI-less main still provides the event loop that NextDatagram runs.
QTEST_GUILESS_MAIN(TestDevsimNetns)
#include "test_devsim_netns.moc"
