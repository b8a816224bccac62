// The settings file under hostile values: integers at and beyond the int limits, and a file of very many
// sections, whose memory must stay in proportion to the file.
#include "core/IniFile.h"
#include "tests/support/TestFolder.h"

#include <QtTest>
#include <climits>
#include <malloc.h>

class TestIniLimits : public QObject {
    Q_OBJECT
private slots:
    void integersAtTheLimits_data();
    void integersAtTheLimits();
    void manySectionsStayProportional();
};

void TestIniLimits::integersAtTheLimits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("lowest int") << "-2147483648" << true << INT_MIN;
    QTest::newRow("highest int") << "2147483647" << true << INT_MAX;
    QTest::newRow("one above") << "2147483648" << false << 0;
    QTest::newRow("one below") << "-2147483649" << false << 0;
    QTest::newRow("hexadecimal sign bit") << "$80000000" << true << INT_MIN;
    QTest::newRow("negative hexadecimal sign bit") << "-0x80000000" << true << INT_MIN;
    QTest::newRow("negative all bits") << "-$FFFFFFFF" << true << 1;
}

// Run under UBSan (scripts/test --asan), a negation that overflows fails here.
void TestIniLimits::integersAtTheLimits() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int parsed = 0;
    QCOMPARE(CIniFile::ParseInteger(text, parsed), ok);
    if (ok)
        QCOMPARE(parsed, value);
}

void TestIniLimits::manySectionsStayProportional() {
    CTestFolder folder;
    QByteArray text;
    for (int n = 0; n < 100000; ++n)
        text += "[s" + QByteArray::number(n) + "]\nk=v\n";
    folder.WriteFile("many.ini", text);
    const std::size_t before = mallinfo2().uordblks;
    CIniFile ini(folder.Path("many.ini"));
    const std::size_t held = mallinfo2().uordblks - before;
    QCOMPARE(ini.ReadString("s99999", "K", "none"), QString("v"));
    QCOMPARE(ini.ReadSectionValues("s5"), QStringList{"k=v"});
    // One table for all keys holds about 27 bytes per byte of this file; a table per section held about 180.
    QVERIFY2(held < std::size_t(text.size()) * 64, qPrintable(QString::number(held)));
}

QTEST_GUILESS_MAIN(TestIniLimits)
#include "test_ini_limits.moc"
