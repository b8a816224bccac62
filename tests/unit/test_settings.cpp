// The settings file: Windows profile semantics, the product settings read at start, and the reset records.
#include "core/ApplyTexts.h"
#include "core/GlobalVar.h"
#include "core/IniFile.h"
#include "tests/support/TestFolder.h"

#include <QStringEncoder>
#include <QtTest>

// QtTest suite for the settings file: each slot ending in _data fills a table of named rows, and
// the slot of the same name without it runs once per row, taking the columns back with QFETCH.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void profileSemantics_data();
    void profileSemantics();
    void integers_data();
    void integers();
    void undecodableFileIsWindows1252();
    void defaultsWithoutSettingsFile();
    void productSettings();
    void nonWorking_data();
    void nonWorking();
    void resetProfileCutsLongSsid();
    void resetIp();
    void parseIntList_data();
    void parseIntList();
    void padCaption_data();
    void padCaption();
    void backslashPaths();
};

// Each row pairs the raw bytes of a settings file with a section, a key and the value ReadString
// must return for them.
void TestSettings::profileSemantics_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // profileSemantics passes this same text as the default, so a row expecting it shows the key
    // was not found at all. That differs from a key found with an empty value, which the "empty
    // value is not the default" row checks.
    const QString none = "<default>";
    QTest::newRow("plain") << QByteArray("[S]\nk=v\n") << "S"
                           << "k"
                           << "v";
    QTest::newRow("names case-insensitive") << QByteArray("[Sec]\nKey=v\n") << "sEC"
                                            << "kEY"
                                            << "v";
    // Blanks around the key and around the value are dropped, but the blank inside the value
    // stays: "  a b   " reads as "a b".
    QTest::newRow("blanks trimmed") << QByteArray("[S]\n  k  =   a b   \n") << "S"
                                    << "k"
                                    << "a b";
    // Only the outer pair of quotes is stripped, so ""x"" reads back as "x" with its own quotes.
    QTest::newRow("one pair of quotes removed") << QByteArray("[S]\nk=\"\"x\"\"\n") << "S"
                                                << "k"
                                                << "\"x\"";
    // Quotes keep the blanks that trimming would otherwise remove, which is how a padded caption
    // survives the file.
    QTest::newRow("quoted blanks kept") << QByteArray("[S]\nk=\" Options \"\n") << "S"
                                        << "k"
                                        << " Options ";
    QTest::newRow("one pair of single quotes removed") << QByteArray("[S]\nk=' Options '\n") << "S"
                                                       << "k"
                                                       << " Options ";
    // Stripping needs the same quote mark at both ends: ' opening with " closing, or a lone
    // opening quote, leaves the value exactly as written.
    QTest::newRow("mixed quotes kept") << QByteArray("[S]\nk='x\"\n") << "S"
                                       << "k"
                                       << "'x\"";
    QTest::newRow("lone quote kept") << QByteArray("[S]\nk=\"x\n") << "S"
                                     << "k"
                                     << "\"x";
    // The two keys differ only in case and so name the same entry; the lookup stops at the first,
    // giving 1 rather than 2.
    QTest::newRow("first key wins") << QByteArray("[S]\nk=1\nK=2\n") << "S"
                                    << "k"
                                    << "1";
    // [s] matches "S" without regard to case, but only the first section of that name is searched,
    // so k, which exists only in the second one, is not found.
    QTest::newRow("first section wins") << QByteArray("[S]\na=1\n[s]\nk=2\n") << "S"
                                        << "k" << none;
    QTest::newRow("comment line") << QByteArray("[S]\n;k=1\n") << "S"
                                  << "k" << none;
    // No escape sequences are read: the value keeps the backslash and the n as two separate
    // characters.
    QTest::newRow("no escapes") << QByteArray("[S]\nk=a\\nb\n") << "S"
                                << "k"
                                << "a\\nb";
    // The row asks for the second key, so a file whose lines were not split at CR LF would not
    // yield it.
    QTest::newRow("CR LF lines") << QByteArray("[S]\r\nk=v\r\nj=w\r\n") << "S"
                                 << "j"
                                 << "w";
    // A lone CR also ends a line.
    QTest::newRow("CR lines") << QByteArray("[S]\rk=v\rj=w\r") << "S"
                              << "j"
                              << "w";
    // The section name ends at the first ], so "[S]x]" still opens section S.
    QTest::newRow("section name ends at the first ]") << QByteArray("[S]x]\nk=v\n") << "S"
                                                      << "k"
                                                      << "v";
    QTest::newRow("empty value is not the default") << QByteArray("[S]\nk=\n") << "S"
                                                    << "k"
                                                    << "";
    // A key above the first section header belongs to no section and is not found under S.
    QTest::newRow("key before any section") << QByteArray("k=v\n[S]\n") << "S"
                                            << "k" << none;
    // Only the first = separates key from value; the rest stays in the value.
    QTest::newRow("equals sign in value") << QByteArray("[S]\nk=a=b\n") << "S"
                                          << "k"
                                          << "a=b";
    // A UTF-8 byte-order mark is skipped and the rest is decoded as UTF-8.
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF[S]\nk=\xC3\xA9t\xC3\xA9\n") << "S"
                                    << "k" << QString::fromUtf8("\xC3\xA9t\xC3\xA9");
    const QString german = QString::fromUtf8("Gr\xC3\xBC\xC3\x9F Gott");
    // The encoder writes no byte-order mark by default, so the row adds the UTF-16 LE mark FF FE
    // itself.
    const QByteArray utf16 = QStringEncoder(QStringEncoder::Utf16LE).encode("[S]\r\nk=" + german + "\r\n");
    QTest::newRow("UTF-16 LE with BOM") << QByteArray("\xFF\xFE") + utf16 << "S"
                                        << "k" << german;
}

// Writes the row's bytes as apwizard.ini in the folder, opens that file and reads the one key,
// passing the marker as the default.
void TestSettings::profileSemantics() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    CTestFolder folder;
    folder.WriteIni(ini);
    CIniFile file(folder.Path("apwizard.ini"));
    QCOMPARE(file.ReadString(section, key, "<default>"), expected);
}

// ReadInteger accepts decimal with an optional sign, and hex after 0x or $. Any text that is not
// wholly a number, including one that does not fit, gives back the default of 99.
void TestSettings::integers_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("0x hex") << "0x1F" << 31;
    QTest::newRow("$ hex") << "$ff" << 255;
    // Eight hex digits of F give -1, so the 32 bits are stored as they are in the signed int.
    QTest::newRow("$ all bits") << "$FFFFFFFF" << -1;
    QTest::newRow("empty") << "" << 99;
    QTest::newRow("word") << "yes" << 99;
    // A number followed by letters is refused whole; the leading 12 is not kept.
    QTest::newRow("trailing junk") << "12abc" << 99;
    QTest::newRow("bare prefix") << "0x" << 99;
    // A value beyond 32 bits yields the default rather than a cut-down number.
    QTest::newRow("too large") << "99999999999" << 99;
}

void TestSettings::integers() {
    QFETCH(QString, value);
    QFETCH(int, expected);
    CTestFolder folder;
    // The value goes into the file as UTF-8 bytes under section S, key k.
    folder.WriteIni("[S]\nk=" + value.toUtf8() + "\n");
    CIniFile file(folder.Path("apwizard.ini"));
    QCOMPARE(file.ReadInteger("S", "k", 99), expected);
}

// A file that is neither UTF-8 nor marked with a byte-order mark is read as Windows-1252.
void TestSettings::undecodableFileIsWindows1252() {
    CTestFolder folder;
    folder.WriteIni("[S]\nk=caf\xE9 \x80 \x93quoted\x94\n"); // not UTF-8: written on Windows
    CIniFile file(folder.Path("apwizard.ini"));
    // The expected text is the same words written in UTF-8, so the check shows each byte was
    // mapped to its character and not kept as raw bytes.
    QCOMPARE(file.ReadString("S", "k", ""),
             QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D"));
}

// With no settings file in the folder, LoadSettings leaves every global at its built-in value.
// Both titles then equal the name given to the folder.
void TestSettings::defaultsWithoutSettingsFile() {
    CTestFolder folder("MyWizard");
    folder.LoadSettings();
    // AppPath is the folder itself, written as folder.Path returns it for an empty name.
    QCOMPARE(g_Var.AppPath, folder.Path(""));
    QCOMPARE(g_Var.AppTitle, QString("MyWizard"));
    QCOMPARE(g_Var.MsgTitle, QString("MyWizard"));
    QCOMPARE(g_Var.ShortName, QString("VNX-318RB"));
    // The mutex name is the short name with "_Mutex" appended; productSettings checks the same
    // rule with a short name read from the file.
    QCOMPARE(g_Var.MutexName, QString("VNX-318RB_Mutex"));
    QCOMPARE(g_Var.Password, QString("vorta"));
    QCOMPARE(g_Var.NonWorking, false);
    // The reader path has no built-in value, while its window title does.
    QCOMPARE(g_Var.AcrobatReader, QString());
    QCOMPARE(g_Var.AcrobatReaderTitle, QString("Adobe Reader 7.0.5 - Setup"));
    QCOMPARE(g_Var.SecurityWPAPSK, QString("WPA-PSK"));
    QCOMPARE(g_Var.WirlessMode_BGN, QString("2.4GHz 802.11 b/g/n mixed mode"));
    // With no [Message] entry for the key, Message returns the default text passed in.
    QCOMPARE(g_Var.Message("ER_LOGIN", "Unable to login the deivce."),
             QString("Unable to login the deivce."));
}

// Values come from three sections: [Product] for names and paths, [String] for display texts and
// [Message] for error texts.
void TestSettings::productSettings() {
    CTestFolder folder;
    folder.WriteIni("[Product]\nShortName=AP-1\nAppTitle=My AP Setup\nAcrobatReader=Setup\\AdbeRdr.exe\n"
                    "[String]\nWEP64=64 bits\n[Message]\nER_WEPKey=Bad key\n");
    folder.LoadSettings();
    QCOMPARE(g_Var.MutexName, QString("AP-1_Mutex"));
    QCOMPARE(g_Var.MsgTitle, QString("My AP Setup")); // MsgTitle absent: the title read just before
    // The backslash in the file's relative path becomes a slash, and the path is joined to the
    // program folder.
    QCOMPARE(g_Var.AcrobatReader, folder.Path("Setup/AdbeRdr.exe"));
    QCOMPARE(g_Var.WEP64, QString("64 bits"));
    // WEP128 is absent from the file, so it keeps its built-in text.
    QCOMPARE(g_Var.WEP128, QString("128 bit"));
    // A message whose default is another message's text.
    const QString wepKey =
        g_Var.Message("ER_WEPKey", "You have entered an incorrect WEP key. Please try again.");
    // ER_WEP64 is absent from the file, so the default is used, and that default is ER_WEPKey's
    // text as read from the file. The temporary QByteArray lives until the end of the full
    // expression, so constData stays valid for the call.
    QCOMPARE(g_Var.Message("ER_WEP64", wepKey.toUtf8().constData()), QString("Bad key"));

    CTestFolder other;
    other.LoadSettings();
    QCOMPARE(g_Var.WEP64, QString("64 bit")); // nothing of the first file stays
}

// NonWorking is on for any nonzero integer. Words such as yes or true are not numbers and leave it
// off.
void TestSettings::nonWorking_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("7") << QByteArray("7") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("yes") << QByteArray("yes") << false;
    QTest::newRow("true") << QByteArray("true") << false;
}

void TestSettings::nonWorking() {
    QFETCH(QByteArray, value);
    QFETCH(bool, on);
    CTestFolder folder;
    folder.WriteIni("[Setting]\nNonWorking=" + value + "\n");
    folder.LoadSettings();
    QCOMPARE(g_Var.NonWorking, on);
}

// The 39-character SSID from the file must be cut to 32 bytes and end with a terminator.
void TestSettings::resetProfileCutsLongSsid() {
    CTestFolder folder;
    folder.WriteIni("[Setting]\nSSID=0123456789abcdefghijABCDEFGHIJxyz-tail\n");
    folder.LoadSettings();
    _tag_AP_ROFIILE profile;
    // Fills the whole struct with a nonzero byte, so every field that reads as cleared was written
    // by ResetProfile.
    std::memset(static_cast<void*>(&profile), 0x5A, sizeof profile);
    profile.WlMode = 6;
    g_Var.ResetProfile(profile);
    // QByteArray built from a char pointer stops at the first NUL, so this compares the text up to
    // the terminator: the first 32 characters.
    QCOMPARE(QByteArray(profile.SSID), QByteArray("0123456789abcdefghijABCDEFGHIJxy"));
    QCOMPARE(profile.SSID[32], '\0');
    QCOMPARE(profile.WlMode, 6); // the reset keeps the wireless mode
    QCOMPARE(profile.Auth, 2);
    QCOMPARE(profile.WEPKeyIndex, 1);
    QCOMPARE(profile.WPAMode, 2);
    QCOMPARE(profile.WPACipher, 2);
    QCOMPARE(profile.Security, 0);
    // The entry at index 255 of the channel list is zero too, so the reset clears far beyond the
    // first entries.
    QCOMPARE(profile.ChannelList[255], uint8_t(0));
    QCOMPARE(profile.PassPhrase[0], '\0');

    folder.WriteIni("[Setting]\nSSID=" + QByteArray(31, 'a') + "\xC3\xA9\n"); // a two-byte letter at the cut
    folder.LoadSettings();
    g_Var.ResetProfile(profile);
    // 31 'a' plus the two-byte letter makes 33 bytes. Cutting at 32 would split the letter, so it
    // is dropped whole, leaving 31 bytes.
    QCOMPARE(QByteArray(profile.SSID), QByteArray(31, 'a'));
}

// Each field starts with a distinct value, so the checks show ResetIP sets DHCP to 1 and clears
// all five addresses.
void TestSettings::resetIp() {
    IPSetting ip{0, 1, 2, 3, 4, 5};
    CGlobalVar::ResetIP(ip);
    QCOMPARE(ip.DHCP, 1);
    QVERIFY(ip.IP == 0 && ip.Mask == 0 && ip.Gateway == 0 && ip.DNS1 == 0 && ip.DNS2 == 0);
}

// count is how many numbers ParseIntList found, even beyond the array's capacity; stored lists
// what must be in the array afterwards.
void TestSettings::parseIntList_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("stored");
    QTest::newRow("two") << "10,20" << 2 << QList<int>{10, 20};
    // Blanks separate items as commas do, and runs of them make no empty items.
    QTest::newRow("blanks separate") << "1 2,  3" << 3 << QList<int>{1, 2, 3};
    QTest::newRow("non-number skipped") << "x,5" << 1 << QList<int>{5};
    // $10 is hex 16; the sign of -2 is kept.
    QTest::newRow("dollar hex") << "$10,-2" << 2 << QList<int>{16, -2};
    QTest::newRow("quoted item") << "\"7\",8" << 2 << QList<int>{7, 8};
    // A quoted item keeps its comma, so "1,2" is one item that is not a number and is skipped;
    // only 3 is counted.
    QTest::newRow("quoted with comma is one item") << "\"1,2\",3" << 1 << QList<int>{3};
    // Five numbers are counted, but only the first three fit in the three slots.
    QTest::newRow("over capacity counted") << "1,2,3,4,5" << 5 << QList<int>{1, 2, 3};
    QTest::newRow("empty") << "" << 0 << QList<int>{};
}

void TestSettings::parseIntList() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QList<int>, stored);
    // Slots start at -1. The loop checks only as many slots as the row lists, so the empty row
    // checks none.
    int values[3] = {-1, -1, -1};
    QCOMPARE(ParseIntList(text, values, 3), count);
    for (int i = 0; i < stored.size(); ++i)
        QCOMPARE(values[i], stored[i]);
}

// PadCaption adds one blank on each side that lacks one. Empty text stays empty, and a single
// blank stays a single blank.
void TestSettings::padCaption_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("padded");
    QTest::newRow("word") << "Options"
                          << " Options ";
    QTest::newRow("already padded") << " Options "
                                    << " Options ";
    QTest::newRow("one side") << " Options"
                              << " Options ";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one blank") << " "
                               << " ";
}

void TestSettings::padCaption() {
    QFETCH(QString, text);
    QFETCH(QString, padded);
    QCOMPARE(PadCaption(text), padded);
}

// LocalPath turns the backslashes of a path written for Windows into slashes.
void TestSettings::backslashPaths() {
    QCOMPARE(CIniFile::LocalPath("docs\\guide\\UG.pdf"), QString("docs/guide/UG.pdf"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
