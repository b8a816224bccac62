// The wireless profile container and its SSID, wireless mode and security pages, inside the real wizard.
#include "core/AppLook.h"
#include "core/GlobalVar.h"
#include "pages/TFrameDevList.h"
#include "pages/TFramePassword.h"
#include "pages/TFrameSetWlMethod.h"
#include "pages/TFrameWlProfBand.h"
#include "pages/TFrameWlProfConfirm.h"
#include "pages/TFrameWlProfPSK.h"
#include "pages/TFrameWlProfSSID.h"
#include "pages/TFrameWlProfSecurity.h"
#include "pages/TFrameWlProfWEP.h"
#include "pages/TFrameWlProfWlMode.h"
#include "pages/TFrameWlProfile.h"
#include "platform/MessageBox.h"
#include "tests/gui/support/PageRig.h"
#include "tests/gui/support/ProfileTestKit.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {
QString Shown() {
    const TFrameBase* page = Profile()->CurrentSubPage();
    return page ? page->objectName() : QString("none");
}

void SelectCode(QComboBox* combo, int code) {
    combo->setCurrentIndex(combo->findData(code));
}

QList<int> Codes(const QComboBox* combo) {
    QList<int> codes;
    for (int i = 0; i < combo->count(); ++i)
        codes << combo->itemData(i).toInt();
    return codes;
}

// The container entered forward in access-point mode.
bool EnterProfile(CPageRig& rig, int deviceMode = DEVICE_AP) {
    g_Var.DeviceMode = deviceMode;
    g_Var.WlSetupMethod = 1;
    return rig.Enter(Profile()) && Shown() == "FrameWlProfSSID1";
}
} // namespace

class TestProfilePages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void walkForwardAndBack_data();
    void walkForwardAndBack();
    void backFromSSIDLeaves_data();
    void backFromSSIDLeaves();
    void ssidEntries_data();
    void ssidEntries();
    void ssidTypingStopsAt32();
    void ssidPreset_data();
    void ssidPreset();
    void typedSsidSurvivesBackAndNext_data();
    void typedSsidSurvivesBackAndNext();
    void wirelessModeList();
    void bandPageLeadsToSSID();
    void securityPreset_data();
    void securityPreset();
    void noneClearsKeys();
};

void TestProfilePages::initTestCase() {
    ApplyApplicationLook(*qApp);
}

void TestProfilePages::walkForwardAndBack_data() {
    QTest::addColumn<int>("security");
    QTest::addColumn<QStringList>("pages");
    const QStringList start{"FrameWlProfSSID1", "FrameWlProfWlMode1", "FrameWlProfSecurity1"};
    QTest::newRow("None") << 0 << start + QStringList{"FrameWlProfConfirm1"};
    QTest::newRow("WEP") << 1 << start + QStringList{"FrameWlProfWEP1", "FrameWlProfConfirm1"};
    QTest::newRow("WPA-PSK") << 2 << start + QStringList{"FrameWlProfPSK1", "FrameWlProfConfirm1"};
}

void TestProfilePages::walkForwardAndBack() {
    QFETCH(int, security);
    QFETCH(QStringList, pages);
    CPageRig rig;
    QVERIFY(EnterProfile(rig));
    QStringList forward{Shown()};
    Profile()->FrameWlProfSSID1->EdtSSID->setText("home");
    if (security == 2)
        CheckSubPageLooks("profile-ssid");
    Press(Profile()->FrameWlProfSSID1->BtnNext);
    forward << Shown();
    SelectCode(Profile()->FrameWlProfWlMode1->CmbMode, 6);
    Press(Profile()->FrameWlProfWlMode1->BtnNext);
    forward << Shown();
    SelectCode(Profile()->FrameWlProfSecurity1->CmbSecurity, security);
    Press(Profile()->FrameWlProfSecurity1->BtnNext);
    forward << Shown();
    if (security == 1) {
        SelectCode(Profile()->FrameWlProfWEP1->CmbWEP, 0);
        Profile()->FrameWlProfWEP1->CmbWEPSelect();
        Profile()->FrameWlProfWEP1->EdtKey1->setText("abcde");
        Press(Profile()->FrameWlProfWEP1->BtnNext);
        forward << Shown();
    } else if (security == 2) {
        Profile()->FrameWlProfPSK1->EdtPassphrase->setText("passphrase");
        Press(Profile()->FrameWlProfPSK1->BtnNext);
        forward << Shown();
    }
    QCOMPARE(forward, pages);
    QCOMPARE(FormMain->CurrentPage, static_cast<TFrameBase*>(Profile()));
    QCOMPARE(TextOf(g_Var.NewProfile.SSID), std::string_view("home"));
    QCOMPARE(g_Var.NewProfile.WlMode, 6);
    QCOMPARE(g_Var.NewProfile.Security, security);

    QStringList backward{Shown()};
    while (FormMain->CurrentPage == Profile() && backward.size() <= pages.size()) {
        FormMain->GoBack(0);
        if (FormMain->CurrentPage == Profile())
            backward << Shown();
    }
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(backward, pages);
    QCOMPARE(FormMain->CurrentPage, static_cast<TFrameBase*>(FormMain->FrameSetWlMethod1));
    // Going back showed the entries as the user left them, not the presets.
    QCOMPARE(Profile()->FrameWlProfWlMode1->CmbMode->currentData().toInt(), 6);
    QCOMPARE(Profile()->FrameWlProfSSID1->EdtSSID->text(), QString("home"));
    QVERIFY(MessageBoxScript::Shown().isEmpty());
}

void TestProfilePages::backFromSSIDLeaves_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("to");
    QTest::newRow("AP") << int(DEVICE_AP) << 1 << "FrameSetWlMethod1";
    QTest::newRow("bridge, picked AP") << int(DEVICE_WBRIDGE) << 1 << "FrameSiteSurvey1";
    QTest::newRow("bridge, manual") << int(DEVICE_WBRIDGE) << 2 << "FrameSetupMethod1";
}

// Whatever sub-page came before, Back from the SSID page leaves the container.
void TestProfilePages::backFromSSIDLeaves() {
    QFETCH(int, mode);
    QFETCH(int, method);
    QFETCH(QString, to);
    CPageRig rig;
    QVERIFY(EnterProfile(rig, mode));
    g_Var.WlSetupMethod = method;
    // A pass that ended on the confirmation page, then the SSID page shown again going forward.
    QVERIFY(Profile()->ShowSubPage(Profile()->FrameWlProfConfirm1, 0));
    QVERIFY(Profile()->ShowSubPage(Profile()->FrameWlProfSSID1, 0));
    QCOMPARE(Profile()->FrameWlProfSSID1->PrevPage, static_cast<TFrameBase*>(Profile()->FrameWlProfConfirm1));
    FormMain->GoBack(0);
    QCOMPARE(FormMain->CurrentPage->objectName(), to);
}

void TestProfilePages::ssidEntries_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("32 characters") << QString(32, 'x') << "";
    QTest::newRow("only blanks") << QString("   ") << "";
    QTest::newRow("ampersand and umlaut") << QString("Caf\u00e9 & Bar") << "";
    QTest::newRow("empty") << QString() << "No SSID";
    // 20 characters, 40 bytes: more than the profile holds, refused rather than cut, and said so.
    QTest::newRow("too many bytes") << QString(20, QChar(0x00e9))
                                    << "The SSID is too long: it may have at most 32 bytes, and an accented "
                                       "letter takes two or more of them.";
}

void TestProfilePages::ssidEntries() {
    QFETCH(QString, ssid);
    QFETCH(QString, message);
    CPageRig rig;
    QVERIFY(EnterProfile(rig));
    CopyText(g_Var.NewProfile.SSID, "before");
    g_Var.NewProfile.StdChannel = 6;
    g_Var.NewProfile.ExtChannel = 1;
    Profile()->FrameWlProfSSID1->EdtSSID->setText(ssid);
    Press(Profile()->FrameWlProfSSID1->BtnNext);
    if (message.isEmpty()) {
        QCOMPARE(Shown(), QString("FrameWlProfWlMode1"));
        QCOMPARE(QString::fromUtf8(TextOf(g_Var.NewProfile.SSID)), ssid);
        QCOMPARE(int(g_Var.NewProfile.StdChannel), 0);
        QCOMPARE(int(g_Var.NewProfile.ExtChannel), 0);
        QVERIFY(MessageBoxScript::Shown().isEmpty());
    } else {
        QCOMPARE(Shown(), QString("FrameWlProfSSID1"));
        QCOMPARE(MessageBoxScript::Shown(), QStringList{message});
        QCOMPARE(TextOf(g_Var.NewProfile.SSID), std::string_view("before"));
        QCOMPARE(int(g_Var.NewProfile.StdChannel), 6);
    }
}

void TestProfilePages::ssidTypingStopsAt32() {
    CPageRig rig;
    QVERIFY(EnterProfile(rig));
    QLineEdit* edit = Profile()->FrameWlProfSSID1->EdtSSID;
    edit->clear();
    QTest::keyClicks(edit, QString(40, 'a'));
    QCOMPARE(edit->text(), QString(32, 'a'));
}

void TestProfilePages::ssidPreset_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shown");
    QTest::newRow("AP, settings file")
        << QByteArray("[Setting]\nSSID=FromIni\n") << int(DEVICE_AP) << "FromIni";
    QTest::newRow("AP, profile") << QByteArray() << int(DEVICE_AP) << "profile";
    // Shown cut to what may be typed, before the user goes on.
    QTest::newRow("AP, name too long")
        << QByteArray("[Setting]\nSSID=" + QByteArray(40, 'n') + "\n") << int(DEVICE_AP) << QString(32, 'n');
    QTest::newRow("bridge, surveyed AP")
        << QByteArray("[Setting]\nSSID=FromIni\n") << int(DEVICE_WBRIDGE) << "surveyed";
}

void TestProfilePages::ssidPreset() {
    QFETCH(QByteArray, ini);
    QFETCH(int, mode);
    QFETCH(QString, shown);
    CPageRig rig(ini);
    CopyText(g_Var.NewProfile.SSID, "profile");
    CopyText(g_Var.SurveyAP.SSID, "surveyed");
    QVERIFY(EnterProfile(rig, mode));
    QCOMPARE(Profile()->FrameWlProfSSID1->EdtSSID->text(), shown);
}

void TestProfilePages::typedSsidSurvivesBackAndNext_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("between"); // what the user does outside the container
    QTest::addColumn<QString>("shown");
    QTest::newRow("AP, back and next") << int(DEVICE_AP) << "nothing"
                                       << "typed";
    QTest::newRow("AP, another device picked") << int(DEVICE_AP) << "device"
                                               << "FromIni";
    QTest::newRow("bridge, same access point") << int(DEVICE_WBRIDGE) << "nothing"
                                               << "typed";
    QTest::newRow("bridge, another access point") << int(DEVICE_WBRIDGE) << "access point"
                                                  << "other";
}

// The forward preset fills the box only while the user has not typed a name for the device (and access
// point) picked.
void TestProfilePages::typedSsidSurvivesBackAndNext() {
    QFETCH(int, mode);
    QFETCH(QString, between);
    QFETCH(QString, shown);
    CPageRig rig("[Setting]\nSSID=FromIni\nNonWorking=1\n");
    CopyText(g_Var.SurveyAP.SSID, "surveyed");
    QVERIFY(EnterProfile(rig, mode));
    QLineEdit* edit = Profile()->FrameWlProfSSID1->EdtSSID;
    edit->selectAll();
    QTest::keyClicks(edit, "typed");
    FormMain->GoBack(0);
    QVERIFY(FormMain->CurrentPage != Profile());
    if (between == "device") {
        QVERIFY(rig.Enter(FormMain->FrameDevList1));
        FormMain->FrameDevList1->BtnCfgClick(); // test mode goes on without a row
        QVERIFY(rig.WaitForPage(FormMain->FramePassword1));
    }
    // Picked again on the survey page: the same access point, or another one.
    CopyText(g_Var.SurveyAP.SSID, between == "access point" ? "other" : "surveyed");
    QVERIFY(EnterProfile(rig, mode));
    QCOMPARE(edit->text(), shown);
}

void TestProfilePages::wirelessModeList() {
    CPageRig rig;
    g_Var.NewProfile.WlMode = 6; // as the device reported it
    QVERIFY(EnterProfile(rig));
    Profile()->FrameWlProfSSID1->EdtSSID->setText("home");
    Press(Profile()->FrameWlProfSSID1->BtnNext);
    QComboBox* modes = Profile()->FrameWlProfWlMode1->CmbMode;
    QCOMPARE(Codes(modes), (QList<int>{9, 0, 6}));
    QCOMPARE(modes->itemText(0), QString("2.4GHz 802.11 b/g/n mixed mode"));
    QCOMPARE(modes->itemText(1), QString("2.4GHz 802.11 b/g mixed mode"));
    QCOMPARE(modes->itemText(2), QString("2.4GHz 802.11 n only"));
    QCOMPARE(modes->currentData().toInt(), 9);
    CheckSubPageLooks("");
    SelectCode(modes, 0);
    Press(Profile()->FrameWlProfWlMode1->BtnNext);
    QCOMPARE(g_Var.NewProfile.WlMode, 0);
    // Forward again from the SSID page: the preset wins over the last choice.
    FormMain->GoBack(0);
    FormMain->GoBack(0);
    Press(Profile()->FrameWlProfSSID1->BtnNext);
    QCOMPARE(modes->currentData().toInt(), 9);
}

// No step leads to the band page; were it shown, its Next goes on to the SSID page.
void TestProfilePages::bandPageLeadsToSSID() {
    CPageRig rig;
    QVERIFY(EnterProfile(rig));
    QVERIFY(Profile()->ShowSubPage(Profile()->FrameWlProfBand1, 0));
    CheckSubPageLooks("");
    Press(Profile()->FrameWlProfBand1->BtnNext);
    QCOMPARE(Shown(), QString("FrameWlProfSSID1"));
}

void TestProfilePages::securityPreset_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("encryption");
    QTest::addColumn<int>("auth");
    QTest::addColumn<int>("security");
    QTest::newRow("AP ignores the survey") << int(DEVICE_AP) << 1 << 0 << 0;
    QTest::newRow("bridge, open AP") << int(DEVICE_WBRIDGE) << 0 << 2 << 0;
    QTest::newRow("bridge, WEP") << int(DEVICE_WBRIDGE) << 1 << 0 << 1;
    QTest::newRow("bridge, TKIP WPA-PSK") << int(DEVICE_WBRIDGE) << 2 << 2 << 2;
    QTest::newRow("bridge, AES WPA2-PSK") << int(DEVICE_WBRIDGE) << 3 << 3 << 2;
    QTest::newRow("bridge, AES either PSK") << int(DEVICE_WBRIDGE) << 3 << 4 << 2;
    QTest::newRow("bridge, TKIP enterprise") << int(DEVICE_WBRIDGE) << 2 << 5 << 0;
    QTest::newRow("bridge, AES open auth") << int(DEVICE_WBRIDGE) << 3 << 1 << 0;
}

void TestProfilePages::securityPreset() {
    QFETCH(int, mode);
    QFETCH(int, encryption);
    QFETCH(int, auth);
    QFETCH(int, security);
    CPageRig rig;
    CopyText(g_Var.SurveyAP.SSID, "neighbour");
    g_Var.SurveyAP.Encryption = uint8_t(encryption);
    g_Var.SurveyAP.Auth = uint8_t(auth);
    g_Var.NewProfile.Security = 1;
    QVERIFY(EnterProfile(rig, mode));
    Press(Profile()->FrameWlProfSSID1->BtnNext);
    Press(Profile()->FrameWlProfWlMode1->BtnNext);
    QCOMPARE(Shown(), QString("FrameWlProfSecurity1"));
    QComboBox* list = Profile()->FrameWlProfSecurity1->CmbSecurity;
    QCOMPARE(Codes(list), (QList<int>{0, 1, 2}));
    QCOMPARE(list->currentData().toInt(), security);
    CheckSubPageLooks(security == 2 ? "profile-security" : "");
}

void TestProfilePages::noneClearsKeys() {
    CPageRig rig;
    QVERIFY(EnterProfile(rig));
    _tag_AP_ROFIILE& p = g_Var.NewProfile;
    p.Auth = 1;
    p.WEPKeyLen = 1;
    p.WEPKeyIndex = 3;
    p.WPAMode = 0;
    p.WPACipher = 0;
    std::fill(std::begin(p.WEPKey), std::end(p.WEPKey), 'k');
    std::fill(std::begin(p.PassPhrase), std::end(p.PassPhrase), 'p');
    QVERIFY(Profile()->ShowSubPage(Profile()->FrameWlProfSecurity1, 0));
    SelectCode(Profile()->FrameWlProfSecurity1->CmbSecurity, 0);
    Press(Profile()->FrameWlProfSecurity1->BtnNext);
    QCOMPARE(Shown(), QString("FrameWlProfConfirm1"));
    QCOMPARE(p.Security, 0);
    QCOMPARE(p.Auth, 0);
    QCOMPARE(p.WEPKeyLen, 0);
    QCOMPARE(p.WEPKeyIndex, 1);
    QCOMPARE(p.WPAMode, 2);
    QCOMPARE(p.WPACipher, 2);
    QVERIFY(std::all_of(std::begin(p.WEPKey), std::end(p.WEPKey), [](char c) { return c == 0; }));
    QVERIFY(std::all_of(std::begin(p.PassPhrase), std::end(p.PassPhrase), [](char c) { return c == 0; }));
}

QTEST_MAIN(TestProfilePages)
#include "test_profile_pages.moc"
