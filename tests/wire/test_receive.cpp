// The host's receive path: checks in order with their log lines, the TLV walk, and each reply reader.
#include "support/WireTestUtil.h"

#include "protocol/wire/Device.h"
#include "protocol/wire/Replies.h"
#include "protocol/wire/Requests.h"

#include <QTest>

// Lets RecvCheck values sit in QTest data columns.
Q_DECLARE_METATYPE(RecvCheck)

namespace {
// Listed as the host's own adapter in the filters below.
constexpr MacAddress kAdapterMac{0x00, 0x50, 0x56, 0x00, 0x00, 0x01};
// A device other than the logged-in peer.
constexpr MacAddress kOtherDevice{0x00, 0x0C, 0x43, 0x99, 0x99, 0x99};

// A plain, unsealed reply whose header length matches the payload size.
QByteArray Reply(uint8_t command, const MacAddress& sender, const QByteArray& payload) {
    return HeaderHex(command, sender, int(payload.size())) + payload;
}

// Host-side copies of the configuration; tests read these fields after parsing through Target(),
// so the target refers to them.
struct Current {
    int32_t mode = 0;
    IPSetting ip;
    _tag_AP_ROFIILE profile;
    ConfigTarget Target() { return {mode, ip, profile}; }
};

void ParseConfig(const QByteArray& payload, Current& into) {
    ParseConfigReply(reinterpret_cast<const uint8_t*>(payload.constData()), std::size_t(payload.size()),
                     into.Target());
}

// Turns a QByteArray into the byte pointer the protocol readers take.
const uint8_t* U8(const QByteArray& a) {
    return reinterpret_cast<const uint8_t*>(a.constData());
}
} // namespace

class TestReceive : public QObject {
    Q_OBJECT
private slots:
    void checks_data() {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<RecvCheck>("expected");
        // A valid 21-byte reply: the 18-byte header and one 3-byte item.
        const QByteArray ok = Reply(3, kDeviceMac, Hex("91 01 01"));
        // A copy of ok with one byte replaced.
        auto with = [&](int at, char value) {
            QByteArray d = ok;
            d[at] = value;
            return d;
        };
        // Fewer than 18 bytes cannot hold a header.
        QTest::newRow("17 bytes") << ok.left(17) << false << RecvCheck::FailLength;
        QTest::newRow("garbage too short for anything")
            << QByteArray("SWP") << false << RecvCheck::FailLength;
        // Byte 7 is the last magic byte.
        QTest::newRow("magic") << with(7, '6') << false << RecvCheck::FailMagic;
        QTest::newRow("magic before version")
            << with(8, 3).replace(0, 1, "X") << false << RecvCheck::FailMagic;
        QTest::newRow("version 3") << with(8, 3) << false << RecvCheck::FailVersion;
        // Versions above and below 2 both fail.
        QTest::newRow("version 1") << with(8, 1) << false << RecvCheck::FailVersion;
        // A sender that is one of the host's adapters, or the host's own identity, marks a request
        // rather than a reply.
        QTest::newRow("own adapter") << Reply(3, kAdapterMac, Hex("91 01 01")) << false
                                     << RecvCheck::FailOwnRequest;
        QTest::newRow("own identity")
            << Reply(3, kHostMac, Hex("91 01 01")) << false << RecvCheck::FailOwnRequest;
        // Cut to 20 bytes yet reported as an own request, so that check comes before the
        // total-length check.
        QTest::newRow("own before length")
            << Reply(3, kHostMac, Hex("91 01 01")).left(20) << true << RecvCheck::FailOwnRequest;
        QTest::newRow("other device while logged in")
            << Reply(3, kOtherDevice, Hex("91 01 01")) << true << RecvCheck::FailPeer;
        // With BROADCAST_MAC as the peer, replies from any device pass.
        QTest::newRow("other device before login")
            << Reply(3, kOtherDevice, Hex("91 01 01")) << false << RecvCheck::Ok;
        QTest::newRow("20 bytes saying 3") << ok.left(20) << false << RecvCheck::FailTotalLength;
        // One extra byte also fails: the length must match exactly.
        QTest::newRow("longer than it says") << ok + '\0' << true << RecvCheck::FailTotalLength;
        QTest::newRow("peer") << ok << true << RecvCheck::Ok;
        // Command 0 with no payload.
        QTest::newRow("empty payload") << Reply(0, kDeviceMac, {}) << false << RecvCheck::Ok;
    }

    void checks() {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, loggedIn);
        QFETCH(RecvCheck, expected);
        const MacAddress adapters[] = {kAdapterMac};
        // Logged in means the filter's peer is kDeviceMac; otherwise it is BROADCAST_MAC.
        ReceiveFilter filter{adapters, kHostMac, loggedIn ? kDeviceMac : BROADCAST_MAC};
        QCOMPARE(CheckDatagram(U8(datagram), std::size_t(datagram.size()), &filter), expected);

        // Capture starts after CheckDatagram, so only AcceptDatagram's lines are compared.
        LogCapture log;
        // The Ok rows carry unsealed payloads, so deciphering scrambles them; only acceptance and
        // logging are compared here.
        const auto view = AcceptDatagram(reinterpret_cast<uint8_t*>(datagram.data()),
                                         std::size_t(datagram.size()), filter, "admin");
        QCOMPARE(view.has_value(), expected == RecvCheck::Ok);
        const QStringList lines = log.Lines();
        // Success logs nothing; each failure logs exactly its check's text.
        if (expected == RecvCheck::Ok)
            QVERIFY(lines.isEmpty());
        else
            QCOMPARE(lines, QStringList{QString::fromLatin1(RecvCheckText(expected))});
    }

    void checkTexts() {
        // These exact texts are the lines the checks test expects in the log.
        QCOMPARE(RecvCheckText(RecvCheck::FailLength), "TFormUDP::ProcRecvData() FAIL length");
        QCOMPARE(RecvCheckText(RecvCheck::FailMagic), "TFormUDP::ProcRecvData() FAIL magic word");
        QCOMPARE(RecvCheckText(RecvCheck::FailVersion), "TFormUDP::ProcRecvData() FAIL version");
        QCOMPARE(RecvCheckText(RecvCheck::FailOwnRequest),
                 "TFormUDP::ProcRecvData() FAIL received a request");
        QCOMPARE(RecvCheckText(RecvCheck::FailPeer),
                 "TFormUDP::ProcRecvData() FAIL destination address doesn't match");
        QCOMPARE(RecvCheckText(RecvCheck::FailTotalLength), "TFormUDP::ProcRecvData() FAIL total length");
    }

    // A Discover reply is read in plain whatever the password; every other reply is deciphered.
    void decipherAllButDiscover() {
        // No adapters and a broadcast peer, as before login.
        const ReceiveFilter filter{{}, kHostMac, BROADCAST_MAC};
        Datagram discover = BuildDiscoverReply(kDeviceMac, "AP-1");
        // Sealing leaves a Discover reply plain, and AcceptDatagram does not decipher it.
        SealDatagram(discover, "secret");
        auto view = AcceptDatagram(discover.data(), discover.size(), filter, "secret");
        QVERIFY(view);
        QCOMPARE(view->Command, uint8_t(0));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(view->Payload), int(view->PayloadLength)),
                 Hex("01 04") + "AP-1");

        Datagram result = BuildResultReply(CMD_SET_CONFIG, kDeviceMac, 1);
        SealDatagram(result, "secret");
        // Once sealed, the result item no longer reads 91 01 01 on the wire; AcceptDatagram
        // restores it with the same password.
        QVERIFY(Bytes(result).mid(18) != Hex("91 01 01"));
        view = AcceptDatagram(result.data(), result.size(), filter, "secret");
        QVERIFY(view);
        QCOMPARE(view->SenderMAC, kDeviceMac);
        QCOMPARE(ParseResultReply(view->Payload, view->PayloadLength), 1);
    }

    void tlvWalk_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<bool>("truncated");
        QTest::newRow("empty") << QByteArray() << QList<int>{} << false;
        // Each item is a type byte, a length byte, then that many value bytes.
        QTest::newRow("two items") << Hex("91 01 01 92 02 17 70") << QList<int>{0x91, 0x92} << false;
        QTest::newRow("zero-length item") << Hex("6B 00 91 01 00") << QList<int>{0x6B, 0x91} << false;
        // Item 50 claims 4 bytes but only 3 remain, so the walk stops after 91 and reports
        // truncation.
        QTest::newRow("one byte past the end") << Hex("91 01 01 50 04 41 42 43") << QList<int>{0x91} << true;
        // A lone type byte with no length byte ends the walk quietly, without truncation.
        QTest::newRow("header only at the end") << Hex("91 01 01 50") << QList<int>{0x91} << false;
        // Length 255 with one byte left is truncated before any item is read.
        QTest::newRow("length 255 on 3 bytes") << Hex("50 FF 41") << QList<int>{} << true;
        // 50 00 is a whole zero-length item.
        QTest::newRow("item header at the end") << Hex("91 01 01 50 00") << QList<int>{0x91, 0x50} << false;
    }

    void tlvWalk() {
        QFETCH(QByteArray, payload);
        QFETCH(QList<int>, types);
        QFETCH(bool, truncated);
        LogCapture log;
        TlvReader reader(U8(payload), std::size_t(payload.size()));
        QList<int> seen;
        for (TlvItem item; reader.Next(item);) {
            seen << item.Type;
            // Every value handed out lies within the payload.
            QVERIFY(item.Value + item.Length <= U8(payload) + payload.size());
        }
        QCOMPARE(seen, types);
        QCOMPARE(reader.Truncated(), truncated);
        // Truncation is logged once; a quiet end logs nothing.
        QCOMPARE(log.Lines(), truncated ? QStringList{"  not enough bytes in buffer"} : QStringList{});
    }

    // The device's full reply, read by the host: every stored field and every log line.
    void configReply() {
        DeviceConfig device;
        device.DeviceMode = DEVICE_WBRIDGE;
        device.IP = {0, 0xC0A80102, 0xFFFFFF00, 0xC0A801FE, 0, 0};
        _tag_AP_ROFIILE& p = device.Profile;
        CopyText(p.SSID, "Office");
        const uint8_t channels[] = {1, 6, 11};
        std::copy(std::begin(channels), std::end(channels), p.ChannelList);
        p.StdChannel = 6;
        p.ExtChannel = 2;
        p.WlMode = 9;
        p.Security = 1;
        p.Auth = 0;
        p.WEPKeyLen = 1;
        p.WEPKeyIndex = 3;
        p.WPAMode = 1;
        p.WPACipher = 0;
        p.WPSPin = 12345670;
        // Built by the device-side code and parsed by the host from byte 18, past the header, with
        // no deciphering step.
        const Datagram reply = BuildConfigReply(kDeviceMac, device);

        Current cur;
        LogCapture log;
        ParseConfigReply(reply.data() + 18, reply.size() - 18, cur.Target());
        QCOMPARE(cur.mode, int32_t(DEVICE_WBRIDGE));
        QCOMPARE(cur.ip.DHCP, 0);
        QCOMPARE(cur.ip.IP, 0xC0A80102u);
        QCOMPARE(cur.ip.Mask, 0xFFFFFF00u);
        QCOMPARE(cur.ip.Gateway, 0xC0A801FEu);
        QCOMPARE(QByteArray(cur.profile.SSID), QByteArray("Office"));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(cur.profile.ChannelList)), Hex("01 06 0B"));
        QCOMPARE(int(cur.profile.StdChannel), 6);
        QCOMPARE(int(cur.profile.ExtChannel), 2);
        QCOMPARE(cur.profile.Security, 1);
        QCOMPARE(cur.profile.Auth, 0);
        QCOMPARE(cur.profile.WEPKeyLen, 1);
        QCOMPARE(cur.profile.WEPKeyIndex, 1); // reported but never stored
        QCOMPARE(cur.profile.WlMode, 0);      // not a configuration item for the host
        QCOMPARE(cur.profile.WPAMode, 1);
        QCOMPARE(cur.profile.WPACipher, 0);
        QCOMPARE(cur.profile.WPSPin, 12345670);
        // Lines come in item order; addresses print as eight hex digits, 12345670 prints as
        // 0x00BC6146, and an item the reader does not name, 0x54 here, prints as TLV= with its
        // type.
        const QStringList expected{"  DEVICE_MODE=0x02",
                                   "  IP_MODE=0",
                                   "  LAN_IP=C0A80102",
                                   "  LAN_NETMASK=FFFFFF00",
                                   "  LAN_GATEWAY=C0A801FE",
                                   "  WL_SSID=Office",
                                   "  WL_CH_LIST=(3)  1 6 11",
                                   "  WL_STD_CH=6",
                                   "  WL_EXT_CH=2",
                                   "  TLV=0x54",
                                   "  WL_SECURITY_MODE=1",
                                   "  WL_AUTH_MODE=0",
                                   "  WL_WEPKEY_LEN=1",
                                   "  WL_WEPKEY_INDEX=3",
                                   "  WL_WPA_MODE=1",
                                   "  WL_WPA_CIPHER=0",
                                   "  WL_WPS_PIN=0x00BC6146"};
        QCOMPARE(log.Lines(), expected);
    }

    // Items before an overrun keep their effect; short or odd items are not stored.
    void configReplyEdges() {
        Current cur;
        cur.ip.IP = 0x01020304;
        LogCapture log;
        // Items: mode 1, IP mode 5, a LAN IP of only 2 bytes, a 6C item of 3 bytes, then 33
        // claiming 5 bytes with 1 left.
        ParseConfig(Hex("00 01 01  30 01 05  31 02 C0 A8  6C 03 01 02 03  33 05 0A"), cur);
        QCOMPARE(cur.mode, 1);
        QCOMPARE(cur.ip.DHCP, 1); // any non-zero byte means DHCP
        // The 2-byte address item is logged by type and not stored, so the old IP stays.
        QCOMPARE(cur.ip.IP, 0x01020304u);
        // The 3-byte 6C item is logged by type only and leaves the PIN at 0.
        QCOMPARE(cur.profile.WPSPin, 0);
        QCOMPARE(log.Lines(), (QStringList{"  DEVICE_MODE=0x01", "  IP_MODE=5", "  TLV=0x31", "  TLV=0x6C",
                                           "  not enough bytes in buffer"}));
    }

    void longTextsAreCut() {
        Current cur;
        // A 40-byte SSID (type 50, length 0x28) and a 255-byte channel list (type 51, length
        // 0xFF).
        ParseConfig(Hex("50 28") + QByteArray(40, 'x') + Hex("51 FF") + QByteArray(255, 7), cur);
        // The SSID is cut to 32 characters.
        QCOMPARE(QByteArray(cur.profile.SSID), QByteArray(32, 'x'));
        QCOMPARE(int(cur.profile.ChannelList[254]), 7);
        // All 255 channel bytes are kept and the byte after them is zero.
        QCOMPARE(int(cur.profile.ChannelList[255]), 0);

        DeviceRecord record;
        const QByteArray name = Hex("01 40") + QByteArray(64, 'N');
        QCOMPARE(ParseDiscoverReply(U8(name), std::size_t(name.size()), record), 1);
        // A 64-byte name keeps 33 characters.
        QCOMPARE(QByteArray(record.Name), QByteArray(33, 'N'));

        char pin[12];
        // Filled with '#' so the comparison shows that a terminator was written.
        std::memset(pin, '#', sizeof pin);
        const QByteArray station = Hex("6C 10") + "1234567890123456";
        ParseStationConfigReply(U8(station), std::size_t(station.size()), pin);
        // Sixteen digits are cut to 11, leaving room for the terminator in the 12-byte buffer.
        QCOMPARE(QByteArray(pin), QByteArray("12345678901"));
    }

    void discoverReply() {
        LogCapture log;
        DeviceRecord record;
        const QByteArray named = Hex("01 06") + "AP-300";
        QCOMPARE(ParseDiscoverReply(U8(named), std::size_t(named.size()), record), 1);
        QCOMPARE(QByteArray(record.Name), QByteArray("AP-300"));
        QCOMPARE(log.Lines(), QStringList{"  DevName=AP-300"});

        DeviceRecord none;
        // No payload means no item: the result is 0 and the record is untouched.
        QCOMPARE(ParseDiscoverReply(nullptr, 0, none), 0);
        const QByteArray unnamed = Hex("77 00");
        QCOMPARE(ParseDiscoverReply(U8(unnamed), 2, none), 1); // a whole item of any type counts
        QCOMPARE(QByteArray(none.Name), QByteArray());
    }

    void loginAndResultReplies() {
        LogCapture log;
        const QByteArray login = Hex("91 01 01 92 02 17 70");
        // Result 1, then port bytes 17 70, big-endian 6000.
        const LoginReply reply = ParseLoginReply(U8(login), std::size_t(login.size()));
        QCOMPARE(reply.Result, 1);
        QCOMPARE(reply.Port.value_or(0), uint16_t(6000));
        QCOMPARE(log.Lines(), (QStringList{"  Result=1", "  Port=6000"}));

        const QByteArray refused = Hex("91 01 00");
        QCOMPARE(ParseLoginReply(U8(refused), 3).Result, 0);
        // A reply without a port item leaves Port empty.
        QVERIFY(!ParseLoginReply(U8(refused), 3).Port);
        const QByteArray noResult = Hex("50 01 41");
        // With no result item the result is 0.
        QCOMPARE(ParseResultReply(U8(noResult), 3), 0);
        const QByteArray done = Hex("91 01 07");
        QCOMPARE(ParseResultReply(U8(done), 3), 7);
    }

    void events() {
        LogCapture log;
        // Items: WPS status 3, a zero-length timeout, an unknown 77, WPS status 258, and a WPS
        // status only 2 bytes long.
        const QByteArray payload = Hex("96 04 00 00 00 03  95 00  77 01 00  96 04 00 00 01 02  96 02 00 01");
        const EventItems events = ParseEvent(U8(payload), std::size_t(payload.size()));
        // A zero-length timeout item still sets the flag.
        QVERIFY(events.ConnectTimeout);
        // Each 4-byte status is kept in order; the 2-byte one is logged by type and dropped.
        QCOMPARE(events.WpsStatus, (std::vector<int32_t>{3, 258}));
        QCOMPARE(log.Lines(), (QStringList{"  TLVTYPE_OTHER_WPS_STATUS 3", "  TLVTYPE_OTHER_CONNECTTIMEOUT",
                                           "  TLV=0x77", "  TLVTYPE_OTHER_WPS_STATUS 258", "  TLV=0x96"}));
    }

    void surveyRecords() {
        // Record layout, 49 bytes: a mark byte, 32 SSID bytes, 6 BSSID bytes, three ASCII signal
        // digits, three ASCII channel digits, then the encryption, auth, extra and WPS bytes.
        QByteArray first = Hex("01") + QByteArray("Cafe").leftJustified(32, '\0') + Hex("00 11 22 33 44 55") +
                           "075" + "011" + Hex("03 04 09 01");
        QByteArray second =
            Hex("00") + QByteArray(32, 'Z') + Hex("AA BB CC DD EE FF") + " 5x" + "6  " + Hex("00 01 00 00");
        QCOMPARE(first.size(), 49);
        QCOMPARE(second.size(), 49);
        // Two trailing bytes, too few for a third record, are ignored.
        const QByteArray payload = first + second + Hex("01 02");
        QCOMPARE(payload.size(), 100);
        const std::vector<SurveyRecord> records = ParseSurveyReply(U8(payload), 100);
        QCOMPARE(records.size(), std::size_t(2));
        const SurveyRecord& a = records[0];
        QVERIFY(a.Marked);
        QCOMPARE(QByteArray(a.SSID), QByteArray("Cafe"));
        QCOMPARE(a.BSSID[5], uint8_t(0x55));
        QCOMPARE(a.Signal, 75);
        QCOMPARE(a.Channel, 11);
        QCOMPARE(int(a.Encryption), 3);
        QCOMPARE(int(a.Auth), 4);
        QCOMPARE(int(a.Extra), 9);
        QVERIFY(a.WPS);
        const SurveyRecord& b = records[1];
        QVERIFY(!b.Marked);
        QCOMPARE(QByteArray(b.SSID), QByteArray(32, 'Z')); // no zero byte: all 32
        QCOMPARE(b.Signal, 5);                             // digits up to the first non-digit
        QCOMPARE(b.Channel, 6);
        QVERIFY(!b.WPS);
        // 48 bytes hold no whole record.
        QCOMPARE(ParseSurveyReply(U8(payload), 48).size(), std::size_t(0));
    }

    void stationConfigReply() {
        LogCapture log;
        char pin[12] = {};
        // An unrelated 50 item is logged by type before the PIN item.
        const QByteArray payload = Hex("50 01 41  6C 08") + "12345670";
        ParseStationConfigReply(U8(payload), std::size_t(payload.size()), pin);
        QCOMPARE(QByteArray(pin), QByteArray("12345670"));
        QCOMPARE(log.Lines(), (QStringList{"  TLV=0x50", "  AP Client PIN Code = 12345670"}));
    }
};

QTEST_GUILESS_MAIN(TestReceive)
#include "test_receive.moc"
