// The "[Tx]" / "[Rx]" dumps and the log hook.
#include "support/WireTestUtil.h"

#include "protocol/wire/WireLog.h"

#include <QTest>

class TestDump : public QObject {
    Q_OBJECT
private slots:
    void txDump() {
        LogCapture log;
        QByteArray bytes;
        // Byte values wrap at 256: n = 20 gives 260, stored as 0x04, the last byte shown.
        for (int n = 0; n < 21; ++n)
            bytes.append(char(n * 13));
        DumpTx(reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
        // A header line, then rows of 16 bytes, each followed by a space; the last 5 of the 21
        // bytes form a short second row.
        QCOMPARE(log.Lines(), (QStringList{"[Tx] size=21", "00 0D 1A 27 34 41 4E 5B 68 75 82 8F 9C A9 B6 C3 ",
                                           "D0 DD EA F7 04 "}));
    }

    void rxDumpExactRows() {
        LogCapture log;
        // Exactly 16 bytes fill one row with no empty trailing line.
        const QByteArray bytes(16, char(0xFF));
        DumpRx("192.168.1.20", 5433, reinterpret_cast<const uint8_t*>(bytes.constData()), 16);
        QCOMPARE(log.Lines(), (QStringList{"[Rx] 192.168.1.20:5433 size=16",
                                           "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF "}));
    }

    void longLinesAreWhole() {
        LogCapture log;
        const std::string text(3000, 'q');
        WireLog("  WL_SSID=%s", text.c_str());
        QCOMPARE(log.Lines().size(), 1);
        // The prefix is 10 characters, so 3010, on one line with nothing cut.
        QCOMPARE(log.Lines().first().size(), 3000 + 10);
    }

    void noSinkNoOutput() {
        LogCapture log;
        // Returns the sink LogCapture installed so it can be restored; nothing between the two
        // calls is collected, not even a dump.
        const WireLogSink previous = SetWireLogSink(nullptr);
        WireLog("dropped %d", 1);
        DumpTx(nullptr, 0);
        SetWireLogSink(previous);
        WireLog("kept");
        QCOMPARE(log.Lines(), QStringList{"kept"});
    }
};

QTEST_GUILESS_MAIN(TestDump)
#include "test_dump.moc"
