// The entry checks shared by the pages and the command-line program: their order, their limits and the
// message texts they show.
#include "core/GlobalVar.h"
#include "core/Validation.h"
#include "tests/support/TestFolder.h"

#include <QtTest>

namespace {
// Empty text for a check that passes, otherwise its message key. This lets rows use an empty
// column to mean "no error".
QString KeyOf(const CCheck& check) {
    return check.Ok() ? QString() : QString::fromLatin1(check.Key);
}

// Splits each text into boxes as a page does before checking.
CCheck CheckLan(const QString& ip, const QString& mask, const QString& gateway, const QString& local) {
    return CheckLanSettings(SplitIPText(ip), SplitIPText(mask), SplitIPText(gateway), local);
}
} // namespace

class TestValidation : public QObject {
    Q_OBJECT
private slots:
    void lanSettings_data();
    void lanSettings();
    void avoidBroadcastOctet_data();
    void avoidBroadcastOctet();
    void addressText();
    void ssid_data();
    void ssid();
    void wepKey_data();
    void wepKey();
    void passPhrase_data();
    void passPhrase();
    void wpsPin_data();
    void wpsPin();
    void defaultMessages();
    void messagesFromSettingsFile();
};

// key is the message key of the first check that fails. The rows named "before" fix the order:
// address form first, then the mask, then the host part, then the local host, then the gateway.
void TestValidation::lanSettings_data() {
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("key");
    const QString ok;
    const QString ip = "ErIPAddr", mask = "ErSubnetMask", gw = "ErDefaultGateway";
    const QString c24 = "255.255.255.0";
    QTest::newRow("valid") << "192.168.1.10" << c24 << "192.168.1.1"
                           << "" << ok;
    // Blanks around each box are ignored, and an empty gateway text means no gateway.
    QTest::newRow("blanks around boxes") << " 10. 0.0 .1 "
                                         << "255.0.0.0"
                                         << ""
                                         << "" << ok;
    // An empty box makes the address invalid, unlike the gateway, which may be wholly empty.
    QTest::newRow("empty address box") << "192.168..10" << c24 << ""
                                       << "" << ip;
    QTest::newRow("zero address") << "0.0.0.0" << c24 << ""
                                  << "" << ip;
    QTest::newRow("loopback") << "127.0.0.1"
                              << "255.0.0.0"
                              << ""
                              << "" << ip;
    QTest::newRow("multicast") << "224.0.0.1" << c24 << ""
                               << "" << ip;
    // 223 is the last first octet below multicast and is accepted; 224 is refused.
    QTest::newRow("last below multicast") << "223.255.255.1" << c24 << ""
                                          << "" << ok;
    QTest::newRow("five parts") << "10.0.0.1.5"
                                << "255.0.0.0"
                                << ""
                                << "" << ip;
    QTest::newRow("octet above 255") << "300.1.1.1"
                                     << "255.0.0.0"
                                     << ""
                                     << "" << ip;
    // A box holds at most three digits, so "0001" is refused even though its value is 1.
    QTest::newRow("four digits") << "10.0.0.0001"
                                 << "255.0.0.0"
                                 << ""
                                 << "" << ip;
    QTest::newRow("not digits") << "a.b.c.d" << c24 << ""
                                << "" << ip;
    QTest::newRow("address before mask") << "127.0.0.1"
                                         << "255.0.255.0"
                                         << ""
                                         << "" << ip;
    QTest::newRow("empty mask box") << "10.0.0.1"
                                    << "255.255.255."
                                    << ""
                                    << "" << mask;
    QTest::newRow("holes in mask") << "10.0.0.1"
                                   << "255.0.255.0"
                                   << ""
                                   << "" << mask;
    // All-ones and all-zero masks are both refused.
    QTest::newRow("all-ones mask") << "10.0.0.1"
                                   << "255.255.255.255"
                                   << ""
                                   << "" << mask;
    QTest::newRow("zero mask") << "10.0.0.1"
                               << "0.0.0.0"
                               << ""
                               << "" << mask;
    // The bad mask is reported first, although the address's host part, 0.0, would also be
    // refused.
    QTest::newRow("mask before host part") << "192.168.0.0"
                                           << "255.0.255.0"
                                           << ""
                                           << "" << mask;
    // Under a /24 mask a host part of all zeros, .0, or all ones, .255, is refused.
    QTest::newRow("host part zero") << "192.168.0.0" << c24 << ""
                                    << "" << ip;
    QTest::newRow("host part all ones") << "192.168.0.255" << c24 << ""
                                        << "" << ip;
    QTest::newRow("host part fine under /16") << "192.168.0.255"
                                              << "255.255.0.0"
                                              << ""
                                              << "" << ok;
    QTest::newRow("same as local host") << "10.0.0.5"
                                        << "255.0.0.0"
                                        << ""
                                        << "10.0.0.5"
                                        << "ErIPSameAsLocahost";
    QTest::newRow("same as local host, leading zero") << "10.0.0.05"
                                                      << "255.0.0.0"
                                                      << ""
                                                      << "10.0.0.5"
                                                      << "ErIPSameAsLocahost";
    QTest::newRow("local host before gateway") << "10.0.0.5"
                                               << "255.0.0.0"
                                               << "11.0.0.1"
                                               << "10.0.0.5"
                                               << "ErIPSameAsLocahost";
    // Four empty gateway boxes mean no gateway, and it passes.
    QTest::newRow("empty gateway") << "10.0.0.5"
                                   << "255.0.0.0"
                                   << "..."
                                   << "" << ok;
    QTest::newRow("gateway partly empty") << "192.168.1.10" << c24 << "192.168.1."
                                          << "" << gw;
    // Under /24 the networks 192.168.2 and 192.168.1 differ; under /16 both are 192.168, so the
    // next row passes.
    QTest::newRow("gateway on another subnet") << "192.168.2.10" << c24 << "192.168.1.1"
                                               << "" << gw;
    QTest::newRow("gateway on the wider subnet") << "192.168.2.10"
                                                 << "255.255.0.0"
                                                 << "192.168.1.1"
                                                 << "" << ok;
    // The gateway may not be the network or the broadcast address of the subnet, but it may equal
    // the address itself.
    QTest::newRow("gateway is the network") << "192.168.1.10" << c24 << "192.168.1.0"
                                            << "" << gw;
    QTest::newRow("gateway is the broadcast") << "192.168.1.10" << c24 << "192.168.1.255"
                                              << "" << gw;
    QTest::newRow("gateway is the address") << "192.168.1.10" << c24 << "192.168.1.10"
                                            << "" << ok;
}

void TestValidation::lanSettings() {
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, local);
    QFETCH(QString, key);
    QCOMPARE(KeyOf(CheckLan(ip, mask, gateway, local)), key);
}

// AvoidBroadcastOctet turns a last box of 255 into 254 and reports whether it changed anything;
// checked is the boxes joined by dots afterwards.
void TestValidation::avoidBroadcastOctet_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("changed");
    QTest::newRow("ends in 255") << "10.0.0.255"
                                 << "10.0.0.254" << true;
    // The page writes the whole address back, so its empty boxes become 0.
    QTest::newRow("written back whole") << "10..0.255"
                                        << "10.0.0.254" << true;
    QTest::newRow("ends in 254") << "10.0.0.254"
                                 << "10.0.0.254" << false;
    // 2555 is not an octet, so nothing is changed.
    QTest::newRow("not an octet") << "10.0.0.2555"
                                  << "10.0.0.2555" << false;
    // Empty text still splits into four empty boxes, which join to "...".
    QTest::newRow("empty") << ""
                           << "..." << false;
}

void TestValidation::avoidBroadcastOctet() {
    QFETCH(QString, typed);
    QFETCH(QString, checked);
    QFETCH(bool, changed);
    IPBoxes boxes = SplitIPText(typed);
    QCOMPARE(AvoidBroadcastOctet(boxes), changed);
    // Joins the boxes with dots to compare them with the expected text.
    QCOMPARE(QStringList(boxes.begin(), boxes.end()).join('.'), checked);
}

// 10.0.0.255 with a /24 mask is refused as typed and accepted once the page has made it .254.
void TestValidation::addressText() {
    IPBoxes ip = SplitIPText("10.0.0.255");
    // The gateway is passed as empty boxes, meaning none.
    QCOMPARE(KeyOf(CheckLanSettings(ip, SplitIPText("255.255.255.0"), {}, "")), QString("ErIPAddr"));
    AvoidBroadcastOctet(ip);
    QCOMPARE(KeyOf(CheckLanSettings(ip, SplitIPText("255.255.255.0"), {}, "")), QString());

    // IPText drops leading zeros and writes an empty box as 0; four empty boxes give empty text.
    QCOMPARE(IPText(SplitIPText("010.1..7")), QString("10.1.0.7"));
    QCOMPARE(IPText(SplitIPText("...")), QString());
    // IPValue packs the four octets with the first as the top byte: 192, 168, 1, 2 is C0, A8, 01,
    // 02.
    QCOMPARE(IPValue(SplitIPText("192.168.1.2")), 0xC0A80102u);
    QCOMPARE(IPValue(SplitIPText("...")), 0u);
}

// CheckSSID and CheckWPSSSID share a limit of 32 characters and 32 bytes of UTF-8. Too many
// characters, or an empty SSID, gets each check's general key; too many bytes alone gets
// ER_SSID_Bytes from both.
void TestValidation::ssid_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("wpsKey");
    QTest::newRow("empty") << ""
                           << "ER_Empty_SSID"
                           << "ER_SSID";
    // The SSID is not trimmed, so three blanks pass.
    QTest::newRow("blanks only") << "   "
                                 << ""
                                 << "";
    QTest::newRow("32 characters") << QString(32, 'x') << ""
                                   << "";
    QTest::newRow("33 characters") << QString(33, 'x') << "ER_Empty_SSID"
                                   << "ER_SSID";
    // Each of these letters takes two bytes in UTF-8: 16 make 32 bytes and pass, while 17 make 34
    // and are refused.
    QTest::newRow("32 bytes of UTF-8") << QString(16, QChar(0xE9)) << ""
                                       << "";
    QTest::newRow("17 characters, 34 bytes") << QString(17, QChar(0xE9)) << "ER_SSID_Bytes"
                                             << "ER_SSID_Bytes";
    // 33 characters fail on the character count first, so the general key is reported and not the
    // bytes one.
    QTest::newRow("33 characters, one accented") << QString(32, 'x') + QChar(0xE9) << "ER_Empty_SSID"
                                                 << "ER_SSID";
}

void TestValidation::ssid() {
    QFETCH(QString, ssid);
    QFETCH(QString, key);
    QFETCH(QString, wpsKey);
    QCOMPARE(KeyOf(CheckSSID(ssid)), key);
    QCOMPARE(KeyOf(CheckWPSSSID(ssid)), wpsKey);
}

// Length code 0 is a 64-bit key of 5 bytes of text or 10 hex digits; code 1 is a 128-bit key of 13
// bytes or 26 hex digits. stored is what StoredWEPKey keeps: hex digits in upper case, text as
// typed.
void TestValidation::wepKey_data() {
    QTest::addColumn<int>("lengthCode");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("stored");
    const QString e = QChar(0xE9);
    QTest::newRow("64: five characters") << 0 << "ab;de"
                                         << ""
                                         << "ab;de";
    QTest::newRow("64: ten hex digits") << 0 << "0a1B2c3D4e"
                                        << ""
                                        << "0A1B2C3D4E";
    // Eleven characters match neither length, so the length key wins over the non-hex 'z'.
    QTest::newRow("64: eleven") << 0 << "0123456789z"
                                << "ER_WEP64"
                                << "";
    // Exactly ten characters with one that is not hex get the hex key.
    QTest::newRow("64: ten with a non-hex one") << 0 << "012345678g"
                                                << "ER_WEP64Hex"
                                                << "";
    QTest::newRow("64: four") << 0 << "abcd"
                              << "ER_WEP64"
                              << "";
    QTest::newRow("64: empty") << 0 << ""
                               << "ER_WEP64"
                               << "";
    // Four characters that take five bytes pass, because the accented letter takes two.
    QTest::newRow("64: five bytes of UTF-8") << 0 << e + "abc"
                                             << "" << e + "abc";
    // Five characters that take ten bytes get the bytes key, not the hex one, although ten is the
    // hex length.
    QTest::newRow("64: five characters, ten bytes") << 0 << e.repeated(5) << "ER_WEP64_Bytes"
                                                    << "";
    // Ten characters that take eleven bytes get the plain length key.
    QTest::newRow("64: ten characters, one accented") << 0 << "012345678" + e << "ER_WEP64"
                                                      << "";
    QTest::newRow("128: thirteen characters") << 1 << "abcdefghijklm"
                                              << ""
                                              << "abcdefghijklm";
    QTest::newRow("128: 26 hex digits")
        << 1 << QString("ab").repeated(13) << "" << QString("AB").repeated(13);
    QTest::newRow("128: 26 with a non-hex one") << 1 << QString("ab").repeated(12) + "ax"
                                                << "ER_WEP128Hex"
                                                << "";
    QTest::newRow("128: thirteen characters, fourteen bytes") << 1 << "abcdefghijkl" + e << "ER_WEP128_Bytes"
                                                              << "";
    QTest::newRow("128: five") << 1 << "abcde"
                               << "ER_WEP128"
                               << "";
    // A length code other than 0 or 1 gets the general WEP key message.
    QTest::newRow("other length code") << 7 << "abc"
                                       << "ER_WEPKey"
                                       << "";
}

void TestValidation::wepKey() {
    QFETCH(int, lengthCode);
    QFETCH(QString, key);
    QFETCH(QString, error);
    QFETCH(QString, stored);
    // CheckWEPKey writes the kind of key it found through the pointer, and StoredWEPKey uses it to
    // choose the stored form; the stored form is only checked for rows that pass.
    int kind = -1;
    const CCheck check = CheckWEPKey(lengthCode, key, &kind);
    QCOMPARE(KeyOf(check), error);
    if (check.Ok())
        QCOMPARE(StoredWEPKey(key, kind), stored);
}

// A passphrase is 8 to 63 bytes of text, or exactly 64 hex digits in either case.
void TestValidation::passPhrase_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << ""
                           << "ER_PSKKey";
    QTest::newRow("7") << QString(7, 'p') << "ER_PSKKey";
    QTest::newRow("8") << QString(8, 'p') << "";
    QTest::newRow("63") << QString(63, 'p') << "";
    QTest::newRow("64 hex, small letters") << QString("0f").repeated(32) << "";
    QTest::newRow("64 hex, capitals") << QString("0F").repeated(32) << "";
    // 64 characters must all be hex; otherwise the row gets the hex key.
    QTest::newRow("64, not hex") << QString(64, 'p') << "ER_PSKKeyHex";
    QTest::newRow("65") << QString(65, 'a') << "ER_PSKKey";
    QTest::newRow("62 characters, 64 bytes")
        << QString(60, 'a') + QString(2, QChar(0xE9)) << "ER_PSKKey_Bytes";
    // 62 ASCII letters plus one two-byte letter make 63 characters but 64 bytes, so this gets the
    // bytes key.
    QTest::newRow("63 characters, 64 bytes") << QString(62, 'a') + QChar(0xE9) << "ER_PSKKey_Bytes";
    // 64 characters that take 65 bytes get the plain length key.
    QTest::newRow("64 characters, one accented") << QString(63, 'a') + QChar(0xE9) << "ER_PSKKey";
}

void TestValidation::passPhrase() {
    QFETCH(QString, phrase);
    QFETCH(QString, key);
    QCOMPARE(KeyOf(CheckPassPhrase(phrase)), key);
}

// A PIN passes only as exactly eight ASCII digits; no check digit is computed, so 12345678 passes.
void TestValidation::wpsPin_data() {
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("ok");
    QTest::newRow("leading zero") << "01234567" << true;
    QTest::newRow("no checksum needed") << "12345678" << true;
    QTest::newRow("seven digits") << "1234567" << false;
    QTest::newRow("nine digits") << "123456789" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letter") << "1234567a" << false;
    QTest::newRow("leading blank") << " 1234567" << false;
    QTest::newRow("other script's digits") << QString::fromUtf8("١٢٣٤٥٦٧٨") << false;
}

void TestValidation::wpsPin() {
    QFETCH(QString, pin);
    QFETCH(bool, ok);
    // Every failing row must give the single PIN message key.
    QCOMPARE(KeyOf(CheckWPSPin(pin)), ok ? QString() : QString("ER_PIN_Code"));
}

// With no settings file, CheckMessage gives the built-in text for each key, and empty text for a
// check that passed.
void TestValidation::defaultMessages() {
    CTestFolder folder;
    folder.LoadSettings();
    QCOMPARE(CheckMessage(CCheck{}), QString());
    QCOMPARE(CheckMessage(CheckLan("10.0.0.1", "255.0.255.0", "", "")),
             QString("The Subnet Mask entered is invalid."));
    QCOMPARE(CheckMessage(CheckLan("10.0.0.1", "255.0.0.0", "10.0.0.1", "10.0.0.1")),
             QString("The IP Address is the same as local host IP."));
    QCOMPARE(CheckMessage(CheckWEPKey(1, "abc")),
             QString("You have entered an incorrect WEP key. Please try again."));
    QCOMPARE(CheckMessage(CheckPassPhrase("short")),
             QString("Passphrase should be between 8 to 63 charachers in ASCII format."));
    QCOMPARE(CheckMessage(CheckWPSPin("1")), QString("Invaild PIN Code"));
    QCOMPARE(CheckMessage(CheckWPSSSID("")), QString("Invaild SSID"));
    // Too long only in bytes: the texts say the limit counts bytes.
    const QString accented(17, QChar(0xE9));
    for (const CCheck& check : {CheckSSID(accented), CheckWEPKey(0, accented.left(5)),
                                CheckWEPKey(1, accented.left(13)), CheckPassPhrase(accented.repeated(2))})
        QVERIFY2(CheckMessage(check).contains("bytes"), check.Key);
}

// A WEP text that the file lacks falls back to the file's general WEP text, not to the built-in one.
void TestValidation::messagesFromSettingsFile() {
    CTestFolder folder;
    folder.WriteIni("[Message]\nER_WEPKey=Bad WEP key\nER_WEP128Hex=Bad hex 128\nErSubnetMask=Bad mask\n");
    folder.LoadSettings();
    // "abcd" has the wrong length; with no ER_WEP64 entry in the file, the file's ER_WEPKey text
    // is used.
    QCOMPARE(CheckMessage(CheckWEPKey(0, "abcd")), QString("Bad WEP key"));
    // Ten characters that are not all hex: ER_WEP64Hex is absent from the file too, so the general
    // text is used again.
    QCOMPARE(CheckMessage(CheckWEPKey(0, "abcdefghiz")), QString("Bad WEP key"));
    // ER_WEP128Hex is in the file, so its own text is shown.
    QCOMPARE(CheckMessage(CheckWEPKey(1, QString(26, 'z'))), QString("Bad hex 128"));
    QCOMPARE(CheckMessage(CheckLan("10.0.0.1", "255.255.255.255", "", "")), QString("Bad mask"));
    // The SSID key has no entry in the file and is not a WEP message, so its built-in text is
    // shown.
    QCOMPARE(CheckMessage(CheckSSID("")), QString("No SSID"));
}

QTEST_GUILESS_MAIN(TestValidation)
#include "test_validation.moc"
