// The diagnostic log: on only when its file exists, the line format, and the numbered files used while
// another running copy holds the log.
#include "core/Debug.h"
#include "platform/ExclusiveFile.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {
// A missing file reads as empty, so an empty result does not show whether the file existed.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestLog : public QObject {
    Q_OBJECT
private slots:
    void lineFormat_data();
    void lineFormat();
    void offWithoutLogFile();
    void appendsStartLine();
    void numberedFileWhileHeld();
};

void TestLog::lineFormat_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("msec");
    QTest::addColumn<qulonglong>("thread");
    QTest::addColumn<QByteArray>("line");
    // Hour 7 is padded to "07" and msec 5 to "005". The thread id is written as uppercase hex
    // after "0x".
    QTest::newRow("padded") << 7 << 5 << qulonglong(0x1A2) << QByteArray("(07:08:09:005 0x1A2) text\r\n");
    QTest::newRow("no leading zeros in the thread")
        << 23 << 999 << qulonglong(0xF) << QByteArray("(23:08:09:999 0xF) text\r\n");
}

void TestLog::lineFormat() {
    QFETCH(int, hour);
    QFETCH(int, msec);
    QFETCH(qulonglong, thread);
    QFETCH(QByteArray, line);
    // Minute 8 and second 9 are fixed, which gives ":08:09" in every expected line.
    QCOMPARE(QByteArray::fromStdString(CDebug::FormatLine(hour, 8, 9, msec, thread, "text")), line);
}

void TestLog::offWithoutLogFile() {
    CTestFolder folder;
    {
        // No apwizard.Log exists beside the program, so the log stays off and Log writes nothing.
        CDebug log(folder.ProgramPath());
        QVERIFY(!log.IsOn());
        log.Log("anything");
    }
    // Being off also means the log file is never created.
    QVERIFY(!QFile::exists(folder.Path("apwizard.Log")));
}

void TestLog::appendsStartLine() {
    CTestFolder folder;
    // Because the file exists, the log is on, and new lines are appended after the earlier
    // content.
    folder.WriteFile("apwizard.Log", "earlier\r\n");
    {
        CDebug log(folder.ProgramPath());
        QVERIFY(log.IsOn());
        log.Log("second");
    }
    const QByteArray text = ReadAll(folder.Path("apwizard.Log"));
    // Expected: the old content kept, then a blank line, the start line and the message, each
    // ending in CRLF and prefixed by time and thread.
    static const QRegularExpression kExpected(
        "^earlier\r\n\r\n\\(\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d 0x[0-9A-F]+\\) == START LOG ==\r\n"
        "\\(\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d 0x[0-9A-F]+\\) second\r\n$");
    QVERIFY2(kExpected.match(QString::fromLatin1(text)).hasMatch(), text.constData());
}

void TestLog::numberedFileWhileHeld() {
    CTestFolder folder;
    folder.WriteFile("apwizard.Log", "");
    folder.WriteFile("apwizard_000.Log", "taken"); // an existing numbered file is never reused
    // Holds apwizard.Log the way another running copy would, so CDebug cannot take it.
    CExclusiveFile other;
    QVERIFY(other.OpenExisting(folder.Path("apwizard.Log")));
    {
        CDebug log(folder.ProgramPath());
        QVERIFY(log.IsOn());
        // apwizard_000.Log already exists, so the first free numbered name is 001.
        QCOMPARE(log.LogPath(), folder.Path("apwizard_001.Log"));
        // A third copy finds both held.
        CDebug third(folder.ProgramPath());
        // Both apwizard.Log and 001 are held while the first log lives, so this copy gets 002.
        QCOMPARE(third.LogPath(), folder.Path("apwizard_002.Log"));
    }
    QVERIFY(ReadAll(folder.Path("apwizard_001.Log")).contains("== START LOG =="));
    // The log holds every datagram in plain text, keys included: only its owner may read it.
    QCOMPARE(QFile::permissions(folder.Path("apwizard_001.Log")),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QCOMPARE(ReadAll(folder.Path("apwizard_000.Log")), QByteArray("taken"));
    // The held file and the existing numbered file are left unchanged.
    QCOMPARE(ReadAll(folder.Path("apwizard.Log")), QByteArray());
}

QTEST_GUILESS_MAIN(TestLog)
#include "test_log.moc"
