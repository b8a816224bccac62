// The wizard's page switch and its Next and Back routing over the wizard state.
#include "core/GlobalVar.h"
#include "pages/FrameBase.h"
#include "pages/TFrameDevList.h"
#include "pages/TFrameLicense.h"
#include "pages/TFrameSetWlMethod.h"
#include "pages/TFrameSetupMethod.h"
#include "pages/TFrameWPSMethod.h"
#include "pages/TFrameWlProfConfirm.h"
#include "pages/TFrameWlProfSSID.h"
#include "pages/TFrameWlProfile.h"
#include "platform/MessageBox.h"
#include "tests/support/TestFolder.h"
#include "wizard/FormMain.h"

#include <QRadioButton>
#include <QtTest>

namespace {
// A page that records what the wizard asked of it and can refuse to be entered.
class CProbePage : public TFrameBase {
public:
    using TFrameBase::TFrameBase;
    // Refuses when RefuseEnter is set; otherwise it leaves the answer to the base page.
    bool CanEnter(TFrameBase* from, int back, LPARAM param) override {
        return !RefuseEnter && TFrameBase::CanEnter(from, back, param);
    }
    // Counts every call before deferring to the base page, so a test can tell whether, and how
    // often, the wizard asked this page to let it go.
    bool CanLeave(TFrameBase* to, int back, LPARAM param) override {
        ++LeaveAsked;
        return TFrameBase::CanLeave(to, back, param);
    }
    bool RefuseEnter = false;
    int LeaveAsked = 0;
};

// Maps a null page to "none", the same name Page() turns back into nullptr, so the tables can
// compare targets as plain strings.
QString NameOf(const QObject* page) {
    return page ? page->objectName() : QString("none");
}
} // namespace

// A fresh TFormMain is built before each test function and each data row, and deleted after it.
// The licence file and settings are written only once, for the whole run.
class TestWizardRouting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstNextShowsLicence();
    void next_data();
    void next();
    void back_data();
    void back();
    void vetoKeepsOldPage();
    void backFromWpsEntersMethodPageForward();
    void exitAnsweredNo();
    void exitAnsweredYes();

private:
    TFrameBase* Page(const QString& name) const;
    CTestFolder m_Folder;
    TFormMain* m_Form = nullptr;
};

// A licence file named in the settings makes the licence page the first one shown. The first-Next
// test depends on this.
void TestWizardRouting::initTestCase() {
    m_Folder.WriteFile("license.txt", "Terms");
    m_Folder.WriteIni("[Product]\nLicense=license.txt\n");
    m_Folder.LoadSettings();
}

void TestWizardRouting::init() {
    // Message boxes are answered from the script instead of waiting for the user. The exit tests
    // use this to choose Yes or No and to read the texts shown.
    MessageBoxScript::Enable();
    m_Form = new TFormMain();
}

void TestWizardRouting::cleanup() {
    delete m_Form;
    MessageBoxScript::Clear();
}

// "none" gives nullptr. Any other name is looked up among the wizard's child pages, so a misspelt
// name also gives nullptr.
TFrameBase* TestWizardRouting::Page(const QString& name) const {
    return name == "none" ? nullptr : m_Form->findChild<TFrameBase*>(name);
}

// No page is current right after construction. The first page appears only once the posted Next
// has been processed.
void TestWizardRouting::firstNextShowsLicence() {
    QCOMPARE(m_Form->CurrentPage, nullptr);
    QCoreApplication::processEvents(); // the wizard posts its first Next to itself at creation
    QCOMPARE(NameOf(m_Form->CurrentPage), QString("FrameLicense1"));
    QVERIFY(!m_Form->FrameLicense1->isHidden());

    // Going back from the first page ends the wizard with result 2, as the "licence ends" row of
    // back_data also expects.
    m_Form->GoBack(0);
    QCOMPARE(m_Form->result(), 2);
    QCOMPARE(NameOf(m_Form->CurrentPage), QString("FrameLicense1")); // shown again when reopened
}

// Each row gives the current page and the wizard state before NextTarget: device mode, setup
// method, wireless setup method and the static IP radio button. It then gives the expected target
// page, the setup method afterwards, and whether the current IP and profile were copied into the
// new ones. An empty target means no page, which is compared as "none".
void TestWizardRouting::next_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("wireless");
    QTest::addColumn<bool>("staticIp");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("setupAfter");
    QTest::addColumn<bool>("copied");
    auto row = [](const char* name, const char* from, int mode, int setup, int wireless, bool staticIp,
                  const char* to, int setupAfter, bool copied) {
        QTest::newRow(name) << from << mode << setup << wireless << staticIp << to << setupAfter << copied;
    };
    row("none", "none", 1, 0, 0, false, "FrameLicense1", 0, false);
    row("welcome", "FrameWelcome1", 1, 0, 0, false, "FrameLicense1", 0, false);
    row("licence", "FrameLicense1", 1, 0, 0, false, "FrameTutorial1", 0, false);
    row("tutorial", "FrameTutorial1", 1, 0, 0, false, "FrameTutorial21", 0, false);
    row("tutorial 2", "FrameTutorial21", 1, 0, 0, false, "FrameDevList1", 0, false);
    row("device list", "FrameDevList1", 1, 0, 0, false, "FramePassword1", 0, false);
    row("password", "FramePassword1", 1, 0, 0, false, "FrameWlModeSel1", 0, false);
    row("mode, AP", "FrameWlModeSel1", 1, 0, 0, false, "FrameSetupMethod1", 0, false);
    row("mode, bridge", "FrameWlModeSel1", 2, 0, 0, false, "FrameSiteSurvey1", 0, false);
    row("setup IP, static", "FrameSetupMethod1", 1, 0, 0, true, "FrameDevIPCfg1", 0, false);
    // Dynamic IP: NextTarget sets SetupMethod from 0 to 1 and copies the current settings,
    // skipping the IP page. The static row above keeps 0 and copies nothing yet; that happens when
    // leaving the IP page.
    row("setup IP, dynamic, AP", "FrameSetupMethod1", 1, 0, 0, false, "FrameSetWlMethod1", 1, true);
    row("setup IP, dynamic, bridge", "FrameSetupMethod1", 2, 0, 0, false, "FrameWlProfile1", 1, true);
    row("setup wireless, AP", "FrameSetupMethod1", 1, 1, 0, true, "FrameSetWlMethod1", 1, false);
    row("setup wireless, bridge", "FrameSetupMethod1", 2, 1, 0, false, "FrameWlProfile1", 1, false);
    // Advanced setup has no next page, and SetupMethod stays at 2.
    row("setup advanced", "FrameSetupMethod1", 1, 2, 0, false, "", 2, false);
    row("IP page, AP", "FrameDevIPCfg1", 1, 0, 0, true, "FrameSetWlMethod1", 1, true);
    row("IP page, bridge", "FrameDevIPCfg1", 2, 0, 0, true, "FrameWlProfile1", 1, true);
    row("method WPS", "FrameSetWlMethod1", 1, 1, 0, false, "FrameWPSMethod1", 1, false);
    row("method manual, AP", "FrameSetWlMethod1", 1, 1, 1, false, "FrameWlProfile1", 1, false);
    row("method manual, bridge", "FrameSetWlMethod1", 2, 1, 1, false, "FrameSiteSurvey1", 1, false);
    row("method other", "FrameSetWlMethod1", 1, 1, 2, false, "", 1, false);
    row("survey WPS", "FrameSiteSurvey1", 2, 1, 0, false, "FrameWPSMethod1", 1, false);
    row("survey picked", "FrameSiteSurvey1", 2, 1, 1, false, "FrameWlProfile1", 1, false);
    row("survey manual", "FrameSiteSurvey1", 2, 1, 2, false, "FrameSetupMethod1", 1, false);
    row("survey other", "FrameSiteSurvey1", 2, 1, 3, false, "", 1, false);
    row("profile leaves", "FrameWlProfile1", 1, 1, 1, false, "FrameSuccess1", 1, false);
    row("WPS", "FrameWPSMethod1", 1, 1, 0, false, "FrameSuccess1", 1, false);
    row("success", "FrameSuccess1", 1, 1, 0, false, "FrameSetupMethod1", 1, false);
    row("ad-hoc", "FrameAdhocMode1", 1, 1, 0, false, "", 1, false);
    row("wireless config", "FrameWlConfig1", 1, 1, 0, false, "", 1, false);
}

// CurIP and NewIP get different values, as do the two SSIDs ("current" and "new"). A copy made by
// NextTarget then shows as NewIP equal to CurIP and a new SSID of "current".
void TestWizardRouting::next() {
    QFETCH(QString, from);
    QFETCH(int, mode);
    QFETCH(int, setup);
    QFETCH(int, wireless);
    QFETCH(bool, staticIp);
    QFETCH(QString, to);
    QFETCH(int, setupAfter);
    QFETCH(bool, copied);
    g_Var.DeviceMode = mode;
    g_Var.SetupMethod = setup;
    g_Var.WlSetupMethod = wireless;
    g_Var.CurIP.IP = 0x0A000001;
    g_Var.NewIP.IP = 0;
    CopyText(g_Var.CurProfile.SSID, "current");
    CopyText(g_Var.NewProfile.SSID, "new");
    m_Form->FrameSetupMethod1->RBtnSetIP->setChecked(staticIp);
    // CurrentPage is assigned directly, without ShowPage, so no page is asked to be entered or
    // left. Only the routing is under test.
    m_Form->CurrentPage = Page(from);
    // The profile page hands Next to the wizard only from its last sub-page.
    if (from == "FrameWlProfile1")
        QVERIFY(m_Form->FrameWlProfile1->ShowSubPage(m_Form->FrameWlProfile1->FrameWlProfConfirm1, 0));

    // Besides naming the target, NextTarget may change the wizard state. The two checks after it
    // catch that, for example SetupMethod going from 0 to 1 on the dynamic IP rows.
    QCOMPARE(NameOf(m_Form->NextTarget()), to.isEmpty() ? QString("none") : to);
    QCOMPARE(g_Var.SetupMethod, setupAfter);
    QCOMPARE(g_Var.NewIP.IP == 0x0A000001, copied);
    QCOMPARE(TextOf(g_Var.NewProfile.SSID) == "current", copied);
}

// Each row gives the page and state before BackRoute. It then gives the expected target, whether
// the route ends the wizard, and the back flag the target is entered with. The flag is 0 (forward)
// only for the access-point WPS row.
void TestWizardRouting::back_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("wireless");
    QTest::addColumn<bool>("staticIp");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("back");
    QTest::addColumn<bool>("ends");
    auto row = [](const char* name, const char* from, int mode, int wireless, bool staticIp, const char* to,
                  int back, bool ends) {
        QTest::newRow(name) << from << mode << wireless << staticIp << to << back << ends;
    };
    row("none", "none", 1, 0, false, "none", 1, false);
    row("welcome", "FrameWelcome1", 1, 0, false, "none", 1, false);
    row("ad-hoc", "FrameAdhocMode1", 1, 0, false, "none", 1, false);
    row("wireless config", "FrameWlConfig1", 1, 0, false, "none", 1, false);
    row("licence ends", "FrameLicense1", 1, 0, false, "none", 1, true);
    row("tutorial ends", "FrameTutorial1", 1, 0, false, "none", 1, true);
    row("tutorial 2", "FrameTutorial21", 1, 0, false, "FrameTutorial1", 1, false);
    row("device list", "FrameDevList1", 1, 0, false, "FrameTutorial21", 1, false);
    row("password", "FramePassword1", 1, 0, false, "FrameDevList1", 1, false);
    row("mode", "FrameWlModeSel1", 1, 0, false, "FrameDevList1", 1, false);
    row("setup, AP", "FrameSetupMethod1", 1, 0, false, "FrameWlModeSel1", 1, false);
    row("setup, bridge", "FrameSetupMethod1", 2, 0, false, "FrameSiteSurvey1", 1, false);
    row("IP page", "FrameDevIPCfg1", 1, 0, true, "FrameSetupMethod1", 1, false);
    row("method, static", "FrameSetWlMethod1", 1, 0, true, "FrameDevIPCfg1", 1, false);
    row("method, dynamic", "FrameSetWlMethod1", 1, 0, false, "FrameSetupMethod1", 1, false);
    row("survey", "FrameSiteSurvey1", 2, 0, false, "FrameWlModeSel1", 1, false);
    row("profile, AP", "FrameWlProfile1", 1, 1, false, "FrameSetWlMethod1", 1, false);
    row("profile, picked AP", "FrameWlProfile1", 2, 1, false, "FrameSiteSurvey1", 1, false);
    row("profile, manual static", "FrameWlProfile1", 2, 2, true, "FrameDevIPCfg1", 1, false);
    row("profile, manual dynamic", "FrameWlProfile1", 2, 2, false, "FrameSetupMethod1", 1, false);
    row("profile, other", "FrameWlProfile1", 2, 0, false, "none", 1, false);
    // In access-point mode Back from the WPS page enters the method page as a forward entry, with
    // back 0. backFromWpsEntersMethodPageForward checks the effect through GoBack.
    row("WPS, AP goes forward", "FrameWPSMethod1", 1, 0, false, "FrameSetWlMethod1", 0, false);
    row("WPS, bridge", "FrameWPSMethod1", 2, 0, false, "FrameSiteSurvey1", 1, false);
    row("success", "FrameSuccess1", 1, 0, false, "FrameWlModeSel1", 1, false);
}

void TestWizardRouting::back() {
    QFETCH(QString, from);
    QFETCH(int, mode);
    QFETCH(int, wireless);
    QFETCH(bool, staticIp);
    QFETCH(QString, to);
    QFETCH(int, back);
    QFETCH(bool, ends);
    g_Var.DeviceMode = mode;
    g_Var.WlSetupMethod = wireless;
    m_Form->FrameSetupMethod1->RBtnSetIP->setChecked(staticIp);
    m_Form->CurrentPage = Page(from);
    // ... and Back only from its first.
    if (from == "FrameWlProfile1")
        QVERIFY(m_Form->FrameWlProfile1->ShowSubPage(m_Form->FrameWlProfile1->FrameWlProfSSID1, 0));

    // BackRoute only computes the route. Nothing is shown, so the current page stays as assigned
    // above.
    const TFormMain::Route route = m_Form->BackRoute();
    QCOMPARE(NameOf(route.target), to);
    QCOMPARE(route.endWizard, ends);
    // A route without a target carries no meaningful back flag, so the flag is compared only when
    // there is a page.
    if (route.target)
        QCOMPARE(route.back, back);
}

// The second ShowPage is refused by the page being entered. The wizard must keep the old page
// current and visible, keep the new one hidden, and have asked the old page exactly once.
void TestWizardRouting::vetoKeepsOldPage() {
    auto* from = new CProbePage(m_Form);
    auto* to = new CProbePage(m_Form);
    from->hide(); // as the wizard keeps every page it does not show
    to->hide();
    QVERIFY(m_Form->ShowPage(from, 0, 0));
    to->RefuseEnter = true;
    QVERIFY(!m_Form->ShowPage(to, 0, 0));
    QCOMPARE(m_Form->CurrentPage, from);
    QCOMPARE(from->LeaveAsked, 1); // the page being left is asked first
    QVERIFY(!from->isHidden());
    QVERIFY(to->isHidden());
    // Showing the page that is already current succeeds without asking that page to be left again,
    // so LeaveAsked stays at 1.
    QVERIFY(m_Form->ShowPage(from, 1, 0)); // the page shown now: nothing to do
    QCOMPARE(from->LeaveAsked, 1);
}

// GoBack must land on the method page and record the WPS page as that page's PrevPage.
void TestWizardRouting::backFromWpsEntersMethodPageForward() {
    g_Var.DeviceMode = DEVICE_AP;
    QVERIFY(m_Form->ShowPage(m_Form->FrameWPSMethod1, 0, 0));
    m_Form->GoBack(0);
    QCOMPARE(NameOf(m_Form->CurrentPage), QString("FrameSetWlMethod1"));
    QCOMPARE(NameOf(m_Form->FrameSetWlMethod1->PrevPage), QString("FrameWPSMethod1"));
}

// Answering No to the exit question must leave the result at 0 and keep the current page. It must
// also leave the device mode untouched.
void TestWizardRouting::exitAnsweredNo() {
    QVERIFY(m_Form->ShowPage(m_Form->FrameDevList1, 0, 0));
    // The mode is set after the page is shown, so an unchanged value afterwards shows that the
    // declined exit path did not reset it.
    g_Var.DeviceMode = DEVICE_WBRIDGE;
    MessageBoxScript::SetNextAnswer(IDNO);
    SendMessage(m_Form, UM_WIZARD, WIZ_EXIT, 0);
    QCOMPARE(MessageBoxScript::Shown(), QStringList{"Do you want to exit the Setup Wizard?"});
    QCOMPARE(m_Form->result(), 0);
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(m_Form->FrameDevList1));
    QCOMPARE(g_Var.DeviceMode, int(DEVICE_WBRIDGE));
}

// A confirmed exit gives result 1, which differs from the 2 that backing out of the first page
// gives.
void TestWizardRouting::exitAnsweredYes() {
    MessageBoxScript::SetNextAnswer(IDYES);
    SendMessage(m_Form, UM_WIZARD, WIZ_EXIT, 0);
    QCOMPARE(m_Form->result(), 1);
}

QTEST_MAIN(TestWizardRouting)
#include "test_wizard_routing.moc"
