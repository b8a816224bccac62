// The device's side: requests built by the host, sealed, then read back by a device.
#include "support/WireTestUtil.h"

#include "protocol/wire/Device.h"
#include "protocol/wire/Replies.h"
#include "protocol/wire/Requests.h"

#include <QTest>

// Lets the data-driven tests below carry RequestKind and Datagram values in QTest columns.
Q_DECLARE_METATYPE(RequestKind)
Q_DECLARE_METATYPE(Datagram)

namespace {
// What travels: the host's request enciphered with the host's password.
Datagram Sent(Datagram request, std::string_view password = "admin") {
    // The request is a by-value parameter, so sealing changes this copy and leaves the caller's
    // built datagram as it was.
    SealDatagram(request, password);
    return request;
}

// Device-side settings that ApplySettingItems writes into; starting from defaults lets each test
// see which fields a request changed.
struct DeviceState {
    int32_t mode = DEVICE_AP;
    IPSetting ip;
    _tag_AP_ROFIILE profile;
};

// ReadRequest checks structure only, so a wrong password still yields a view; qFatal stops the
// whole run rather than let a test go on without one.
DatagramView Read(Datagram& d, std::string_view password = "admin") {
    auto view = ReadRequest(d.data(), d.size(), password);
    if (!view)
        qFatal("request did not pass the device's checks");
    return *view;
}
} // namespace

class TestDevice : public QObject {
    Q_OBJECT
private slots:
    void kinds_data() {
        QTest::addColumn<Datagram>("request");
        QTest::addColumn<RequestKind>("kind");
        // A profile with a non-empty SSID, shared by the wireless and station rows.
        _tag_AP_ROFIILE p;
        CopyText(p.SSID, "x");
        QTest::newRow("discover") << BuildDiscover(kHostMac) << RequestKind::Discover;
        QTest::newRow("login") << BuildLogin(kHostMac, kDeviceMac) << RequestKind::Login;
        QTest::newRow("logout") << BuildLogout(kHostMac) << RequestKind::Logout;
        QTest::newRow("get config") << BuildGetConfig(kHostMac) << RequestKind::GetConfig;
        QTest::newRow("get mode") << BuildGetMode(kHostMac) << RequestKind::GetMode;
        QTest::newRow("set mode") << BuildSetMode(kHostMac, 2) << RequestKind::SetMode;
        QTest::newRow("ip") << BuildIPSetting(kHostMac, IPSetting{}) << RequestKind::IPSetting;
        QTest::newRow("wl") << BuildWlSetting(kHostMac, p) << RequestKind::WlSetting;
        QTest::newRow("station") << BuildWlStationSetting(kHostMac, p) << RequestKind::StationSetConfig;
        QTest::newRow("pbc") << BuildWPSPBC(kHostMac) << RequestKind::WPSPBC;
        QTest::newRow("pin") << BuildWPSPIN(kHostMac, 1) << RequestKind::WPSPIN;
        // The station PIN request is classed as WPSPIN too, the same kind as the numeric PIN
        // request.
        QTest::newRow("station pin") << BuildStationWPSPIN(kHostMac, "x") << RequestKind::WPSPIN;
        QTest::newRow("survey") << BuildSiteSurvey(kHostMac) << RequestKind::SiteSurvey;
        QTest::newRow("station get") << BuildStationGetConfig(kHostMac) << RequestKind::StationGetConfig;
        // A SET_CONFIG with no items is not classed as any setting, and command 5 matches no kind
        // at all.
        QTest::newRow("empty set config")
            << PacketWriter(CMD_SET_CONFIG, kHostMac).Finish() << RequestKind::Unknown;
        QTest::newRow("command 5") << PacketWriter(5, kHostMac).Finish() << RequestKind::Unknown;
    }
    void kinds() {
        QFETCH(Datagram, request);
        QFETCH(RequestKind, kind);
        // Sealed with the default password and read back with the same one, so only the
        // classification is under test.
        Datagram sent = Sent(request);
        QCOMPARE(KindOf(Read(sent)), kind);
    }

    void structuralChecksOnly() {
        Datagram request = Sent(BuildGetConfig(kHostMac));
        RecvCheck why = RecvCheck::Ok;
        // One byte short of what the header's length promises.
        Datagram shortened(request.begin(), request.end() - 1);
        QVERIFY(!ReadRequest(shortened.data(), shortened.size(), "admin", &why));
        QCOMPARE(why, RecvCheck::FailTotalLength);
        // Byte 8 is the version byte, outside the enciphered payload, so changing it after sealing
        // still reaches the version check.
        request[8] = 1;
        QVERIFY(!ReadRequest(request.data(), request.size(), "admin", &why));
        QCOMPARE(why, RecvCheck::FailVersion);
        // A device has no notion of its own requests or of a peer: any sender passes.
        Datagram own = Sent(BuildGetConfig(kDeviceMac));
        QVERIFY(ReadRequest(own.data(), own.size(), "admin", &why));
        QCOMPARE(why, RecvCheck::Ok);
    }

    void login_data() {
        QTest::addColumn<QByteArray>("hostPassword");
        QTest::addColumn<QByteArray>("devicePassword");
        QTest::addColumn<bool>("selectsThisDevice");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right password") << QByteArray("admin") << QByteArray("admin") << true << true;
        QTest::newRow("wrong password") << QByteArray("admim") << QByteArray("admin") << true << false;
        // With no password on either side, both use the built-in key and agree.
        QTest::newRow("both empty: built-in key") << QByteArray() << QByteArray() << true << true;
        QTest::newRow("empty against a password") << QByteArray() << QByteArray("admin") << true << false;
        // Right password, but the login selects a different device MAC.
        QTest::newRow("another device's login")
            << QByteArray("admin") << QByteArray("admin") << false << false;
    }
    void login() {
        QFETCH(QByteArray, hostPassword);
        QFETCH(QByteArray, devicePassword);
        QFETCH(bool, selectsThisDevice);
        QFETCH(bool, accepted);
        // Differs from kDeviceMac only in its last three bytes.
        const MacAddress selected = selectsThisDevice ? kDeviceMac : MacAddress{0, 0x0C, 0x43, 0, 0, 9};
        Datagram sent = Sent(BuildLogin(kHostMac, selected), hostPassword.toStdString());
        // Read passes even for a wrong password because it checks structure only, so the refusal
        // is LoginAccepted's verdict against kDeviceMac.
        QCOMPARE(LoginAccepted(Read(sent, devicePassword.toStdString()), kDeviceMac), accepted);
    }

    void staticIPReachesTheDevice() {
        IPSetting ip;
        // DHCP 0 asks for a static address, so the IP, mask and gateway are sent and applied.
        ip.DHCP = 0;
        ip.IP = 0x0A000002;
        ip.Mask = 0xFF000000;
        ip.Gateway = 0x0A0000FE;
        Datagram sent = Sent(BuildIPSetting(kHostMac, ip));
        DeviceState device;
        QVERIFY(ApplySettingItems(Read(sent), device.mode, device.ip, device.profile));
        QCOMPARE(device.ip.DHCP, 0);
        QCOMPARE(device.ip.IP, ip.IP);
        QCOMPARE(device.ip.Mask, ip.Mask);
        QCOMPARE(device.ip.Gateway, ip.Gateway);

        // A default IPSetting is applied as DHCP 1.
        Datagram dhcp = Sent(BuildIPSetting(kHostMac, IPSetting{}));
        QVERIFY(ApplySettingItems(Read(dhcp), device.mode, device.ip, device.profile));
        QCOMPARE(device.ip.DHCP, 1);
        QCOMPARE(device.ip.IP, ip.IP); // a DHCP request carries no address
    }

    void wirelessProfileReachesTheDevice() {
        _tag_AP_ROFIILE p;
        CopyText(p.SSID, "Lab");
        p.StdChannel = 11;
        p.ExtChannel = 2;
        // WlMode does reach the device, unlike the host's config reply reader, which leaves WlMode
        // unset.
        p.WlMode = 7;
        p.Security = SECURITY_WEP;
        p.Auth = 1;
        CopyText(p.WEPKey, "0123456789abc");
        Datagram sent = Sent(BuildWlSetting(kHostMac, p));
        DeviceState device;
        // Preset to 4 so the expected 0 shows that the index item was applied, not left at a
        // default.
        device.profile.WEPKeyIndex = 4;
        QVERIFY(ApplySettingItems(Read(sent), device.mode, device.ip, device.profile));
        QCOMPARE(QByteArray(device.profile.SSID), QByteArray("Lab"));
        QCOMPARE(int(device.profile.StdChannel), 11);
        QCOMPARE(int(device.profile.ExtChannel), 2);
        QCOMPARE(device.profile.WlMode, 7);
        QCOMPARE(device.profile.Security, int(SECURITY_WEP));
        QCOMPARE(device.profile.Auth, 1);
        QCOMPARE(QByteArray(device.profile.WEPKey), QByteArray("0123456789abc"));
        QCOMPARE(device.profile.WEPKeyIndex, 0); // the host always sends index 0

        p.Security = SECURITY_WPAPSK;
        p.WPAMode = 0;
        p.WPACipher = 1;
        CopyText(p.PassPhrase, "correct horse");
        // The station builder gets the same profile with StdChannel 11, yet the fresh bridge keeps
        // channel 0, so this request carries the security items but no channel.
        Datagram station = Sent(BuildWlStationSetting(kHostMac, p));
        DeviceState bridge;
        QVERIFY(ApplySettingItems(Read(station), bridge.mode, bridge.ip, bridge.profile));
        QCOMPARE(QByteArray(bridge.profile.PassPhrase), QByteArray("correct horse"));
        QCOMPARE(bridge.profile.WPAMode, 0);
        QCOMPARE(bridge.profile.WPACipher, 1);
        QCOMPARE(int(bridge.profile.StdChannel), 0);
    }

    void setModeAndTruncation() {
        Datagram sent = Sent(BuildSetMode(kHostMac, DEVICE_WBRIDGE));
        DeviceState device;
        QVERIFY(ApplySettingItems(Read(sent), device.mode, device.ip, device.profile));
        QCOMPARE(device.mode, int32_t(DEVICE_WBRIDGE));

        // A mode item (3 bytes) and a 3-character SSID item (5 bytes) make an 8-byte payload.
        PacketWriter w(CMD_SET_CONFIG, kHostMac);
        w.AddByte(DEVICE_MODE, 1);
        w.AddText(WL_SSID, "cut");
        Datagram cut = w.Finish();
        // Dropping the last byte leaves 7; writing 7 into the low length byte at 17 keeps the
        // total-length check passing, so only the SSID item is short.
        cut.pop_back();
        cut[17] = uint8_t(cut.size() - 18);
        cut = Sent(cut);
        const DatagramView view = Read(cut);
        // The test expects the mode to move from DEVICE_WBRIDGE to DEVICE_AP, so the whole mode
        // item ahead of the cut is applied although the call reports failure; the short SSID is
        // not stored.
        QVERIFY(!ApplySettingItems(view, device.mode, device.ip, device.profile));
        QCOMPARE(device.mode, int32_t(DEVICE_AP));
        QCOMPARE(QByteArray(device.profile.SSID), QByteArray());
    }

    void pinText() {
        Datagram ap = Sent(BuildWPSPIN(kHostMac, 1234));
        // A numeric PIN is written as eight digits with leading zeros, so 1234 becomes 00001234;
        // station PIN text goes through unchanged.
        QCOMPARE(PinTextOf(Read(ap)), std::string_view("00001234"));
        Datagram bridge = Sent(BuildStationWPSPIN(kHostMac, "Neighbour"));
        QCOMPARE(PinTextOf(Read(bridge)), std::string_view("Neighbour"));
    }

    void surveyRoundTrip() {
        SurveyRecord r;
        r.Marked = true;
        // 32 characters fill the SSID field with no terminator, the longest case.
        CopyText(r.SSID, std::string(32, 'W'));
        r.BSSID[0] = 0xAA;
        r.Signal = 100;
        r.Channel = 165;
        r.Encryption = 4;
        r.Auth = 7;
        r.Extra = 1;
        r.WPS = true;
        uint8_t raw[SURVEY_RECORD_SIZE];
        WriteSurveyRecord(r, raw);
        // Offset 39 is one mark byte plus the 32-byte SSID plus 6 BSSID bytes; signal and channel
        // follow as three ASCII digits each, 100 then 165.
        QCOMPARE(QByteArray(reinterpret_cast<char*>(raw + 39), 6), QByteArray("100165"));
        const SurveyRecord back = ReadSurveyRecord(raw);
        QCOMPARE(QByteArray(back.SSID), QByteArray(r.SSID));
        QCOMPARE(back.BSSID[0], uint8_t(0xAA));
        QCOMPARE(back.Signal, 100);
        QCOMPARE(back.Channel, 165);
        QCOMPARE(int(back.Encryption), 4);
        QCOMPARE(int(back.Auth), 7);
        QCOMPARE(int(back.Extra), 1);
        QVERIFY(back.Marked && back.WPS);
    }

    // A survey reply carries as many whole records as one datagram holds, and no more.
    void surveyReplyFillsOneDatagram() {
        std::vector<SurveyRecord> many(2000);
        // Channels cycle through 0 to 13, so the last parsed record shows which record index ended
        // the reply.
        for (std::size_t n = 0; n < many.size(); ++n)
            many[n].Channel = int(n % 14);
        const Datagram reply = BuildSurveyReply(kDeviceMac, many);
        // Only whole records that fit after the header; any remainder of the datagram stays
        // unused.
        const std::size_t fit = (MAX_DATAGRAM_SIZE - HEADER_SIZE) / SURVEY_RECORD_SIZE;
        QCOMPARE(reply.size(), HEADER_SIZE + fit * SURVEY_RECORD_SIZE);
        // Bytes 16 and 17 hold the payload length, big-endian.
        QCOMPARE(std::size_t(ReadBe16(reply.data() + 16)), fit * SURVEY_RECORD_SIZE);
        const auto back = ParseSurveyReply(reply.data() + 18, reply.size() - 18);
        QCOMPARE(back.size(), fit);
        // The last record kept is index fit-1, so the reply holds the first records given, in
        // order.
        QCOMPARE(back.back().Channel, int((fit - 1) % 14));
    }

    void replies() {
        // Port 6000 is 0x1770, written big-endian after type 92 and length 2; the payload is 3 + 4
        // = 7 bytes.
        QCOMPARE(Bytes(BuildLoginReply(kDeviceMac, 1, 6000)),
                 HeaderHex(1, kDeviceMac, 7) + Hex("91 01 01 92 02 17 70"));
        // No port: only the 3-byte result item.
        QCOMPARE(Bytes(BuildLoginReply(kDeviceMac, 0, std::nullopt)),
                 HeaderHex(1, kDeviceMac, 3) + Hex("91 01 00"));
        QCOMPARE(Bytes(BuildModeReply(kDeviceMac, 2)), HeaderHex(3, kDeviceMac, 3) + Hex("00 01 02"));
        // The WPS status is four bytes big-endian: 258 is 00 00 01 02.
        QCOMPARE(Bytes(BuildWPSStatusEvent(kDeviceMac, 258)),
                 HeaderHex(6, kDeviceMac, 6) + Hex("96 04 00 00 01 02"));
        QCOMPARE(Bytes(BuildConnectTimeoutEvent(kDeviceMac)), HeaderHex(6, kDeviceMac, 3) + Hex("95 01 00"));
        // The PIN travels as ASCII text under type 6C with length 8, so the payload is 10 bytes.
        QCOMPARE(Bytes(BuildStationConfigReply(kDeviceMac, "12345670")),
                 HeaderHex(8, kDeviceMac, 10) + Hex("6C 08") + "12345670");
        // The header carries command byte 9 for a CMD_STATION_SET_CONFIG result.
        QCOMPARE(Bytes(BuildResultReply(CMD_STATION_SET_CONFIG, kDeviceMac, 1)),
                 HeaderHex(9, kDeviceMac, 3) + Hex("91 01 01"));
    }
};

QTEST_GUILESS_MAIN(TestDevice)
#include "test_device.moc"
