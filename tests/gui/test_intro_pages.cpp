// The licence, tutorial, success and welcome pages, and how the first pages and the launcher look: every
// caption fits its control at the pinned font and no two controls overlap. With APWIZ_SCREENSHOTS naming a
// folder, each looked-at window is also saved there as PNG.
#include "controls/TImage.h"
#include "controls/TVelaImage.h"
#include "core/AppLook.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "launcher/TFormAutorun.h"
#include "pages/TFrameDevList.h"
#include "pages/TFrameLicense.h"
#include "pages/TFrameSetupMethod.h"
#include "pages/TFrameSuccess.h"
#include "pages/TFrameTutorial.h"
#include "pages/TFrameTutorial2.h"
#include "pages/TFrameWelcome.h"
#include "pages/TFrameWlModeSel.h"
#include "platform/MessageBox.h"
#include "tests/gui/support/PageLook.h"
#include "tests/support/TestFolder.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {
// Prompt that both the success page's and the welcome page's Exit button show. Each test answers
// it with IDNO and then compares it against what MessageBoxScript recorded.
const char kExitPrompt[] = "Do you want to exit the Setup Wizard?";

const char kShortLicenceRtf[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\r\n"
    "\\pard\\sa200\\sl276\\slmult1\\b\\f0\\fs22\\lang9 END-USER LICENSE AGREEMENT\\b0\\par\r\n"
    "Read this agreement \\i carefully\\i0  before using the software\\'85 It is \\u8220?yours\\u8221? to "
    "keep.\\par\r\n"
    "}\r\n";

// A licence long enough to need the scroll bar, as the screenshot shows it.
const char kLicenceRtf[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}{\\colortbl "
    ";\\red0\\green0\\blue0;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\\pard\\sa120\\f0\\fs20\r\n"
    "\\b END-USER LICENSE AGREEMENT FOR THE VNX-318RB SETUP WIZARD\\b0\\par\r\n"
    "\\i Please read this agreement carefully before you use the software.\\i0\\par\r\n"
    "1. \\b Grant of licence.\\b0  You may install and use the software on any number of computers that you "
    "use "
    "to set up VNX-318RB devices you own.\\par\r\n"
    "2. \\b Restrictions.\\b0  You may not rent, lease or lend the software, nor reverse engineer, decompile "
    "or "
    "disassemble it, except where the law expressly permits it.\\par\r\n"
    "3. \\b No warranty.\\b0  The software is provided \\ldblquote as is\\rdblquote , without warranty of "
    "any "
    "kind.\\par\r\n"
    "4. \\b Limitation of liability.\\b0  In no event shall the supplier be liable for any damages arising "
    "from "
    "the use of the software.\\par\r\n"
    "}\r\n";
} // namespace

// Each test builds a fresh TFormMain through Start and a fresh folder in init. cleanup deletes the
// form, so no page state carries from one test to the next.
class TestIntroPages : public QObject {
    Q_OBJECT
private slots:
    // Settings are loaded from an empty folder before the shared FormRes is built. The picture
    // test later compares each tutorial sheet against FormRes.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void passedOverAsAccepted_data();
    void passedOverAsAccepted();
    void acceptBoxGatesNext();
    void acceptedOnceThenPassedOver();
    void licenceFilesRead_data();
    void licenceFilesRead();
    void skipTutorial_data();
    void skipTutorial();
    void tutorialSheetsShowTheirPictures();
    void successPage();
    void successNextShownBySettings();
    void welcomePage();
    void pagesLookFinished_data();
    void pagesLookFinished();
    void launcherLooksFinished_data();
    void launcherLooksFinished();

private:
    void Start(const QByteArray& ini);
    void RunRequests();
    // Reads the page the wizard is showing at the moment.
    TFrameBase* Current() const { return m_Form->CurrentPage; }
    TFrameLicense* License() const { return m_Form->FrameLicense1; }

    // Recreated in init, so every test writes its ini and licence files into its own empty folder.
    std::unique_ptr<CTestFolder> m_Folder;
    // Owned by the fixture: created in Start and deleted in cleanup.
    TFormMain* m_Form = nullptr;
};

void TestIntroPages::initTestCase() {
    ApplyApplicationLook(*qApp);
    // Keeps the application running when the forms made and deleted by each test close their
    // windows.
    QApplication::setQuitOnLastWindowClosed(false);
    CTestFolder folder;
    folder.LoadSettings();
    FormRes = new TFormRes();
}

void TestIntroPages::cleanupTestCase() {
    delete FormRes;
    FormRes = nullptr;
}

void TestIntroPages::init() {
    m_Folder = std::make_unique<CTestFolder>();
    // Only license.txt exists, so rows that name license.txt find a licence and the row naming
    // gone.txt does not.
    m_Folder->WriteFile("license.txt", "Terms");
    MessageBoxScript::Enable();
}

void TestIntroPages::cleanup() {
    delete m_Form;
    m_Form = nullptr;
    // Drops the deleted form's registration so the next Start can register its own form.
    SetMainWindow(nullptr);
    MessageBoxScript::Clear();
}

// The wizard receives the pages' requests itself; its first Next enters the licence page.
void TestIntroPages::Start(const QByteArray& ini) {
    m_Folder->WriteIni(ini);
    m_Folder->LoadSettings();
    m_Form = new TFormMain();
    SetMainWindow(m_Form);
    // Drains the requests posted while the form starts. For the rows that skip the licence, this
    // carries the wizard through to the tutorial.
    RunRequests();
}

// A page passing itself over posts one more request while the previous one is handled.
void TestIntroPages::RunRequests() {
    // Eight passes bound how long a chain of pass-overs can be. Each pass handles the request
    // posted while the previous one was handled.
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

// The three ways the licence page is passed over: SkipLicense=1, a named file that is absent, and
// no License entry at all.
void TestIntroPages::passedOverAsAccepted_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("SkipLicense set") << QByteArray(
        "[Product]\nLicense=license.txt\n[Setting]\nSkipLicense=1\n");
    QTest::newRow("named but missing") << QByteArray("[Product]\nLicense=gone.txt\n");
    QTest::newRow("not named") << QByteArray();
}

// In every row, being passed over counts as acceptance: the box ends ticked and the global flag is
// set.
void TestIntroPages::passedOverAsAccepted() {
    QFETCH(QByteArray, ini);
    Start(ini);
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(m_Form->FrameTutorial1));
    QVERIFY(License()->ChkAccept->isChecked());
    QVERIFY(g_Var.LicenseAccepted);
}

// Ticking the box toggles Next. A WIZ_NEXT request that bypasses the button shows that the page
// itself also refuses to move on.
void TestIntroPages::acceptBoxGatesNext() {
    Start("[Product]\nLicense=license.txt\n");
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(License()));
    QVERIFY(!License()->ChkAccept->isChecked());
    QVERIFY(!License()->BtnNext->isEnabled());

    License()->ChkAccept->click();
    QVERIFY(License()->BtnNext->isEnabled());
    License()->ChkAccept->click();
    QVERIFY(!License()->BtnNext->isEnabled());
    SendMessage(m_Form, UM_WIZARD, WIZ_NEXT, 0); // a forward request is refused while unticked
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(License()));
    QVERIFY(!g_Var.LicenseAccepted);

    License()->ChkAccept->click();
    // The result is checked straight after SendMessage with no event processing, so the request is
    // handled before SendMessage returns.
    SendMessage(m_Form, UM_WIZARD, WIZ_NEXT, 0);
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(m_Form->FrameTutorial1));
    QVERIFY(g_Var.LicenseAccepted);
}

// Once accepted, the licence page passes itself over on a later visit, yet it is still recorded as
// the tutorial's previous page.
void TestIntroPages::acceptedOnceThenPassedOver() {
    Start("[Product]\nLicense=license.txt\n");
    License()->ChkAccept->click();
    SendMessage(m_Form, UM_WIZARD, WIZ_NEXT, 0);
    QVERIFY(g_Var.LicenseAccepted);

    // Forward into the licence page again in the same run, from the welcome page's Start.
    QVERIFY(m_Form->ShowPage(m_Form->FrameWelcome1, 0, 0));
    m_Form->FrameWelcome1->BtnStart->click();
    // Fewer passes than RunRequests are enough here: Start, then the licence pass-over, then the
    // tutorial.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(m_Form->FrameTutorial1));
    QCOMPARE(m_Form->FrameTutorial1->PrevPage, static_cast<TFrameBase*>(License()));
}

// An empty boldLine means the first character of the document must not be bold.
void TestIntroPages::licenceFilesRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boldLine");
    QTest::newRow("rich text")
        << QByteArray(kShortLicenceRtf)
        << QString("END-USER LICENSE AGREEMENT\nRead this agreement carefully before using "
                   "the software\u2026 It is \u201Cyours\u201D to keep.")
        << "END-USER LICENSE AGREEMENT";
    // CRLF line ends must come out as single newlines.
    QTest::newRow("plain UTF-8") << QByteArray("Licence\r\nCaf\xC3\xA9 \xE2\x82\xAC\r\n")
                                 << QString("Licence\nCaf\u00E9 \u20AC\n") << "";
    // The same text in Windows-1252 bytes must decode to exactly what the UTF-8 row gives.
    QTest::newRow("plain Windows-1252")
        << QByteArray("Licence\r\nCaf\xE9 \x80\r\n") << QString("Licence\nCaf\u00E9 \u20AC\n") << "";
    // The length is given explicitly because the embedded zero bytes would otherwise end the
    // literal after the mark.
    QTest::newRow("plain UTF-16 with mark") << QByteArray("\xFF\xFEO\0K\0", 6) << QString("OK") << "";
}

void TestIntroPages::licenceFilesRead() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, boldLine);
    // Every row is saved as license.rtf, so the format must be recognised from the content and not
    // from the extension.
    m_Folder->WriteFile("license.rtf", bytes);
    Start("[Product]\nLicense=license.rtf\n");
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(License()));
    QTextDocument* document = License()->REdtLicense->document();
    QCOMPARE(document->toPlainText(), text);
    QTextCursor cursor(document);
    cursor.setPosition(1); // the format of the first character
    // Bold and non-bold are checked together. A plain file must not inherit bold, and the rich one
    // must keep it.
    QCOMPARE(cursor.charFormat().fontWeight() == QFont::Bold, !boldLine.isEmpty());
    QCOMPARE(License()->REdtLicense->textCursor().position(), 0); // shown from its start
}

// The result column is the form's result after Back. Zero means the wizard is still open.
void TestIntroPages::skipTutorial_data() {
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QString>("afterNext");
    QTest::addColumn<QString>("afterBack");
    QTest::addColumn<int>("result");
    QTest::newRow("sheets shown") << QByteArray() << "FrameTutorial1"
                                  << "FrameTutorial21" << 0;
    // Back from the device list walks through both sheets and out of the wizard.
    QTest::newRow("SkipTutorial") << QByteArray("[Setting]\nSkipTutorial=1\n") << "FrameDevList1"
                                  << "FrameTutorial1" << 2;
}

void TestIntroPages::skipTutorial() {
    QFETCH(QByteArray, setting);
    QFETCH(QString, afterNext);
    QFETCH(QString, afterBack);
    QFETCH(int, result);
    // The row's settings are appended after the Product section of the same ini.
    Start("[Product]\nLicense=license.txt\n" + setting);
    m_Form->FrameLicense1->ChkAccept->click();
    m_Form->FrameLicense1->BtnNext->click();
    RunRequests();
    QCOMPARE(Current()->objectName(), afterNext);

    // Jumps straight to the device list so that Back starts from the same page in both rows.
    QVERIFY(m_Form->ShowPage(m_Form->FrameDevList1, 0, 0));
    // Unlike SendMessage, a posted request waits for RunRequests to handle it.
    PostMessage(m_Form, UM_WIZARD, WIZ_BACK, 0);
    RunRequests();
    QCOMPARE(Current()->objectName(), afterBack);
    QCOMPARE(m_Form->result(), result);
}

// Both sheets must show FormRes's pictures at their pinned sizes, 516×270 and 553×240.
void TestIntroPages::tutorialSheetsShowTheirPictures() {
    Start("");
    QCOMPARE(m_Form->FrameTutorial1->ImgTutorial->Picture(), FormRes->ImgTutorial->Picture());
    QCOMPARE(m_Form->FrameTutorial21->ImgTutorial2->Picture(), FormRes->ImgTutorial2->Picture());
    QCOMPARE(m_Form->FrameTutorial1->ImgTutorial->size(), QSize(516, 270));
    QCOMPARE(m_Form->FrameTutorial21->ImgTutorial2->size(), QSize(553, 240));
}

// Next is hidden and Exit takes its place. Answering No to the exit prompt keeps the page, and
// Back leads to the wireless-mode page.
void TestIntroPages::successPage() {
    Start("");
    TFrameSuccess* page = m_Form->FrameSuccess1;
    QVERIFY(m_Form->ShowPage(page, 0, 0));
    auto* exit = page->findChild<QAbstractButton*>("BtnExit");
    QVERIFY(page->findChild<QAbstractButton*>("BtnNext")->isHidden());
    // kBtnNextPlace is the geometry Next would occupy, so Exit sits where users expect the forward
    // button.
    QCOMPARE(exit->geometry(), kBtnNextPlace); // Exit at the right-hand place

    MessageBoxScript::SetNextAnswer(IDNO);
    exit->click();
    RunRequests();
    QCOMPARE(MessageBoxScript::Shown(), QStringList{kExitPrompt});
    QCOMPARE(Current(), static_cast<TFrameBase*>(page));

    page->findChild<QAbstractButton*>("BtnBack")->click();
    RunRequests();
    QCOMPARE(Current(), static_cast<TFrameBase*>(m_Form->FrameWlModeSel1));
}

void TestIntroPages::successNextShownBySettings() {
    // The Visible section unhides Next. The TFrameSuccess section replaces the LbSuccess2 caption.
    Start("[FormMain_FrameSuccess1_Visible]\nBtnNext=1\n[TFrameSuccess]\nLbSuccess2=All done.\n");
    TFrameSuccess* page = m_Form->FrameSuccess1;
    QCOMPARE(page->LbSuccess2->text(), QString("All done."));
    QVERIFY(m_Form->ShowPage(page, 0, 0));
    auto* next = page->findChild<QAbstractButton*>("BtnNext");
    QVERIFY(!next->isHidden());
    next->click();
    RunRequests();
    // Next from the success page leads to the setup-method page.
    QCOMPARE(Current(), static_cast<TFrameBase*>(m_Form->FrameSetupMethod1));
}

void TestIntroPages::welcomePage() {
    // Captions for the welcome page's label and button are taken from the TFrameWelcome section.
    Start("[TFrameWelcome]\nLbInfo1=Hello\nBtnStart=Go\n");
    TFrameWelcome* page = m_Form->FrameWelcome1;
    QCOMPARE(page->LbInfo1->text(), QString("Hello"));
    QCOMPARE(page->BtnStart->text(), QString("Go"));
    // In this setup the guide button stays hidden and the reader-install timer stays idle.
    QVERIFY(page->BtnUG->isHidden());
    QVERIFY(!page->TimerInstAcrobat->isActive());
    QVERIFY(m_Form->ShowPage(page, 0, 0));

    MessageBoxScript::SetNextAnswer(IDNO);
    page->BtnExit->click();
    RunRequests();
    QCOMPARE(MessageBoxScript::Shown(), QStringList{kExitPrompt});
    page->BtnStart->click(); // into the licence page, which has no licence to show and passes itself over
    RunRequests();
    // The licence page records the welcome page as the page it came from even though it passed
    // itself over.
    QCOMPARE(m_Form->FrameLicense1->PrevPage, static_cast<TFrameBase*>(page));
    QCOMPARE(Current(), static_cast<TFrameBase*>(m_Form->FrameTutorial1));
}

// The second column is the file name the screenshot is saved under.
void TestIntroPages::pagesLookFinished_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("licence") << "FrameLicense1"
                             << "license-rtf";
    QTest::newRow("tutorial") << "FrameTutorial1"
                              << "tutorial-1";
    QTest::newRow("tutorial 2") << "FrameTutorial21"
                                << "tutorial-2";
    QTest::newRow("success") << "FrameSuccess1"
                             << "success";
    QTest::newRow("welcome") << "FrameWelcome1"
                             << "welcome";
}

void TestIntroPages::pagesLookFinished() {
    QFETCH(QString, page);
    QFETCH(QString, screenshot);
    // The long licence is used so that the screenshot of the licence row shows the scroll bar.
    m_Folder->WriteFile("license.rtf", kLicenceRtf);
    Start("[Product]\nLicense=license.rtf\n");
    auto* shown = m_Form->findChild<TFrameBase*>(page);
    QVERIFY(m_Form->ShowPage(shown, 1, 0)); // backwards: the licence page lets go without its box ticked
    // The form is shown so that its widgets are laid out before their captions and positions are
    // checked.
    m_Form->show();
    CheckLooksFinished(*shown);
    // A screenshot is only saved for a page that passed every look check.
    if (QTest::currentTestFailed())
        return;
    SaveScreenshot(m_Form, screenshot);
}

// The launcher is checked both with and without its user-guide sub-menu open.
void TestIntroPages::launcherLooksFinished_data() {
    QTest::addColumn<bool>("subMenu");
    QTest::newRow("sub-menu closed") << false;
    QTest::newRow("sub-menu open") << true;
}

void TestIntroPages::launcherLooksFinished() {
    QFETCH(bool, subMenu);
    // Loads the folder written in init. The launcher needs no wizard form.
    m_Folder->LoadSettings();
    TFormAutorun launcher;
    // Opens the sub-menu before showing, the same way clicking the guide button would.
    if (subMenu)
        launcher.BtnUGClick();
    launcher.show();
    // Every visible component must lie wholly inside the launcher. The failing control's name is
    // reported.
    for (QObject* component : launcher.Components())
        if (auto* control = qobject_cast<QWidget*>(component); control && !control->isHidden())
            QVERIFY2(launcher.rect().contains(control->geometry()), qPrintable(control->objectName()));
    // The sub-menu's guide entry is visible only when the sub-menu was opened.
    QCOMPARE(launcher.BtnUG_UG->isVisible(), subMenu);
    SaveScreenshot(&launcher, subMenu ? "launcher-guide-menu" : "launcher");
}

// Creates the application the widgets need and runs every test slot.
QTEST_MAIN(TestIntroPages)
#include "test_intro_pages.moc"
