// The WEP and WPA-PSK key pages of the profile container, inside the real wizard.
#include "core/AppLook.h"
#include "core/GlobalVar.h"
#include "pages/TFrameWlProfConfirm.h"
#include "pages/TFrameWlProfPSK.h"
#include "pages/TFrameWlProfSecurity.h"
#include "pages/TFrameWlProfWEP.h"
#include "pages/TFrameWlProfile.h"
#include "platform/MessageBox.h"
#include "tests/gui/support/PageRig.h"
#include "tests/gui/support/ProfileTestKit.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QtTest>

namespace {
// Each check's own text, so a test sees which one failed.
const QByteArray kMessages =
    "[Message]\nER_WEP64=w64\nER_WEP64Hex=w64hex\nER_WEP128=w128\nER_WEP128Hex=w128hex\n"
    "ER_PSKKey=psk\nER_PSKKeyHex=pskhex\nER_WEP64_Bytes=w64bytes\nER_WEP128_Bytes=w128bytes\n"
    "ER_PSKKey_Bytes=pskbytes\n";

// The container's WEP and PSK key sub-pages; the checks below compare `CurrentSubPage()` against
// these pointers to tell which page is shown.
TFrameWlProfWEP* WEP() {
    return Profile()->FrameWlProfWEP1;
}
TFrameWlProfPSK* PSK() {
    return Profile()->FrameWlProfPSK1;
}

// Collects the text of every entry in order, so a single compare checks both the count and the
// wording of a combo's list.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The key page of `security`, reached from the security page going forward.
bool ReachKeyPage(CPageRig& rig, int security, int deviceMode = DEVICE_AP) {
    // The device mode is set before the pages are entered, and `wepAuthentication` and
    // `bridgeModeFromSurvey` expect different lists and selections per mode.
    g_Var.DeviceMode = deviceMode;
    // Fails, and so fails the caller's `QVERIFY`, when either the container cannot be entered or
    // its security sub-page cannot be shown.
    if (!rig.Enter(Profile()) || !Profile()->ShowSubPage(Profile()->FrameWlProfSecurity1, 0))
        return false;
    QComboBox* list = Profile()->FrameWlProfSecurity1->CmbSecurity;
    // Selects by item data, not by row: callers pass 1 for WEP and 2 for WPA-PSK. A value no item
    // carries gives `findData` -1, which clears the selection.
    list->setCurrentIndex(list->findData(security));
    Press(Profile()->FrameWlProfSecurity1->BtnNext);
    // Success means Next landed on the expected key page: 1 expects WEP, any other value PSK. The
    // cast gives both arms of the conditional one pointer type.
    return Profile()->CurrentSubPage() == (security == 1 ? static_cast<TFrameBase*>(WEP()) : PSK());
}

// Next on a key page is accepted exactly when the confirm sub-page follows it.
bool OnConfirmPage() {
    return Profile()->CurrentSubPage() == Profile()->FrameWlProfConfirm1;
}
} // namespace

class TestKeyPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void wepKeys_data();
    void wepKeys();
    void wepLengthChangeEmptiesKey();
    void wepAuthentication_data();
    void wepAuthentication();
    void pskKeys_data();
    void pskKeys();
    void pskTypingStopsAt64();
    void cipherFollowsMode_data();
    void cipherFollowsMode();
    void bridgeModeFromSurvey_data();
    void bridgeModeFromSurvey();
    void backShowsTypedKey();
};

// Applied once for the whole run, before any page is built.
void TestKeyPages::initTestCase() {
    ApplyApplicationLook(*qApp);
}

// `length` is the combo row: 0 is 64 bit, taking 5 characters or 10 hex digits; 1 is 128 bit,
// taking 13 characters or 26 hex digits. A hex key is stored upper-cased and a character key as
// typed. `message` is the short text that `kMessages` gives each check.
void TestKeyPages::wepKeys_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("stored");
    // Any five characters pass, including `&` and a space, and they are stored exactly.
    QTest::newRow("64, characters") << 0 << "a&c d"
                                    << ""
                                    << "a&c d";
    QTest::newRow("64, hex upper-cased") << 0 << "0a1b2c3d4e"
                                         << ""
                                         << "0A1B2C3D4E";
    // Ten characters is the hex length, so one non-hex digit draws the hex message rather than the
    // length message.
    QTest::newRow("64, hex length, not hex") << 0 << "0a1b2c3d4g"
                                             << "w64hex"
                                             << "";
    // Four characters fit neither 64-bit length, so the plain length message is shown.
    QTest::newRow("64, other length") << 0 << "abcd"
                                      << "w64"
                                      << "";
    QTest::newRow("64, empty") << 0 << ""
                               << "w64"
                               << "";
    // Five characters of ten bytes: lengths count what the device receives, and the message says so.
    QTest::newRow("64, five two-byte characters") << 0 << QString(5, QChar(0x00e9)) << "w64bytes"
                                                  << "";
    // Thirteen characters is the 128-bit character length.
    QTest::newRow("128, characters") << 1 << "abcdefghijklm"
                                     << ""
                                     << "abcdefghijklm";
    // Twenty-six hex digits, stored upper-cased.
    QTest::newRow("128, hex") << 1 << "00112233445566778899aabbcc"
                              << ""
                              << "00112233445566778899AABBCC";
    QTest::newRow("128, hex length, not hex") << 1 << "00112233445566778899aabbcz"
                                              << "w128hex"
                                              << "";
    QTest::newRow("128, other length") << 1 << "abcde"
                                       << "w128"
                                       << "";
    QTest::newRow("128, empty") << 1 << ""
                                << "w128"
                                << "";
}

void TestKeyPages::wepKeys() {
    QFETCH(int, length);
    QFETCH(QString, key);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    // The rig is given `kMessages` so that each rejection shows its own short text.
    CPageRig rig(kMessages);
    // The stored length starts opposite the one picked (length 1 starts from 0), so the final
    // compare shows that acceptance writes the new length and rejection keeps the old one.
    g_Var.NewProfile.WEPKeyLen = 1 - length;
    // A marker key, so a rejected Next can be shown to leave the stored key untouched.
    CopyText(g_Var.NewProfile.WEPKey, "before");
    QVERIFY(ReachKeyPage(rig, 1));
    Pick(WEP()->CmbWEP, length);
    WEP()->EdtKey1->setText(key);
    Press(WEP()->BtnNext);
    if (message.isEmpty()) {
        QVERIFY(OnConfirmPage());
        QVERIFY(MessageBoxScript::Shown().isEmpty());
        // The stored bytes are read back as UTF-8 before they are compared with the expected
        // `QString`.
        QCOMPARE(QString::fromUtf8(TextOf(g_Var.NewProfile.WEPKey)), stored);
        QCOMPARE(g_Var.NewProfile.WEPKeyLen, length);
    } else {
        QCOMPARE(Profile()->CurrentSubPage(), static_cast<TFrameBase*>(WEP()));
        // Exactly one message box, and it carries the failing check's own text.
        QCOMPARE(MessageBoxScript::Shown(), QStringList{message});
        QCOMPARE(TextOf(g_Var.NewProfile.WEPKey), std::string_view("before")); // nothing stored
        QCOMPARE(g_Var.NewProfile.WEPKeyLen, 1 - length);
    }
}

void TestKeyPages::wepLengthChangeEmptiesKey() {
    CPageRig rig;
    // A 64-bit length with a five-character key, so the page opens on the forward path already
    // holding that key.
    g_Var.NewProfile.WEPKeyLen = 0;
    CopyText(g_Var.NewProfile.WEPKey, "abcde");
    QVERIFY(ReachKeyPage(rig, 1));
    QCOMPARE(Items(WEP()->CmbWEP), (QStringList{"64 bit", "128 bit"}));
    QCOMPARE(WEP()->EdtKey1->text(), QString("abcde")); // the stored key, entered forward
    // Switching to 128 bit empties the edit rather than keeping a key of the wrong length.
    Pick(WEP()->CmbWEP, 1);
    QCOMPARE(WEP()->EdtKey1->text(), QString());
    QTest::keyClicks(WEP()->EdtKey1, QString(30, 'f'));
    // The 128-bit edit stops at 26 characters, the hex length, so 4 of the 30 typed keys are
    // dropped.
    QCOMPARE(WEP()->EdtKey1->text(), QString(26, 'f'));
    Pick(WEP()->CmbWEP, 0);
    QCOMPARE(WEP()->EdtKey1->text(), QString());
    QTest::keyClicks(WEP()->EdtKey1, QString(12, 'f'));
    // After switching back to 64 bit the edit stops at 10, the 64-bit hex length.
    QCOMPARE(WEP()->EdtKey1->text(), QString(10, 'f'));
    // The look check runs last, with the page at 64 bit and holding ten digits.
    CheckSubPageLooks("key-wep");
}

// Each item's data equals its row: Open 0, Shared 1, Auto 2. An unknown stored code (7) selects
// Auto. Bridge mode lists only Open and Shared, and its stored 2 falls back to Open.
void TestKeyPages::wepAuthentication_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("storedAuth");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    const QStringList all{"Open", "Shared", "Auto"};
    QTest::newRow("AP, shared") << int(DEVICE_AP) << 1 << all << 1;
    QTest::newRow("AP, open") << int(DEVICE_AP) << 0 << all << 0;
    QTest::newRow("AP, unknown code") << int(DEVICE_AP) << 7 << all << 2;
    QTest::newRow("bridge") << int(DEVICE_WBRIDGE) << 2 << QStringList{"Open", "Shared"} << 0;
}

void TestKeyPages::wepAuthentication() {
    QFETCH(int, mode);
    QFETCH(int, storedAuth);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    CPageRig rig;
    // Stored before the page is reached, because the page picks its initial selection from it.
    g_Var.NewProfile.Auth = storedAuth;
    QVERIFY(ReachKeyPage(rig, 1, mode));
    QCOMPARE(Items(WEP()->CmbAuthen), items);
    QCOMPARE(WEP()->CmbAuthen->currentData().toInt(), selected);
    // A valid five-character 64-bit key, so Next passes and the selection is written back.
    Pick(WEP()->CmbWEP, 0);
    WEP()->EdtKey1->setText("abcde");
    Press(WEP()->BtnNext);
    QVERIFY(OnConfirmPage());
    // The stored code becomes the selected item's data: an unknown 7 becomes 2, and the bridge
    // row's 2 becomes 0.
    QCOMPARE(g_Var.NewProfile.Auth, selected);
}

// A passphrase of 8 to 63 characters is accepted, or exactly 64 hex digits in either case. Shorter
// keys draw `psk`, and 64 non-hex characters draw `pskhex`. Lengths count UTF-8 bytes: 40 é take
// 80 bytes and draw `pskbytes`.
void TestKeyPages::pskKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    // 16 + 6 + 16 + 6 + 16 + 4 = 64 hex digits, mixing both cases.
    const QString hex = "0123456789abcdefABCDEF0123456789abcdefABCDEF0123456789abcdef0123";
    QTest::newRow("7 characters") << "1234567"
                                  << "psk";
    QTest::newRow("empty") << ""
                           << "psk";
    QTest::newRow("8 characters") << "12345678"
                                  << "";
    QTest::newRow("63 characters") << QString(63, 'z') << "";
    QTest::newRow("64 hex digits, both cases") << hex << "";
    QTest::newRow("64 characters, not hex") << QString(64, 'z') << "pskhex";
    QTest::newRow("40 characters, 80 bytes") << QString(40, QChar(0x00e9)) << "pskbytes";
}

void TestKeyPages::pskKeys() {
    QFETCH(QString, key);
    QFETCH(QString, message);
    CPageRig rig(kMessages);
    // A marker passphrase, so a rejection can be shown to store nothing.
    CopyText(g_Var.NewProfile.PassPhrase, "before");
    QVERIFY(ReachKeyPage(rig, 2));
    PSK()->EdtPassphrase->setText(key);
    Press(PSK()->BtnNext);
    if (message.isEmpty()) {
        QVERIFY(OnConfirmPage());
        QVERIFY(MessageBoxScript::Shown().isEmpty());
        QCOMPARE(QString::fromUtf8(TextOf(g_Var.NewProfile.PassPhrase)), key); // the case kept
    } else {
        QCOMPARE(Profile()->CurrentSubPage(), static_cast<TFrameBase*>(PSK()));
        QCOMPARE(MessageBoxScript::Shown(), QStringList{message});
        QCOMPARE(TextOf(g_Var.NewProfile.PassPhrase), std::string_view("before"));
    }
}

void TestKeyPages::pskTypingStopsAt64() {
    CPageRig rig;
    QVERIFY(ReachKeyPage(rig, 2));
    // Cleared first, so the limit is measured from an empty edit: of 70 typed keys, 64 are kept.
    PSK()->EdtPassphrase->clear();
    QTest::keyClicks(PSK()->EdtPassphrase, QString(70, 'e'));
    QCOMPARE(PSK()->EdtPassphrase->text(), QString(64, 'e'));
}

// Rows 0, 1 and 2 are WPA, WPA2 and either; in every row the stored cipher number equals the mode
// number.
void TestKeyPages::cipherFollowsMode_data() {
    QTest::addColumn<int>("wpaMode");
    QTest::addColumn<QString>("cipherText");
    QTest::addColumn<int>("cipher");
    QTest::newRow("WPA only") << 0 << "TKIP" << 0;
    QTest::newRow("WPA2 only") << 1 << "AES" << 1;
    QTest::newRow("WPA or WPA2") << 2 << "TKIP and AES" << 2;
}

void TestKeyPages::cipherFollowsMode() {
    QFETCH(int, wpaMode);
    QFETCH(QString, cipherText);
    QFETCH(int, cipher);
    // Two cipher texts alike in the settings file must not change what is stored.
    CPageRig rig("[String]\nCipherTKIP=same\nCipherAES=same\n");
    // Texts read from a settings file stay the defaults of the next one: give the later tests theirs back.
    const auto restore = qScopeGuard([] {
        g_Var.CipherTKIP = "TKIP";
        g_Var.CipherAES = "AES";
    });
    // Picking 0 starts from a stored 2, and picking 2 starts from 0, so the stored mode must
    // follow the pick; the WPA2 row starts on itself.
    g_Var.NewProfile.WPAMode = 2 - wpaMode;
    // A cipher that no row expects, so the compare shows the cipher is derived from the mode on
    // Next.
    g_Var.NewProfile.WPACipher = 7;
    QVERIFY(ReachKeyPage(rig, 2));
    QCOMPARE(Items(PSK()->CmbWPAMode), (QStringList{"WPA Only", "WPA2 Only", "WPA or WPA2"}));
    Pick(PSK()->CmbWPAMode, wpaMode);
    // The single-cipher modes show the settings file's text, the same for both ciphers; the
    // combined mode shows its own fixed "TKIP and AES".
    QCOMPARE(PSK()->LbCipherValue->text(), wpaMode == 2 ? cipherText : QString("same"));
    PSK()->EdtPassphrase->setText("passphrase");
    Press(PSK()->BtnNext);
    QVERIFY(OnConfirmPage());
    QCOMPARE(g_Var.NewProfile.WPAMode, wpaMode);
    QCOMPARE(g_Var.NewProfile.WPACipher, cipher);
}

// Survey codes 2, 3 and 4 select modes 0, 1 and 2.
void TestKeyPages::bridgeModeFromSurvey_data() {
    QTest::addColumn<int>("surveyAuth");
    QTest::addColumn<int>("wpaMode");
    QTest::newRow("WPA-PSK") << 2 << 0;
    QTest::newRow("WPA2-PSK") << 3 << 1;
    QTest::newRow("either") << 4 << 2;
}

void TestKeyPages::bridgeModeFromSurvey() {
    QFETCH(int, surveyAuth);
    QFETCH(int, wpaMode);
    CPageRig rig;
    // Rows 0, 1 and 2 start from stored modes 1, 0 and 1, each different from the mode the survey
    // should select.
    g_Var.NewProfile.WPAMode = 1 - wpaMode % 2; // what the device reported must not win
    g_Var.SurveyAP.Auth = uint8_t(surveyAuth);
    // Bridge mode, where the initial mode is taken from the surveyed access point.
    QVERIFY(ReachKeyPage(rig, 2, DEVICE_WBRIDGE));
    QCOMPARE(PSK()->CmbWPAMode->currentData().toInt(), wpaMode);
    if (wpaMode == 1)
        PSK()->EdtPassphrase->setText("correct horse battery");
    // Only the WPA2 row, with a passphrase typed, names a reference look.
    CheckSubPageLooks(wpaMode == 1 ? "key-psk" : "");
}

void TestKeyPages::backShowsTypedKey() {
    CPageRig rig;
    CopyText(g_Var.NewProfile.PassPhrase, "stored key");
    QVERIFY(ReachKeyPage(rig, 2));
    // On the forward path the edit shows the stored passphrase.
    QCOMPARE(PSK()->EdtPassphrase->text(), QString("stored key"));
    Pick(PSK()->CmbWPAMode, 1);
    PSK()->EdtPassphrase->setText("typed passphrase");
    Press(PSK()->BtnNext);
    QVERIFY(OnConfirmPage());
    // The stored passphrase changes after Next, so going back shows whether the page keeps what
    // was typed or re-reads the store.
    CopyText(g_Var.NewProfile.PassPhrase, "changed meanwhile");
    // From the confirm page one step back returns to the PSK page, and a second step back returns
    // to the security page.
    FormMain->GoBack(0);
    QCOMPARE(Profile()->CurrentSubPage(), static_cast<TFrameBase*>(PSK()));
    QCOMPARE(PSK()->EdtPassphrase->text(), QString("typed passphrase"));
    QCOMPARE(PSK()->CmbWPAMode->currentData().toInt(), 1);
    FormMain->GoBack(0);
    QCOMPARE(Profile()->CurrentSubPage(), static_cast<TFrameBase*>(Profile()->FrameWlProfSecurity1));
}

QTEST_MAIN(TestKeyPages)
#include "test_key_pages.moc"
