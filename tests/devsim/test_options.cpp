// The devsim command line.
#include "tools/devsim/Options.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Puts a program name in front, as in argv, so the argument lists below hold only switches.
ParseOutcome Parse(QStringList args, DevSimOptions& options, QString* message) {
    args.prepend(QStringLiteral("devsim"));
    return ParseDevSimOptions(args, options, message);
}
} // namespace

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    // Sets every switch at once, then checks each resulting field.
    void everySwitch() {
        QTemporaryDir dir;
        // The survey file must exist, so a one-entry JSON list is written into a temporary folder
        // first; the folder is removed when dir goes out of scope.
        const QString survey = dir.filePath("aps.json");
        QFile file(survey);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"accessPoints": [{"ssid": "Cafe", "bssid": "00:11:22:33:44:55"}]})");
        file.close();

        DevSimOptions o;
        QString message;
        const QStringList args{"--iface",
                               "veth-d1",
                               "--port",
                               "6001",
                               "--reply-port",
                               "6002",
                               "--unicast",
                               "--count",
                               "3",
                               "--name",
                               "Lab",
                               "--mac",
                               "02:00:00:00:10:01",
                               "--password",
                               "pw",
                               "--wrong-password",
                               "silent",
                               "--login-port",
                               "6003",
                               "--mode",
                               "bridge",
                               "--dhcp",
                               "--ip",
                               "10.0.0.2",
                               "--mask",
                               "255.0.0.0",
                               "--gateway",
                               "10.0.0.1",
                               "--ssid",
                               "Net",
                               "--channel",
                               "11",
                               "--channels",
                               "1,6,11",
                               "--security",
                               "2",
                               "--wep-key",
                               "abcde",
                               "--wpa-key",
                               "passphrase",
                               "--wps-pin",
                               "11112222",
                               "--station-pin",
                               "33334444",
                               "--wps-step-ms",
                               "20",
                               "--wps-script",
                               "3,1@5000",
                               "--survey",
                               survey,
                               "--drop",
                               "getconfig:2",
                               "--drop",
                               "9:1",
                               "--delay",
                               "login:1:300",
                               "--drop",
                               "WlSetting:1",
                               "--restart",
                               "stationsetconfig:2:500",
                               "--malformed",
                               "magic,tlv",
                               "--timeout-event-after",
                               "700",
                               "--state-json",
                               "/tmp/s.json"};
        QCOMPARE(Parse(args, o, &message), ParseOutcome::Run);
        QCOMPARE(o.Iface, QStringLiteral("veth-d1"));
        QCOMPARE(o.ListenPort, quint16(6001));
        QCOMPARE(o.ReplyPort, quint16(6002));
        QVERIFY(o.Unicast);
        QCOMPARE(o.Count, 3);
        QCOMPARE(o.Device.Name, std::string("Lab"));
        QCOMPARE(o.Device.MAC, (MacAddress{2, 0, 0, 0, 0x10, 1}));
        QCOMPARE(o.Device.Password, std::string("pw"));
        // --wrong-password silent turns RefuseWrongPassword off.
        QVERIFY(!o.Behaviour.RefuseWrongPassword);
        QCOMPARE(o.Behaviour.LoginPort.value_or(0), uint16_t(6003));
        const DeviceConfig& c = o.Device.Config;
        // --mode bridge maps to DEVICE_WBRIDGE.
        QCOMPARE(c.DeviceMode, int32_t(DEVICE_WBRIDGE));
        QCOMPARE(c.IP.DHCP, 1);
        QCOMPARE(c.IP.IP, 0x0A000002u);
        QCOMPARE(c.IP.Mask, 0xFF000000u);
        QCOMPARE(c.IP.Gateway, 0x0A000001u);
        QCOMPARE(QByteArray(c.Profile.SSID), QByteArray("Net"));
        QCOMPARE(int(c.Profile.StdChannel), 11);
        // --channels 1,6,11 becomes the bytes 1, 6 and 11 in ChannelList; the QByteArray built
        // from it stops at the first zero byte.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(c.Profile.ChannelList)),
                 QByteArray("\x01\x06\x0B"));
        QCOMPARE(c.Profile.Security, 2);
        QCOMPARE(QByteArray(c.Profile.WEPKey), QByteArray("abcde"));
        QCOMPARE(QByteArray(c.Profile.PassPhrase), QByteArray("passphrase"));
        // The WPS PIN is stored as a number, while the station PIN is stored as a string.
        QCOMPARE(c.Profile.WPSPin, 11112222);
        QCOMPARE(o.Device.StationPIN, std::string("33334444"));
        QCOMPARE(o.Behaviour.WpsScript.size(), std::size_t(2));
        // --wps-script 3,1@5000 gives two steps: status 3 with the --wps-step-ms delay of 20, and
        // status 1 with its own delay of 5000 ms.
        QCOMPARE(o.Behaviour.WpsScript[0].Status, 3);
        QCOMPARE(o.Behaviour.WpsScript[0].DelayMs, 20);
        QCOMPARE(o.Behaviour.WpsScript[1].Status, 1);
        QCOMPARE(o.Behaviour.WpsScript[1].DelayMs, 5000);
        QCOMPARE(o.Behaviour.Survey.size(), std::size_t(1));
        // --drop accepts a command name or a number: getconfig and 9 both land in Faults, with 9
        // under CMD_STATION_SET_CONFIG.
        QCOMPARE(o.Behaviour.Faults[CMD_GET_CONFIG].DropFirst, 2);
        QCOMPARE(o.Behaviour.Faults[CMD_STATION_SET_CONFIG].DropFirst, 1);
        QCOMPARE(o.Behaviour.Faults[CMD_LOGIN].DelayFirst, 1);
        QCOMPARE(o.Behaviour.Faults[CMD_LOGIN].DelayMs, 300);
        // WlSetting names a request kind, so it lands in KindFaults, and Faults gets no
        // CMD_SET_CONFIG entry from it.
        QCOMPARE(o.Behaviour.KindFaults[RequestKind::WlSetting].DropFirst, 1);
        QVERIFY(!o.Behaviour.Faults.contains(CMD_SET_CONFIG));
        QVERIFY(o.Behaviour.Restart);
        // stationsetconfig as a restart target matches its command only together with the
        // StationSetConfig kind, not with WPSPIN, which uses the same command.
        QVERIFY(o.Behaviour.Restart->Target.Matches(CMD_STATION_SET_CONFIG, RequestKind::StationSetConfig));
        QVERIFY(!o.Behaviour.Restart->Target.Matches(CMD_STATION_SET_CONFIG, RequestKind::WPSPIN));
        QCOMPARE(o.Behaviour.Restart->Nth, 2);
        QCOMPARE(o.Behaviour.Restart->SilentMs, 500);
        // --malformed takes a comma-separated list; magic and tlv become BadMagic and
        // TruncatedTlv, in that order.
        QCOMPARE(o.Behaviour.Malformed,
                 (std::vector<Malformation>{Malformation::BadMagic, Malformation::TruncatedTlv}));
        QCOMPARE(o.TimeoutEventAfterMs, 700);
        QCOMPARE(o.StateJsonPath, QStringLiteral("/tmp/s.json"));
    }

    // Without --wps-script the four-step default script is used, and its last step, status 34,
    // takes the --wps-step-ms delay. --unicast is given only so the parse gets past the interface
    // check.
    void defaultScriptTakesTheStepDelay() {
        DevSimOptions o;
        QString message;
        QCOMPARE(Parse({"--unicast", "--wps-step-ms", "250"}, o, &message), ParseOutcome::Run);
        QCOMPARE(o.Behaviour.WpsScript.size(), std::size_t(4));
        QCOMPARE(o.Behaviour.WpsScript.back().Status, 34);
        QCOMPARE(o.Behaviour.WpsScript.back().DelayMs, 250);
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // With neither --iface nor --unicast the parse is refused, which is why every other row
        // passes --unicast.
        QTest::newRow("broadcast without an interface")
            << QStringList{} << "broadcast replies need --iface (or use --unicast)";
        // A refused value is quoted after the switch name in the message.
        QTest::newRow("bad mac") << QStringList{"--unicast", "--mac", "00:11"}
                                 << "--mac: cannot use \"00:11\"";
        QTest::newRow("bad mode") << QStringList{"--unicast", "--mode", "router"}
                                  << "--mode: cannot use \"router\"";
        QTest::newRow("bad fault") << QStringList{"--unicast", "--drop", "nothing:1"}
                                   << "--drop: cannot use \"nothing:1\"";
        // A restart on request 0 is refused; the request count starts at 1.
        QTest::newRow("restart before the first request")
            << QStringList{"--unicast", "--restart", "setconfig:0"}
            << "--restart: cannot use \"setconfig:0\"";
        QTest::newRow("bad malformation") << QStringList{"--unicast", "--malformed", "magic,size"}
                                          << "--malformed: cannot use \"magic,size\"";
        // A 33-character SSID is refused with the whole value quoted.
        QTest::newRow("ssid too long") << QStringList{"--unicast", "--ssid", QString(33, 'x')}
                                       << QString("--ssid: cannot use \"%1\"").arg(QString(33, 'x'));
        // For a survey file that cannot be opened, the message ends with the system's error text.
        QTest::newRow("missing survey")
            << QStringList{"--unicast", "--survey", "/nonexistent/aps.json"}
            << "--survey: cannot use \"/nonexistent/aps.json\": No such file or directory";
        // A word that is neither a switch nor a switch's value is refused by name.
        QTest::newRow("stray argument") << QStringList{"--unicast", "extra"} << "unexpected argument: extra";
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        DevSimOptions o;
        QString got;
        // Parse writes the error text into its third argument.
        QCOMPARE(Parse(args, o, &got), ParseOutcome::Error);
        QCOMPARE(got, message);
    }

    void help() {
        DevSimOptions o;
        QString text;
        // --help returns Help and puts the usage text into the same message string.
        QCOMPARE(Parse({"--help"}, o, &text), ParseOutcome::Help);
        // Checks that the usage text names each of these switches.
        for (const char* name :
             {"--iface", "--unicast", "--count", "--login-port", "--wps-script", "--survey", "--drop",
              "--delay", "--restart", "--malformed", "--timeout-event-after", "--state-json"})
            QVERIFY2(text.contains(QLatin1String(name)), name);
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "test_options.moc"
