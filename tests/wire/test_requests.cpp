// Every host request against its bytes on the wire.
#include "support/WireTestUtil.h"

#include "protocol/wire/Requests.h"

#include <QTest>

namespace {
// Builds a profile in which only the SSID, standard channel and security code vary. The rows below
// expect the fixed fields to show up as follows: WlMode 9 as item 54, the key "abcde" as item 63
// of length 5, and the passphrase "secret12" as item 6A of length 8.
_tag_AP_ROFIILE Profile(const char* ssid, uint8_t channel, int32_t security) {
    _tag_AP_ROFIILE p;
    CopyText(p.SSID, ssid);
    p.StdChannel = channel;
    p.ExtChannel = 1;
    p.WlMode = 9;
    p.Security = security;
    p.Auth = 1;
    CopyText(p.WEPKey, "abcde");
    p.WPAMode = 1;
    p.WPACipher = 1;
    CopyText(p.PassPhrase, "secret12");
    return p;
}

// Each address is sent as a 4-byte big-endian item, so 0xC0A80101 must appear on the wire as C0 A8
// 01 01.
IPSetting StaticIP() {
    IPSetting ip;
    ip.DHCP = 0;
    ip.IP = 0xC0A80101;      // 192.168.1.1
    ip.Mask = 0xFFFFFF00;    // 255.255.255.0
    ip.Gateway = 0xC0A801FE; // 192.168.1.254
    return ip;
}
} // namespace

class TestRequests : public QObject {
    Q_OBJECT
private slots:
    // Discover has no payload, so the datagram is only the 18-byte header. Its last two bytes are
    // the big-endian payload length, here 00 00.
    void discoverIsExactlyTheHeader() {
        const Datagram d = BuildDiscover(kHostMac);
        QCOMPARE(Bytes(d), Hex("53 57 50 31 32 33 34 35 02 00 1A 2B 3C 4D 5E 00 00 00"));
    }

    // Each row gives the bytes the builder produced, the command code the header must carry, and
    // the payload alone. payloads() rebuilds the header from the command code and the payload
    // size, so the rows spell out only the payloads.
    void payloads_data() {
        QTest::addColumn<QByteArray>("built");
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("payload");

        // With the 10 bytes before it, this 91-character text makes the 101-byte login payload
        // that loginAndGetConfigSizes checks.
        const QByteArray greeting = "Setup client greeting: this host runs the configuration wizard and asks "
                                    "the unit to answer.";
        QTest::newRow("login") << Bytes(BuildLogin(kHostMac, kDeviceMac)) << 1
                               << Hex("02 06 00 0C 43 11 22 33 90 5B") + greeting;
        QTest::newRow("logout") << Bytes(BuildLogout(kHostMac)) << 2 << QByteArray();
        // Get config and get mode share command 3 and differ only in the first payload byte.
        QTest::newRow("get config") << Bytes(BuildGetConfig(kHostMac)) << 3 << Hex("93 01 00");
        QTest::newRow("get mode") << Bytes(BuildGetMode(kHostMac)) << 3 << Hex("00 01 00");
        QTest::newRow("set mode") << Bytes(BuildSetMode(kHostMac, 2)) << 4 << Hex("00 01 02");
        // Only the low byte of the mode is sent, so 0x101 goes out as 01.
        QTest::newRow("set mode low byte") << Bytes(BuildSetMode(kHostMac, 0x101)) << 4 << Hex("00 01 01");

        IPSetting dhcp;
        dhcp.DHCP = 1;
        // With DHCP on, only the item 30 with value 01 goes out, so this address must not reach
        // the wire.
        dhcp.IP = 0x0A000001; // ignored with DHCP
        QTest::newRow("ip dhcp") << Bytes(BuildIPSetting(kHostMac, dhcp)) << 4 << Hex("30 01 01");
        QTest::newRow("ip static")
            << Bytes(BuildIPSetting(kHostMac, StaticIP())) << 4
            << Hex("30 01 00  31 04 C0 A8 01 01  32 04 FF FF FF 00  33 04 C0 A8 01 FE");

        // The SSID item is tag 50, a length of 7 for "HomeNet", then the text with no terminator.
        const QByteArray ssid = Hex("50 07") + "HomeNet";
        // Channel 0 leaves out the extension-channel item 52. Security 0 adds nothing after the
        // security item 60.
        QTest::newRow("wl none, channel 0: no ext channel")
            << Bytes(BuildWlSetting(kHostMac, Profile("HomeNet", 0, 0))) << 4
            << ssid + Hex("53 01 00  54 01 09  60 01 00");
        // A non-zero channel inserts item 52 right after channel item 53. WEP then adds items 61,
        // 63 (the 5-byte key) and 67.
        QTest::newRow("wl wep, channel 6: ext channel after std channel")
            << Bytes(BuildWlSetting(kHostMac, Profile("HomeNet", 6, 1))) << 4
            << ssid + Hex("53 01 06  52 01 01  54 01 09  60 01 01  61 01 01  63 05") + "abcde" +
                   Hex("67 01 00");
        // WPA-PSK adds items 68 and 69 and then the passphrase as item 6A with length 08.
        QTest::newRow("wl wpa-psk") << Bytes(BuildWlSetting(kHostMac, Profile("HomeNet", 0, 2))) << 4
                                    << ssid + Hex("53 01 00  54 01 09  60 01 02  68 01 01  69 01 01  6A 08") +
                                           "secret12";
        // Security 3 adds no key items of any kind.
        QTest::newRow("wl wpa: nothing more") << Bytes(BuildWlSetting(kHostMac, Profile("HomeNet", 0, 3)))
                                              << 4 << ssid + Hex("53 01 00  54 01 09  60 01 03");
        // The station request uses command 9. Even with channel 6 it carries neither item 53 nor
        // item 52; item 59 comes first in their place.
        QTest::newRow("station: no channel items")
            << Bytes(BuildWlStationSetting(kHostMac, Profile("HomeNet", 6, 2))) << 9
            << ssid + Hex("59 01 01  54 01 09  60 01 02  68 01 01  69 01 01  6A 08") + "secret12";
        QTest::newRow("station wep") << Bytes(BuildWlStationSetting(kHostMac, Profile("HomeNet", 0, 1))) << 9
                                     << ssid + Hex("59 01 01  54 01 09  60 01 01  61 01 01  63 05") +
                                            "abcde" + Hex("67 01 00");

        // A 32-character SSID fills its field, and its length byte is 0x20.
        const QByteArray longSsid(32, 'S');
        QTest::newRow("ssid of 32") << Bytes(BuildWlSetting(kHostMac, Profile(longSsid.constData(), 0, 0)))
                                    << 4 << Hex("50 20") + longSsid + Hex("53 01 00  54 01 09  60 01 00");

        QTest::newRow("wps pbc") << Bytes(BuildWPSPBC(kHostMac)) << 4 << Hex("6B 00");
        // The PIN goes out as eight decimal digits with leading zeros, so 1234 becomes "00001234"
        // with length 08.
        QTest::newRow("wps pin 1234") << Bytes(BuildWPSPIN(kHostMac, 1234)) << 4 << Hex("6C 08") + "00001234";
        QTest::newRow("wps pin 8 digits")
            << Bytes(BuildWPSPIN(kHostMac, 87654321)) << 4 << Hex("6C 08") + "87654321";
        // The station PIN is sent as the given text, with its own length: 6 for "CafeAP".
        QTest::newRow("station wps pin")
            << Bytes(BuildStationWPSPIN(kHostMac, "CafeAP")) << 4 << Hex("6C 06") + "CafeAP";
        // Site survey and station get config carry an empty payload, so their length field is 00
        // 00.
        QTest::newRow("site survey") << Bytes(BuildSiteSurvey(kHostMac)) << 7 << QByteArray();
        QTest::newRow("station get config") << Bytes(BuildStationGetConfig(kHostMac)) << 8 << QByteArray();
    }

    void payloads() {
        QFETCH(QByteArray, built);
        QFETCH(int, command);
        QFETCH(QByteArray, payload);
        // The expected datagram is the 18-byte header, built for this command and payload length,
        // followed by the payload.
        QCOMPARE(built, HeaderHex(uint8_t(command), kHostMac, int(payload.size())) + payload);
    }

    void loginAndGetConfigSizes() {
        // 18 header bytes plus the 101-byte login payload traced in the login row.
        QCOMPARE(BuildLogin(kHostMac, kDeviceMac).size(), std::size_t(18 + 101));
        // 18 header bytes plus the 3-byte get-config payload.
        QCOMPARE(BuildGetConfig(kHostMac).size(), std::size_t(21));
    }

    // Keys fill their whole fields: 127 characters, no terminator on the wire, still inside one request.
    void longestKeysFit() {
        _tag_AP_ROFIILE p = Profile(QByteArray(32, 'S').constData(), 6, 2);
        // CopyText cuts the 200 characters down to what the passphrase field holds.
        CopyText(p.PassPhrase, std::string(200, 'k'));
        const Datagram d = BuildWlStationSetting(kHostMac, p);
        const QByteArray bytes = Bytes(d);
        // The length byte 7F is 127, so the item holds 127 passphrase characters.
        QVERIFY(bytes.endsWith(Hex("6A 7F") + QByteArray(127, 'k')));
        // The big-endian length at offset 16 must equal everything after the 18-byte header, so
        // the oversized keys still fit in one consistent request.
        QCOMPARE(int(ReadBe16(d.data() + 16)), int(d.size() - 18));
    }
};

// Runs the test object without a GUI application object.
QTEST_GUILESS_MAIN(TestRequests)
#include "test_requests.moc"
