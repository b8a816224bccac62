// The wireless profile container and its SSID, wireless mode and security pages, inside the real wizard.
#include "core/AppLook.h"
#include "core/GlobalVar.h"
#include "pages/TFrameDevList.h"
#include "pages/TFramePassword.h"
#include "pages/TFrameSetWlMethod.h"
#include "pages/TFrameSetupMethod.h"
#include "pages/TFrameSiteSurvey.h"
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
#include <QRadioButton>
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

// What the user enters on the profile pages, control by control in the order a user fills them; a list by
// its code.
using Entries = QList<QPair<QString, QString>>;

Entries UserEntries(int security) {
    Entries entries{{"EdtSSID", "typed"}, {"CmbMode", "0"}, {"CmbSecurity", QString::number(security)}};
    if (security == 1)
        entries += Entries{{"CmbWEP", "0"}, {"EdtKey1", "abcde"}, {"CmbAuthen", "1"}};
    else
        entries += Entries{{"CmbWPAMode", "0"}, {"EdtPassphrase", "passphrase"}};
    return entries;
}

// The entries the sub-page in view has, as it shows them ("EdtSSID=typed").
QStringList ShownEntries(const Entries& entries) {
    QStringList shown;
    const TFrameBase* page = Profile()->CurrentSubPage();
    for (const auto& [name, value] : entries)
        if (const auto* edit = page->findChild<QLineEdit*>(name))
            shown << name + "=" + edit->text();
        else if (const auto* combo = page->findChild<QComboBox*>(name))
            shown << name + "=" + combo->currentData().toString();
    return shown;
}

QStringList AsShown(const Entries& entries) {
    QStringList shown;
    for (const auto& [name, value] : entries)
        shown << name + "=" + value;
    return shown;
}

// Types and picks the entries of the sub-page in view as a user does.
void EnterHere(const Entries& entries) {
    TFrameBase* page = Profile()->CurrentSubPage();
    for (const auto& [name, value] : entries)
        if (auto* edit = page->findChild<QLineEdit*>(name)) {
            edit->selectAll();
            QTest::keyClicks(edit, value);
        } else if (auto* combo = page->findChild<QComboBox*>(name)) {
            Pick(combo, value.toInt());
        }
}

// From the SSID page on: notes what each sub-page shows on arrival, enters the user's values and goes on,
// to the confirmation page or, with `stopAt`, until that page is filled.
QStringList WalkProfile(const Entries& entries, const QString& stopAt = {}) {
    QStringList arrived;
    for (int n = 0; n < 6 && Shown() != "FrameWlProfConfirm1"; ++n) {
        const QString page = Shown();
        arrived += ShownEntries(entries);
        EnterHere(entries);
        if (page == stopAt)
            break;
        Press(static_cast<TFrameWlProfPage*>(Profile()->CurrentSubPage())->BtnNext);
    }
    return arrived;
}

bool BackTo(TFrameBase* page) {
    for (int n = 0; n < 10 && FormMain->CurrentPage != page; ++n)
        FormMain->GoBack(0);
    return FormMain->CurrentPage == page;
}

// Next on the setup method page with the DHCP choice on a device that already uses it: nothing is sent and
// the wizard copies the device's profile in anew on its way to the profile.
bool NextFromSetupMethod() {
    Press(FormMain->FrameSetupMethod1->BtnNext);
    if (FormMain->CurrentPage == FormMain->FrameSetWlMethod1) {
        FormMain->FrameSetWlMethod1->RBtnManual->click();
        Press(FormMain->FrameSetWlMethod1->BtnNext);
    }
    return FormMain->CurrentPage == Profile() && Shown() == "FrameWlProfSSID1";
}

// What the password page read from the device: it uses DHCP, its profile differs from every user entry.
void DeviceRead() {
    g_Var.CurIP.DHCP = 1;
    g_Var.ResetProfile(g_Var.CurProfile);
    CopyText(g_Var.CurProfile.SSID, "device");
    g_Var.CurProfile.WlMode = 6;
    g_Var.CurProfile.WEPKeyLen = 1;
    g_Var.CurProfile.Auth = 0;
    g_Var.CurProfile.WPAMode = 1;
}

// An access point of the survey without security.
void SurveyPicked(const char* ssid, uint8_t lastMacByte) {
    g_Var.SurveyAP = SurveyRecord{};
    CopyText(g_Var.SurveyAP.SSID, ssid);
    g_Var.SurveyAP.BSSID[5] = lastMacByte;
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
    void entriesSurviveBackAndNext_data();
    void entriesSurviveBackAndNext();
    void noneForgetsTypedKeys();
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

void TestProfilePages::entriesSurviveBackAndNext_data() {
    QTest::addColumn<QString>("start"); // AP, bridge by hand, or bridge with a surveyed access point
    QTest::addColumn<int>("security");
    QTest::addColumn<QString>("leaveFrom"); // the sub-page the user goes back from
    QTest::addColumn<QString>("between");   // what the user does outside the container
    QTest::addColumn<QString>(
        "freshSSID"); // the SSID preset when the pages start afresh; empty: entries kept
    auto row = [](const char* name, const char* start, int security, const char* leaveFrom,
                  const char* between, const char* freshSSID) {
        QTest::newRow(name) << start << security << leaveFrom << between << freshSSID;
    };
    const char* confirm = "FrameWlProfConfirm1";
    row("AP, WEP, back past the setup method", "AP", 1, confirm, "nothing", "");
    row("AP, WPA-PSK, back past the setup method", "AP", 2, confirm, "nothing", "");
    row("AP, WPA-PSK, back from the key page before Next", "AP", 2, "FrameWlProfPSK1", "nothing", "");
    row("bridge by hand, WEP, back past the setup method", "bridge by hand", 1, confirm, "nothing", "");
    row("bridge, WPA-PSK, the same access point", "surveyed", 2, confirm, "nothing", "");
    row("AP, WEP, another device", "AP", 1, confirm, "device", "device");
    row("AP, WPA-PSK, another device", "AP", 2, confirm, "device", "device");
    row("AP, WEP, the mode changed to bridge", "AP", 1, confirm, "mode", "neighbour");
    row("bridge, WEP, another access point of the same name", "surveyed", 1, confirm, "access point",
        "neighbour");
}

// What the user entered on the profile pages survives Back past the setup method page (where the wizard
// copies the device's profile in anew) and Next, until another device, mode or access point is picked.
void TestProfilePages::entriesSurviveBackAndNext() {
    QFETCH(QString, start);
    QFETCH(int, security);
    QFETCH(QString, leaveFrom);
    QFETCH(QString, between);
    QFETCH(QString, freshSSID);
    CPageRig rig("[Setting]\nNonWorking=1\n");
    g_Var.DeviceMode = start == "AP" ? DEVICE_AP : DEVICE_WBRIDGE;
    g_Var.WlSetupMethod = start == "surveyed" ? 1 : 2;
    DeviceRead();
    SurveyPicked("neighbour", 1);
    TFrameBase* outside = start == "surveyed" ? static_cast<TFrameBase*>(FormMain->FrameSiteSurvey1)
                                              : FormMain->FrameSetupMethod1;
    const auto forward = [&] {
        return outside == FormMain->FrameSiteSurvey1 ? rig.Enter(Profile()) && Shown() == "FrameWlProfSSID1"
                                                     : NextFromSetupMethod();
    };
    QVERIFY(rig.Enter(FormMain->FrameSetupMethod1));
    QVERIFY(forward());
    const Entries entries = UserEntries(security);
    QStringList presets = WalkProfile(entries, leaveFrom);
    QCOMPARE(Shown(), leaveFrom);

    QVERIFY(BackTo(outside));
    if (between == "device") {
        QVERIFY(rig.Enter(FormMain->FrameDevList1));
        FormMain->FrameDevList1->BtnCfgClick(); // test mode goes on without a row
        QVERIFY(rig.WaitForPage(FormMain->FramePassword1));
        DeviceRead();
        QVERIFY(rig.Enter(outside));
    } else if (between == "mode") {
        g_Var.DeviceMode = DEVICE_WBRIDGE; // entered by hand: the profile pages follow the setup method page
        DeviceRead();
    }
    // Leaving the site survey page forgets its pick: picked again, the same one or another of that name.
    if (outside == FormMain->FrameSiteSurvey1)
        SurveyPicked("neighbour", between == "access point" ? 2 : 1);
    QVERIFY(forward());
    const QStringList arrived = WalkProfile(entries);
    presets[0] = "EdtSSID=" + freshSSID;
    QCOMPARE(arrived, freshSSID.isEmpty() ? AsShown(entries) : presets);
    QCOMPARE(Shown(), QString("FrameWlProfConfirm1"));
    const _tag_AP_ROFIILE& p = g_Var.NewProfile;
    QCOMPARE(TextOf(p.SSID), std::string_view("typed"));
    QCOMPARE(p.WlMode, 0);
    QCOMPARE(p.Security, security);
    if (security == 1) {
        QCOMPARE(p.WEPKeyLen, 0);
        QCOMPARE(TextOf(p.WEPKey), std::string_view("abcde"));
        QCOMPARE(p.Auth, 1);
    } else {
        QCOMPARE(p.WPAMode, 0);
        QCOMPARE(TextOf(p.PassPhrase), std::string_view("passphrase"));
    }
    QVERIFY(MessageBoxScript::Shown().isEmpty());
}

// Choosing no security clears the key typed before: WEP chosen again starts from the cleared profile.
void TestProfilePages::noneForgetsTypedKeys() {
    CPageRig rig;
    QVERIFY(EnterProfile(rig));
    WalkProfile(UserEntries(1));
    QCOMPARE(Shown(), QString("FrameWlProfConfirm1"));
    FormMain->GoBack(0);
    FormMain->GoBack(0);
    QCOMPARE(Shown(), QString("FrameWlProfSecurity1"));
    Pick(Profile()->FrameWlProfSecurity1->CmbSecurity, 0);
    Press(Profile()->FrameWlProfSecurity1->BtnNext);
    QCOMPARE(Shown(), QString("FrameWlProfConfirm1"));
    FormMain->GoBack(0);
    Pick(Profile()->FrameWlProfSecurity1->CmbSecurity, 1);
    Press(Profile()->FrameWlProfSecurity1->BtnNext);
    QCOMPARE(Shown(), QString("FrameWlProfWEP1"));
    QCOMPARE(Profile()->FrameWlProfWEP1->EdtKey1->text(), QString());
    QCOMPARE(Profile()->FrameWlProfWEP1->CmbAuthen->currentData().toInt(), 0);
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
    // Forward again from the SSID page, nothing picked by the user on the page: the preset applies again.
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
