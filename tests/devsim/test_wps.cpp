// WPS requests and the status script the simulator plays back as events.
#include "support/HostClient.h"

#include "protocol/wire/Replies.h"
#include "tools/devsim/DevSim.h"

#include <QElapsedTimer>
#include <QTest>

namespace {
// The WPS status of an event, or -1 for anything else.
int StatusOf(const std::optional<HostReply>& reply) {
    if (!reply || reply->Command != CMD_EVENT)
        return -1;
    const EventItems items = ParseEvent(reply->Data(), reply->Size());
    return items.WpsStatus.size() == 1 ? items.WpsStatus.front() : -1;
}
} // namespace

class TestWps : public QObject {
    Q_OBJECT
private slots:
    // Each status comes in order, no earlier than its place in the script (timers may run a little early).
    void scriptOrderAndDelays() {
        HostClient host;
        DevSimOptions options;
        options.Behaviour.WpsScript = {{3, 100}, {10, 100}, {12, 100}, {34, 100}};
        const auto sim = StartSim(options, host);
        QCOMPARE(host.Login(kSimMac, sim->ListenPort()), 1);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(ResultOf(host.Ask(BuildWPSPBC(kHostMac), sim->ListenPort())), 1);
        QCOMPARE(sim->Device(0).State().LastWps, std::string("pbc"));
        int due = 0;
        for (int expected : {3, 10, 12, 34}) {
            QCOMPARE(StatusOf(host.Next()), expected);
            due += 100;
            QVERIFY2(clock.elapsed() >= due * 9 / 10, qPrintable(QString::number(clock.elapsed())));
        }
    }

    void pinRequestsAreRecorded_data() {
        QTest::addColumn<Datagram>("request");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("access point: client PIN") << BuildWPSPIN(kHostMac, 1234) << "pin:00001234";
        QTest::newRow("bridge: SSID to join") << BuildStationWPSPIN(kHostMac, "Upstream") << "pin:Upstream";
    }
    void pinRequestsAreRecorded() {
        QFETCH(Datagram, request);
        QFETCH(QString, recorded);
        HostClient host;
        DevSimOptions options;
        options.Behaviour.WpsScript = {{258, 0}}; // "PBC:NO AP" alone
        const auto sim = StartSim(options, host);
        QCOMPARE(host.Login(kSimMac, sim->ListenPort()), 1);
        QCOMPARE(ResultOf(host.Ask(request, sim->ListenPort())), 1);
        QCOMPARE(QString::fromStdString(sim->Device(0).State().LastWps), recorded);
        QCOMPARE(StatusOf(host.Next()), 258);
    }

    // A second WPS request starts the script again; the first one's remaining steps are not sent.
    void newRequestRestartsTheScript() {
        HostClient host;
        DevSimOptions options;
        options.Behaviour.WpsScript = {{3, 50}, {34, 400}};
        const auto sim = StartSim(options, host);
        const quint16 port = sim->ListenPort();
        QCOMPARE(host.Login(kSimMac, port), 1);
        QCOMPARE(ResultOf(host.Ask(BuildWPSPBC(kHostMac), port)), 1);
        QCOMPARE(StatusOf(host.Next()), 3);
        QCOMPARE(ResultOf(host.Ask(BuildWPSPBC(kHostMac), port)), 1);
        QCOMPARE(StatusOf(host.Next()), 3);
        QCOMPARE(StatusOf(host.Next()), 34);
        QVERIFY(host.NextIsDiscoverReply(port)); // no second 34
    }
};

QTEST_GUILESS_MAIN(TestWps)
#include "test_wps.moc"
