// Site survey: the JSON access-point list, and the 49-byte records the host reads back.
#include "support/HostClient.h"

#include "protocol/wire/Replies.h"
#include "tools/devsim/DevSim.h"
#include "tools/devsim/SimJson.h"

#include <QTest>

namespace {
// Three access points. The first sets every field; the second has a 32-character SSID and channel
// 165; the third has an empty SSID and only a BSSID, so its other fields come from the parser's
// defaults.
const char* const kList = R"({"accessPoints": [
  {"ssid": "Cafe", "bssid": "00:11:22:33:44:55", "signal": 75, "channel": 6,
   "encryption": 3, "auth": 3, "extra": 2, "wps": true, "marked": true},
  {"ssid": "abcdefghijklmnopqrstuvwxyz012345", "bssid": "AA:BB:CC:DD:EE:FF", "signal": 5, "channel": 165},
  {"ssid": "", "bssid": "02:00:00:00:00:01"}
]})";
} // namespace

class TestSurvey : public QObject {
    Q_OBJECT
private slots:
    void recordsRoundTrip() {
        std::vector<SurveyRecord> list;
        QString error;
        // On failure the parser's error text is printed with the test message.
        QVERIFY2(ParseSurveyJson(kList, list, &error), qPrintable(error));
        QCOMPARE(list.size(), std::size_t(3));

        HostClient host;
        DevSimOptions options;
        options.Behaviour.Survey = list;
        const auto sim = StartSim(options, host);
        QCOMPARE(host.Login(kSimMac, sim->ListenPort()), 1);
        const auto reply = host.Ask(BuildSiteSurvey(kHostMac), sim->ListenPort());
        QVERIFY(reply);
        QCOMPARE(reply->Command, uint8_t(CMD_SITE_SURVEY));
        // The payload is exactly three 49-byte records: 147 bytes, with nothing before or between
        // them.
        QCOMPARE(reply->Size(), std::size_t(3 * 49));
        const std::vector<SurveyRecord> read = ParseSurveyReply(reply->Data(), reply->Size());
        QCOMPARE(read.size(), std::size_t(3));
        QCOMPARE(QByteArray(read[0].SSID), QByteArray("Cafe"));
        // MacText takes the six BSSID bytes and prints them as colon-separated hex.
        QCOMPARE(MacText({read[0].BSSID[0], read[0].BSSID[1], read[0].BSSID[2], read[0].BSSID[3],
                          read[0].BSSID[4], read[0].BSSID[5]}),
                 QStringLiteral("00:11:22:33:44:55"));
        QCOMPARE(read[0].Signal, 75);
        QCOMPARE(read[0].Channel, 6);
        QCOMPARE(int(read[0].Encryption), 3);
        QCOMPARE(int(read[0].Auth), 3);
        QCOMPARE(int(read[0].Extra), 2);
        QVERIFY(read[0].WPS && read[0].Marked);
        QCOMPARE(QByteArray(read[1].SSID), QByteArray("abcdefghijklmnopqrstuvwxyz012345"));
        QCOMPARE(read[1].Channel, 165);
        // Fields absent from the JSON read back as false.
        QVERIFY(!read[1].WPS && !read[1].Marked);
        QCOMPARE(QByteArray(read[2].SSID), QByteArray());

        // The simulator's own list format reads back the same.
        std::vector<SurveyRecord> again;
        // The list goes from JSON to records, through the wire and back, and then to JSON again;
        // the final text must match the text of the original list.
        QVERIFY(ParseSurveyJson(SurveyJson(read), again, &error));
        QCOMPARE(SurveyJson(again), SurveyJson(list));
    }

    void longListsAreCutToOneDatagram() {
        HostClient host;
        DevSimOptions options;
        // 1500 default records, more than one datagram can carry.
        options.Behaviour.Survey.resize(1500);
        const auto sim = StartSim(options, host);
        QCOMPARE(host.Login(kSimMac, sim->ListenPort()), 1);
        const auto reply = host.Ask(BuildSiteSurvey(kHostMac), sim->ListenPort());
        QVERIFY(reply);
        // (65507 - 18) / 49 = 65489 / 49 = 1336 whole records; the remaining 25 bytes cannot hold
        // another.
        QCOMPARE(ParseSurveyReply(reply->Data(), reply->Size()).size(), std::size_t((65507 - 18) / 49));
    }

    // An empty why means any non-empty error text will do.
    void badLists_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("why");
        QTest::newRow("not json") << QByteArray("{") << "";
        QTest::newRow("no list") << QByteArray(R"({"aps": []})") << "no \"accessPoints\" list";
        QTest::newRow("ssid too long")
            << QByteArray(
                   R"({"accessPoints": [{"ssid": "abcdefghijklmnopqrstuvwxyz0123456", "bssid": "00:11:22:33:44:55"}]})")
            << "access point 1: \"ssid\" must be a text of at most 32 characters";
        QTest::newRow("bad bssid") << QByteArray(R"({"accessPoints": [{"ssid": "a", "bssid": "00:11:22"}]})")
                                   << "access point 1: \"bssid\" must look like 00:11:22:33:44:55";
    }
    void badLists() {
        QFETCH(QByteArray, json);
        QFETCH(QString, why);
        // The list holds two entries beforehand, so the test can show that a failed parse leaves
        // it as it was.
        std::vector<SurveyRecord> list(2);
        QString error;
        QVERIFY(!ParseSurveyJson(json, list, &error));
        QVERIFY(!error.isEmpty());
        if (!why.isEmpty())
            QCOMPARE(error, why);
        QCOMPARE(list.size(), std::size_t(2)); // untouched
    }
};

QTEST_GUILESS_MAIN(TestSurvey)
#include "test_survey.moc"
