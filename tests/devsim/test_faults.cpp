// The simulator's fault switches and its ways of answering: dropped and late replies, broken
// datagrams, a restart, unicast against broadcast, several devices, and the connect-time-out event.
#include "support/HostClient.h"

#include "protocol/wire/Replies.h"
#include "tools/devsim/DevSim.h"

#include <QTest>

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    // NextIsDiscoverReply proves that the two GetConfig replies were dropped: if the Discover's
    // answer comes next, nothing was sent for the GetConfig before it. The rule is keyed on
    // CMD_GET_CONFIG, so the login reply is not affected.
    void dropFirstReplies() {
        HostClient host;
        DevSimOptions options;
        options.Behaviour.Faults[CMD_GET_CONFIG].DropFirst = 2;
        const auto sim = StartSim(options, host);
        const quint16 port = sim->ListenPort();
        QCOMPARE(host.Login(kSimMac, port), 1);
        for (int n = 0; n < 2; ++n) {
            host.Send(BuildGetConfig(kHostMac), port);
            QVERIFY(host.NextIsDiscoverReply(port));
        }
        const auto third = host.Ask(BuildGetConfig(kHostMac), port);
        QVERIFY(third);
        QCOMPARE(third->Command, uint8_t(CMD_GET_CONFIG));
    }

    // A late reply is overtaken by the answer to a later request.
    void delayFirstReplies() {
        HostClient host;
        DevSimOptions options;
        // The rule holds back only the first GetConfig reply, by 300 ms, so the Discover sent
        // after that GetConfig is answered first.
        options.Behaviour.Faults[CMD_GET_CONFIG] = {0, 1, 300};
        const auto sim = StartSim(options, host);
        const quint16 port = sim->ListenPort();
        QCOMPARE(host.Login(kSimMac, port), 1);
        host.Send(BuildGetConfig(kHostMac), port);
        QVERIFY(host.NextIsDiscoverReply(port));
        // The held-back reply then arrives within Next's default 5000 ms wait.
        const auto late = host.Next();
        QVERIFY(late);
        QCOMPARE(late->Command, uint8_t(CMD_GET_CONFIG));
        host.Send(BuildGetConfig(kHostMac), port); // only the first was delayed
        const auto second = host.Next();
        QVERIFY(second);
        QCOMPARE(second->Command, uint8_t(CMD_GET_CONFIG));
    }

    // A rule for one kind of request leaves the other kinds that share its command alone.
    void dropOneKindOfSetConfig() {
        HostClient host;
        DevSimOptions options;
        // The rule is keyed by request kind, not by command. WlSetting and IPSetting both come
        // back as CMD_SET_CONFIG, and only the IPSetting reply is dropped.
        options.Behaviour.KindFaults[RequestKind::IPSetting].DropFirst = 1;
        const auto sim = StartSim(options, host);
        const quint16 port = sim->ListenPort();
        QCOMPARE(host.Login(kSimMac, port), 1);
        // Sends back the device's current profile, so the setting itself does not change; only the
        // reply matters here.
        const auto wireless = host.Ask(BuildWlSetting(kHostMac, sim->Device(0).State().Config.Profile), port);
        QVERIFY(wireless);
        QCOMPARE(wireless->Command, uint8_t(CMD_SET_CONFIG));
        IPSetting ip = sim->Device(0).State().Config.IP;
        ip.DHCP = 1;
        host.Send(BuildIPSetting(kHostMac, ip), port);
        QVERIFY(host.NextIsDiscoverReply(port));
        QCOMPARE(sim->Device(0).State().Config.IP.DHCP, 1); // taken, only the reply was lost
        // The rule dropped only the first reply of its kind, so a second IPSetting is answered.
        QVERIFY(host.Ask(BuildIPSetting(kHostMac, ip), port));
    }

    // A restart leaves its request undone and unanswered, forgets the login, and is deaf for a while; the
    // settings taken before it stay.
    void restartOnTheNthRequest() {
        HostClient host;
        DevSimOptions options;
        // The restart is targeted by kind alone and fires on the second IPSetting request; the
        // device then stays deaf for 300 ms.
        options.Behaviour.Restart = RestartRule{{std::nullopt, RequestKind::IPSetting}, 2, 300};
        const auto sim = StartSim(options, host);
        const quint16 port = sim->ListenPort();
        QCOMPARE(host.Login(kSimMac, port), 1);
        IPSetting ip = sim->Device(0).State().Config.IP;
        ip.IP = 0x0A000005;
        QVERIFY(host.Ask(BuildIPSetting(kHostMac, ip), port)); // the first passes
        ip.IP = 0x0A000006;
        host.Send(BuildIPSetting(kHostMac, ip), port);
        host.Send(BuildDiscover(kHostMac), port); // deaf: no answer either
        // During the deaf period nothing arrives: no reply to the request that caused the restart
        // and no reply to the Discover.
        QVERIFY(!host.NextRaw(200));
        const DeviceState& state = sim->Device(0).State();
        QCOMPARE(state.Restarts, 1);
        QVERIFY(!state.LoggedIn);
        // The first setting survives the restart, and the second one was never applied.
        QCOMPARE(state.Config.IP.IP, 0x0A000005u);
        // The 200 ms already waited plus these 150 ms run past the 300 ms of deafness.
        QTest::qWait(150);
        host.Send(BuildGetConfig(kHostMac), port); // up again, but the session is gone
        QVERIFY(host.NextIsDiscoverReply(port));
        QCOMPARE(host.Login(kSimMac, port), 1);
        // After a fresh login the same IPSetting now applies, and Restarts stays at 1 because the
        // rule does not fire again.
        QVERIFY(host.Ask(BuildIPSetting(kHostMac, ip), port));
        QCOMPARE(state.Config.IP.IP, 0x0A000006u);
        QCOMPARE(state.Restarts, 1);
    }

    // Each broken copy fails the host's check it was made for; the real reply follows.
    void malformedBeforeTheReply() {
        HostClient host;
        DevSimOptions options;
        // For each listed malformation, the simulator sends one broken copy before the real reply,
        // in the listed order, so a single Login brings five datagrams.
        options.Behaviour.Malformed = {Malformation::BadMagic, Malformation::BadVersion,
                                       Malformation::BadLength, Malformation::TruncatedTlv};
        const auto sim = StartSim(options, host);
        host.Send(BuildLogin(kHostMac, kSimMac), sim->ListenPort());
        // Uses BROADCAST_MAC as the peer, as a host does before any login.
        const ReceiveFilter filter{{}, kHostMac, BROADCAST_MAC};
        // The TruncatedTlv copy passes the header checks, so it reads as Ok here; the TLV reader
        // and the login result below tell it apart from the real reply.
        const RecvCheck expected[] = {RecvCheck::FailMagic, RecvCheck::FailVersion,
                                      RecvCheck::FailTotalLength, RecvCheck::Ok, RecvCheck::Ok};
        for (std::size_t n = 0; n < std::size(expected); ++n) {
            auto raw = host.NextRaw();
            QVERIFY(raw);
            auto* data = reinterpret_cast<uint8_t*>(raw->data());
            QCOMPARE(CheckDatagram(data, std::size_t(raw->size()), &filter), expected[n]);
            if (expected[n] != RecvCheck::Ok)
                continue;
            const DatagramView view = OpenDatagram(data, std::size_t(raw->size()), host.Password);
            TlvReader reader(view.Payload, view.PayloadLength);
            // Reads every item only to reach the end, where Truncated() says whether the last item
            // ran past the payload.
            for (TlvItem item; reader.Next(item);) {
            }
            QCOMPARE(reader.Truncated(), n == 3); // the cut copy runs one byte past its payload
            // The cut copy yields login result 0, while the whole reply yields 1.
            QCOMPARE(ParseLoginReply(view.Payload, view.PayloadLength).Result, n == 3 ? 0 : 1);
        }
    }

    // Unicast goes back to the sender; broadcast goes to the host port, whoever sent the request.
    void unicastAndBroadcast_data() {
        QTest::addColumn<bool>("unicast");
        QTest::newRow("unicast") << true;
        QTest::newRow("broadcast") << false;
    }
    // Two clients share loopback: the simulator is started against listener's port, while sender
    // sends the requests from its own port.
    void unicastAndBroadcast() {
        QFETCH(bool, unicast);
        HostClient sender;
        HostClient listener; // owns the host port of this simulator
        DevSimOptions options;
        options.Unicast = unicast;
        const auto sim = StartSim(options, listener);
        const quint16 port = sim->ListenPort();
        sender.Send(BuildLogin(kHostMac, kSimMac), port);
        sender.Send(BuildDiscover(kHostMac), port);
        // With unicast the replies go back to sender's port; with broadcast they go to listener's
        // port, whoever sent the request.
        HostClient& receiver = unicast ? sender : listener;
        HostClient& bystander = unicast ? listener : sender;
        const auto login = receiver.Next();
        QVERIFY(login);
        QCOMPARE(login->Command, uint8_t(CMD_LOGIN));
        const auto discover = receiver.Next();
        QVERIFY(discover);
        QCOMPARE(discover->Command, uint8_t(CMD_DISCOVER));
        // FromPort shows that the reply came from the simulator's listening port.
        QCOMPARE(discover->FromPort, port);
        QVERIFY(!bystander.NextRaw(0)); // sent before the replies that already arrived
    }

    // Three devices on one port all answer a single Discover, and their names and the last byte of
    // their MACs count up from 1.
    void severalDevices() {
        HostClient host;
        DevSimOptions options;
        options.Count = 3;
        const auto sim = StartSim(options, host);
        const quint16 port = sim->ListenPort();
        host.Send(BuildDiscover(kHostMac), port);
        QStringList names;
        QList<int> lastBytes;
        for (int n = 0; n < 3; ++n) {
            const auto reply = host.Next();
            QVERIFY(reply);
            DeviceRecord record;
            ParseDiscoverReply(reply->Data(), reply->Size(), record);
            names << QString::fromLatin1(record.Name);
            lastBytes << reply->Sender[5];
        }
        QCOMPARE(names, (QStringList{"AP-Sim-1", "AP-Sim-2", "AP-Sim-3"}));
        QCOMPARE(lastBytes, (QList<int>{1, 2, 3}));

        // kSimMac with a last byte of 2, which is the MAC of Device(1).
        const MacAddress second{0x00, 0x0C, 0x43, 0x5A, 0x00, 0x02};
        // Send and NextRaw are used here instead of Login, so PeerMAC stays unset and the sender
        // is read from the raw bytes.
        host.Send(BuildLogin(kHostMac, second), port);
        const auto login = host.NextRaw();
        QVERIFY(login);
        QCOMPARE(SenderMACOf(reinterpret_cast<const uint8_t*>(login->constData())), second);
        QVERIFY(sim->Device(1).State().LoggedIn);
        QVERIFY(!sim->Device(0).State().LoggedIn && !sim->Device(2).State().LoggedIn);
        // The GetConfig reaches all three devices, but only the logged-in one answers, as the
        // Discover check below proves.
        host.Send(BuildGetConfig(kHostMac), port);
        const auto config = host.NextRaw();
        QVERIFY(config);
        QCOMPARE(SenderMACOf(reinterpret_cast<const uint8_t*>(config->constData())), second);
        QVERIFY(host.NextIsDiscoverReply(port)); // the first of the burst: nobody else answered
    }

    void connectTimeoutEvent() {
        HostClient host;
        DevSimOptions options;
        // With this setting, the logged-in device sends an event 50 ms after login without any
        // request, and its session ends.
        options.TimeoutEventAfterMs = 50;
        const auto sim = StartSim(options, host);
        const quint16 port = sim->ListenPort();
        QCOMPARE(host.Login(kSimMac, port), 1);
        const auto event = host.Next();
        QVERIFY(event);
        QCOMPARE(event->Command, uint8_t(CMD_EVENT));
        QVERIFY(ParseEvent(event->Data(), event->Size()).ConnectTimeout);
        QVERIFY(!sim->Device(0).State().LoggedIn);
        host.Send(BuildGetConfig(kHostMac), port);
        // The session is gone, so the GetConfig gets no reply.
        QVERIFY(host.NextIsDiscoverReply(port));
    }

    void connectTimeoutOnDemand() {
        HostClient host;
        const auto sim = StartSim(DevSimOptions{}, host);
        QCOMPARE(host.Login(kSimMac, sim->ListenPort()), 1);
        // Sends the same event at once, without the timer option.
        sim->SendConnectTimeout();
        const auto event = host.Next();
        QVERIFY(event);
        QVERIFY(ParseEvent(event->Data(), event->Size()).ConnectTimeout);
        QVERIFY(!sim->Device(0).State().LoggedIn);
    }
};

QTEST_GUILESS_MAIN(TestFaults)
#include "test_faults.moc"
