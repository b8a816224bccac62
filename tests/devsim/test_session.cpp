// A scripted host against the simulator on loopback: login, reading and changing the configuration,
// and what the device reports back.
#include "support/HostClient.h"

#include "protocol/wire/Replies.h"
#include "tools/devsim/DevSim.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The three values ParseConfigReply fills from one configuration reply, kept together so a test
// can compare a before and an after.
struct Current {
    int32_t mode = 0;
    IPSetting ip;
    _tag_AP_ROFIILE profile;
};

// Sends GetConfig to the given port and parses the answer. A missing reply, or one carrying
// another command, ends the whole test program through qFatal, because every caller goes on to
// compare fields of the result.
Current ReadConfig(HostClient& host, quint16 port) {
    Current cur;
    const auto reply = host.Ask(BuildGetConfig(kHostMac), port);
    if (!reply || reply->Command != CMD_GET_CONFIG)
        qFatal("no GetConfig reply");
    ParseConfigReply(reply->Data(), reply->Size(), {cur.mode, cur.ip, cur.profile});
    return cur;
}

} // namespace

class TestSession : public QObject {
    Q_OBJECT
private slots:
    // Discovery needs no login. The host's password is set to a wrong one, yet the reply still
    // comes and carries the configured device name.
    void discoverIsAnsweredInPlainByBroadcast() {
        HostClient host;
        host.Password = "not the device's";
        DevSimOptions options;
        options.Device.Name = "Lab-AP";
        const auto sim = StartSim(options, host);
        // A real broadcast on loopback, answered by a broadcast to the host port.
        host.Send(BuildDiscover(kHostMac), sim->ListenPort(), QHostAddress::Broadcast);
        const auto reply = host.Next();
        QVERIFY(reply);
        QCOMPARE(reply->Command, uint8_t(CMD_DISCOVER));
        QCOMPARE(reply->Sender, kSimMac);
        DeviceRecord record;
        QCOMPARE(ParseDiscoverReply(reply->Data(), reply->Size(), record), 1);
        QCOMPARE(QByteArray(record.Name), QByteArray("Lab-AP"));
    }

    // Each row gives a password, whether the device refuses wrong passwords, and the expected
    // outcome: 1 accepted, 0 refused by a login reply, -1 no login reply at all. "Admin" differs
    // from the device's "admin" only in case, so the comparison is case-sensitive.
    void login_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<int>("result");
        QTest::newRow("right password") << "admin" << true << 1;
        QTest::newRow("wrong password, refused") << "Admin" << true << 0;
        QTest::newRow("wrong password, silent") << "Admin" << false << -1;
    }
    void login() {
        QFETCH(QString, password);
        QFETCH(bool, refuse);
        QFETCH(int, result);
        HostClient host;
        host.Password = password.toStdString();
        DevSimOptions options;
        options.Behaviour.RefuseWrongPassword = refuse;
        options.Unicast = true;
        const auto sim = StartSim(options, host);
        host.Send(BuildLogin(kHostMac, kSimMac), sim->ListenPort());
        // No login answer is expected here: the next datagram the host gets must be a discover
        // reply.
        if (result < 0) {
            QVERIFY(host.NextIsDiscoverReply(sim->ListenPort()));
        } else {
            const auto reply = host.Next();
            QVERIFY(reply);
            QCOMPARE(reply->Command, uint8_t(CMD_LOGIN));
            QCOMPARE(ParseLoginReply(reply->Data(), reply->Size()).Result, result);
        }
        // The device counts as logged in only in the accepted row, whether the refusal was
        // answered or silent.
        QCOMPARE(sim->Device(0).State().LoggedIn, result == 1);
    }

    void requestsNeedALogin() {
        HostClient host;
        const auto sim = StartSim(DevSimOptions{}, host);
        // Neither request is answered before a login, and the mode change is not applied: the
        // device stays DEVICE_AP.
        host.Send(BuildGetConfig(kHostMac), sim->ListenPort());
        host.Send(BuildSetMode(kHostMac, DEVICE_WBRIDGE), sim->ListenPort());
        QVERIFY(host.NextIsDiscoverReply(sim->ListenPort()));
        QCOMPARE(sim->Device(0).State().Config.DeviceMode, int32_t(DEVICE_AP));
        // A login naming another device's MAC is not for this one, and is not a wrong password either.
        host.Send(BuildLogin(kHostMac, MacAddress{0, 0x0C, 0x43, 0x5A, 0, 9}), sim->ListenPort());
        QVERIFY(host.NextIsDiscoverReply(sim->ListenPort()));
        QVERIFY(!sim->Device(0).State().LoggedIn);
    }

    // The whole road of a configuration: read, change IP and wireless and mode, read back, and the
    // device's own record of what it received.
    void configurationRoundTrip() {
        // The state file goes in a temporary directory that is removed when the test ends.
        QTemporaryDir dir;
        HostClient host;
        DevSimOptions options;
        options.StateJsonPath = dir.filePath("state.json");
        const auto sim = StartSim(options, host);
        const quint16 port = sim->ListenPort();
        QCOMPARE(host.Login(kSimMac, port), 1);

        // These are the simulator's defaults: access-point mode, its preset LAN address, SSID
        // apwiz-sim, eleven channels and WPS PIN 12345670.
        Current before = ReadConfig(host, port);
        QCOMPARE(before.mode, int32_t(DEVICE_AP));
        QCOMPARE(before.ip.IP, 0xC0A801F0u);
        QCOMPARE(QByteArray(before.profile.SSID), QByteArray("apwiz-sim"));
        // QByteArray stops at the first zero byte, so the size is the number of channel entries
        // before the terminator: 11.
        QCOMPARE(QByteArray(reinterpret_cast<char*>(before.profile.ChannelList)).size(), 11);
        QCOMPARE(before.profile.WPSPin, 12345670);

        // A static address 0x0A010203 with mask 0xFFFF0000; the state file later shows the same
        // address as 10.1.2.3.
        IPSetting ip{0, 0x0A010203, 0xFFFF0000, 0x0A0100FE, 0, 0};
        QCOMPARE(ResultOf(host.Ask(BuildIPSetting(kHostMac, ip), port)), 1);
        _tag_AP_ROFIILE wl;
        CopyText(wl.SSID, "Upstairs");
        wl.WlMode = 7;
        wl.Security = SECURITY_WEP;
        wl.Auth = 1;
        CopyText(wl.WEPKey, "0123456789ABCDEF0123456789");
        QCOMPARE(ResultOf(host.Ask(BuildWlSetting(kHostMac, wl), port)), 1);

        const Current after = ReadConfig(host, port);
        QCOMPARE(after.ip.DHCP, 0);
        QCOMPARE(after.ip.IP, ip.IP);
        QCOMPARE(after.ip.Mask, ip.Mask);
        QCOMPARE(after.ip.Gateway, ip.Gateway);
        QCOMPARE(QByteArray(after.profile.SSID), QByteArray("Upstairs"));
        QCOMPARE(int(after.profile.StdChannel), 0); // the wizard always sends channel 0
        QCOMPARE(after.profile.Security, int(SECURITY_WEP));
        QCOMPARE(after.profile.Auth, 1);
        QCOMPARE(after.profile.WEPKeyLen, 1); // 26 hex digits: 128-bit

        QCOMPARE(ResultOf(host.Ask(BuildSetMode(kHostMac, DEVICE_WBRIDGE), port)), 1);
        Current mode;
        // GetMode's reply is parsed with the same routine as GetConfig; only the mode field is
        // expected to carry a value.
        const auto reply = host.Ask(BuildGetMode(kHostMac), port);
        QVERIFY(reply);
        ParseConfigReply(reply->Data(), reply->Size(), {mode.mode, mode.ip, mode.profile});
        QCOMPARE(mode.mode, int32_t(DEVICE_WBRIDGE));
        QCOMPARE(QByteArray(mode.profile.SSID), QByteArray()); // GetMode reports the mode alone

        QFile file(options.StateJsonPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first entry of the "devices" array in the state file. A missing key yields an empty
        // object, and the comparisons below then fail.
        const QJsonObject device = QJsonDocument::fromJson(file.readAll()).object()["devices"][0].toObject();
        QCOMPARE(device["mode"].toInt(), int(DEVICE_WBRIDGE));
        QCOMPARE(device["lan"]["ip"].toString(), QStringLiteral("10.1.2.3"));
        QCOMPARE(device["wireless"]["wepKey"].toString(), QStringLiteral("0123456789ABCDEF0123456789"));
        QCOMPARE(device["requests"]["IPSetting"].toInt(), 1);
        // Two GetConfig requests were sent, both by ReadConfig; the GetMode request is not counted
        // under GetConfig.
        QCOMPARE(device["requests"]["GetConfig"].toInt(), 2);
        // It holds the keys.
        QCOMPARE(file.permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    // A station profile is stored apart from the access-point profile, and StationGetConfig
    // returns the PIN configured for the station side.
    void stationProfileAndPin() {
        HostClient host;
        DevSimOptions options;
        options.Device.StationPIN = "24681357";
        const auto sim = StartSim(options, host);
        const quint16 port = sim->ListenPort();
        QCOMPARE(host.Login(kSimMac, port), 1);
        _tag_AP_ROFIILE join;
        CopyText(join.SSID, "Neighbour");
        join.Security = SECURITY_WPAPSK;
        join.WPAMode = 1;
        join.WPACipher = 1;
        CopyText(join.PassPhrase, "long enough passphrase");
        const auto set = host.Ask(BuildWlStationSetting(kHostMac, join), port);
        QVERIFY(set);
        QCOMPARE(set->Command, uint8_t(CMD_STATION_SET_CONFIG));
        QCOMPARE(ResultOf(set), 1);
        // Checked on the simulator's own state rather than through a read-back request.
        const _tag_AP_ROFIILE& station = sim->Device(0).State().Station;
        QCOMPARE(QByteArray(station.SSID), QByteArray("Neighbour"));
        QCOMPARE(QByteArray(station.PassPhrase), QByteArray("long enough passphrase"));
        QCOMPARE(station.WPAMode, 1);
        QCOMPARE(QByteArray(sim->Device(0).State().Config.Profile.SSID),
                 QByteArray("apwiz-sim")); // untouched

        const auto pin = host.Ask(BuildStationGetConfig(kHostMac), port);
        QVERIFY(pin);
        // Twelve zeroed bytes leave room for the eight-digit PIN and its terminator.
        char clientPin[12] = {};
        ParseStationConfigReply(pin->Data(), pin->Size(), clientPin);
        QCOMPARE(QByteArray(clientPin), QByteArray("24681357"));
    }

    // A login reply may name another port; the device then answers there too.
    void loginNamesAnotherPort() {
        HostClient host;
        DevSimOptions options;
        options.Behaviour.LoginPort = 0; // a free one
        const auto sim = StartSim(options, host);
        // Only this first login goes to the listen port; its reply names the second port.
        const auto reply = host.Ask(BuildLogin(kHostMac, kSimMac), sim->ListenPort());
        QVERIFY(reply);
        const LoginReply login = ParseLoginReply(reply->Data(), reply->Size());
        QCOMPARE(login.Result, 1);
        // Port is optional and is set only when the reply names a port.
        QVERIFY(login.Port);
        QVERIFY(*login.Port != sim->ListenPort());
        QCOMPARE(*login.Port, *sim->LoginPort());
        // A request sent to the named port is answered too, with the login still in force.
        const auto config = host.Ask(BuildGetConfig(kHostMac), *login.Port);
        QVERIFY(config);
        QCOMPARE(config->Command, uint8_t(CMD_GET_CONFIG));
    }

    // After a logout, configuration requests get no answer again, as before any login.
    void logoutEndsTheLogin() {
        HostClient host;
        const auto sim = StartSim(DevSimOptions{}, host);
        QCOMPARE(host.Login(kSimMac, sim->ListenPort()), 1);
        QCOMPARE(ResultOf(host.Ask(BuildLogout(kHostMac), sim->ListenPort())), 1);
        QVERIFY(!sim->Device(0).State().LoggedIn);
        host.Send(BuildGetConfig(kHostMac), sim->ListenPort());
        QVERIFY(host.NextIsDiscoverReply(sim->ListenPort()));
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
