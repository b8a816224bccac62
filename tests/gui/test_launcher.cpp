// The launcher: its buttons and guide sub-menu, the wizard run from it, the messages it passes on, the shell
// entries, and the user-guide entry with its installer watch (shared with the welcome page).
#include "controls/TTrifaceBtn.h"
#include "controls/TVelaImage.h"
#include "core/AppLook.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "core/UserGuideEntry.h"
#include "launcher/TFormAutorun.h"
#include "pages/FrameBase.h"
#include "pages/TFrameLicense.h"
#include "pages/TFrameTutorial.h"
#include "pages/TFrameTutorial2.h"
#include "pages/TFrameWelcome.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/TimerFactory.h"
#include "platform/WindowFinder.h"
#include "tests/support/TestFolder.h"
#include "wizard/FormMain.h"

#include <QFile>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Records what the launcher hands to the desktop; whether a program opens a file type stays the desktop's
// own answer (from the test's XDG folders).
class CFakeShell : public CShell {
public:
    // Records the target and answers with `OpenResult`, which rows set to false to act as a
    // desktop refusing to open.
    bool Open(const QString& target) override {
        Calls << "open:" + target;
        return OpenResult;
    }
    // Folder requests are recorded and always succeed.
    bool Explore(const QString& folder) override {
        Calls << "explore:" + folder;
        return true;
    }
    // Only the program is recorded; its arguments are ignored.
    bool StartDetached(const QString& program, const QStringList&) override {
        Calls << "start:" + program;
        return StartResult;
    }
    // Every request in order, each prefixed by its kind. `init` resets the list and both results
    // by assigning a fresh instance.
    QStringList Calls;
    bool OpenResult = true;
    bool StartResult = true;
};

// Answers "is the setup window there" from a script, one answer per question, and notes the watch's
// interval at every question.
class CScriptedFinder : public CWindowFinder {
public:
    // Before answering, records the title asked for and the watch timer's current interval (-1
    // when no timer is set). Answers are taken from the front of the script; once the script is
    // empty every answer is false, so a watch that outlives its script sees no window.
    bool TopLevelWindowExists(const QString& title) override {
        Titles << title;
        Intervals << (Timer ? Timer->interval() : -1);
        return !Script.isEmpty() && Script.takeFirst();
    }
    QList<bool> Script;
    QList<int> Intervals;
    QStringList Titles;
    // Set to the owner's watch timer, so the interval in force at each question can be compared.
    QTimer* Timer = nullptr;
};

// A page that records the engine messages the wizard passes to it.
class CProbePage : public TFrameBase {
public:
    using TFrameBase::TFrameBase;
    // Formats the message number in hex, then `WParam` and `LParam` in decimal, for example
    // "8066/4/77".
    void HandleMessage(CMessage& message) override {
        Received << QString("%1/%2/%3").arg(message.Msg, 0, 16).arg(message.WParam).arg(message.LParam);
    }
    QStringList Received;
};

// Counts `Close` events reaching a window; the filter returns false, so each close still goes
// ahead.
class CCloseCounter : public QObject {
public:
    explicit CCloseCounter(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close)
            ++Count;
        return false;
    }
    int Count = 0;
};

// The launcher and the welcome page each have the user-guide entry, with a watch of their own.
const QStringList kOwners{"launcher", "welcome"};

// Returns a pointer into one static buffer that the next call overwrites, so each result must be
// used, as the `newRow` calls use it, before the next call.
const char* RowName(const QString& owner, const char* row) {
    static QByteArray name;
    name = (owner + ": " + row).toUtf8();
    return name.constData();
}

// The exact texts the message boxes show, compared against `MessageBoxScript::Shown()`.
const char kGuideMissing[] = "Unable to open the user guide.";
const char kOffer[] = "Acrobat Reader is not installed. Would you like to install it now?";
const char kSetupMissing[] = "Unable to find Acrobat Reader setup file.";

// With the time scale of these tests, 10 s of the watch last 10 ms.
const double kScale = 0.001;
} // namespace

// `init` gives each test a new program folder and reset fakes; `cleanup` deletes both windows and
// the association folders, so no test sees another's windows or file-type handlers.
class TestLauncher : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void subMenuTwiceRestoresPlaces();
    void settingsFileOverridesCaptionsAndLayout();
    void backgroundDragsWindow();
    void wizardResult_data();
    void wizardResult();
    void closingWizardWindowAsks_data();
    void closingWizardWindowAsks();
    void relaysWizardAndEngineMessages();
    void shellEntries_data();
    void shellEntries();

    void openUserGuide_data();
    void openUserGuide();
    void guideNotOpened_data();
    void guideNotOpened();
    void installOffer_data();
    void installOffer();
    void secondClickDuringWatchDoesNotAskAgain();
    void watchTicks_data();
    void watchTicks();

private:
    void Start(const QByteArray& ini);
    void WriteGuide(bool handled);
    void InstallHandler();
    void ClickUserGuide(const QString& owner);
    QTimer* WatchTimer(const QString& owner);
    const CUserGuideEntry& Guide(const QString& owner);

    // Temporary folder whose subfolders serve as the XDG folders for the whole run.
    QTemporaryDir m_Xdg;
    // Replaced in every `init`, so each test writes its settings and files into an empty folder.
    std::unique_ptr<CTestFolder> m_Folder;
    // Both fakes are installed once in `initTestCase` and removed in `cleanupTestCase`; `init`
    // only resets their contents.
    CFakeShell m_Shell;
    CScriptedFinder m_Finder;
};

void TestLauncher::initTestCase() {
    ApplyApplicationLook(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop's file-type associations come from these folders only; the MIME database stays the
    // system's.
    qputenv("XDG_CONFIG_HOME", m_Xdg.filePath("config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", m_Xdg.filePath("etc").toUtf8());
    qputenv("XDG_DATA_HOME", m_Xdg.filePath("data").toUtf8());
    qputenv("XDG_DATA_DIRS", m_Xdg.filePath("share").toUtf8());
    // `share` is created first, so the link to the system MIME database can be placed inside it.
    QDir().mkpath(m_Xdg.filePath("share"));
    QFile::link("/usr/share/mime", m_Xdg.filePath("share/mime"));
    // Set before any window or timer is built, so every watch interval is scaled.
    CTimerFactory::SetScaleForTests(kScale);
    SetShellForTests(&m_Shell);
    SetWindowFinderForTests(&m_Finder);
    // Settings are loaded from a throwaway folder before `TFormRes` is built; the resource form
    // then lives for the whole run and is deleted in `cleanupTestCase`.
    CTestFolder folder;
    folder.LoadSettings();
    FormRes = new TFormRes();
}

// Undoes `initTestCase`: frees the resources, detaches both fakes and restores real timer lengths.
void TestLauncher::cleanupTestCase() {
    delete FormRes;
    FormRes = nullptr;
    SetShellForTests(nullptr);
    SetWindowFinderForTests(nullptr);
    CTimerFactory::SetScaleForTests(1);
}

void TestLauncher::init() {
    m_Folder = std::make_unique<CTestFolder>();
    // A fresh instance empties `Calls` and sets both results back to true.
    m_Shell = CFakeShell();
    m_Finder.Script.clear();
    m_Finder.Intervals.clear();
    m_Finder.Titles.clear();
    m_Finder.Timer = nullptr;
    // Message boxes are answered from the script and recorded, rather than shown.
    MessageBoxScript::Enable();
}

void TestLauncher::cleanup() {
    // The wizard is deleted before the launcher, and the main window is then cleared so no deleted
    // window is left registered.
    delete FormMain;
    FormMain = nullptr;
    delete FormAutorun;
    FormAutorun = nullptr;
    SetMainWindow(nullptr);
    MessageBoxScript::Clear();
    // Restored because `secondClickDuringWatchDoesNotAskAgain` switches to real time.
    CTimerFactory::SetScaleForTests(kScale);
    // Handler entries and `mimeapps.list` are removed, so an association made by one test cannot
    // open the guide in the next; `share` stays, as it holds the MIME link.
    QDir(m_Xdg.filePath("data")).removeRecursively();
    QDir(m_Xdg.filePath("config")).removeRecursively();
}

// The program's start: settings, then the launcher as the main window, then the wizard (whose first Next
// runs once events are processed).
void TestLauncher::Start(const QByteArray& ini) {
    // The settings are written and loaded before either window is built, so both read them as they
    // are created.
    m_Folder->WriteIni(ini);
    m_Folder->LoadSettings();
    FormAutorun = new TFormAutorun();
    SetMainWindow(FormAutorun);
    FormMain = new TFormMain();
    // A page passing itself over posts one more request while the previous one is handled.
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

// A PDF header under a `.pdf` name, so the MIME database finds a type for the file. With `handled`
// set, a program opening that type is installed as well.
void TestLauncher::WriteGuide(bool handled) {
    m_Folder->WriteFile("guide.pdf", "%PDF-1.4\n");
    if (handled)
        InstallHandler();
}

// A desktop entry that opens the guide's type, listed after another type.
void TestLauncher::InstallHandler() {
    // The handler lists whatever type the database gives the guide, so the match does not depend
    // on the type's name.
    const QString type = QMimeDatabase().mimeTypeForFile(m_Folder->Path("guide.pdf")).name();
    QDir().mkpath(m_Xdg.filePath("data/applications"));
    QFile entry(m_Xdg.filePath("data/applications/reader.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    // The guide's type is listed second, after another type, so a match cannot rest on only the
    // first listed type.
    entry.write(
        "[Desktop Entry]\nType=Application\nName=Reader\nExec=reader %f\nMimeType=application/x-other;" +
        type.toUtf8() + ";\n");
}

// The launcher's entry is clicked in its open sub-menu; the welcome page's button is hidden in the design,
// so its handler runs.
void TestLauncher::ClickUserGuide(const QString& owner) {
    // The welcome page's handler is called directly, without a click.
    if (owner == "welcome") {
        FormMain->FrameWelcome1->BtnUGClick();
        return;
    }
    // The button toggles the sub-menu, so it is pressed only while the sub-menu is closed; a
    // second call leaves it open.
    if (!FormAutorun->SubMenuOpen())
        FormAutorun->BtnUGClick();
    FormAutorun->show();
    // (20, 8) lies inside the entry's 190 × 18 area.
    QTest::mouseClick(FormAutorun->BtnUG_UG, Qt::LeftButton, {}, QPoint(20, 8));
}

QTimer* TestLauncher::WatchTimer(const QString& owner) {
    return owner == "welcome" ? FormMain->FrameWelcome1->TimerInstAcrobat : FormAutorun->TimerInstAcrobat;
}

const CUserGuideEntry& TestLauncher::Guide(const QString& owner) {
    return owner == "welcome" ? FormMain->FrameWelcome1->UserGuide() : FormAutorun->UserGuide();
}

void TestLauncher::subMenuTwiceRestoresPlaces() {
    Start("");
    const QList<QPair<QWidget*, QRect>> design = {
        {FormAutorun->BtnSetupWizard, QRect(335, 89, 193, 39)},
        {FormAutorun->BtnUG, QRect(335, 134, 193, 39)},
        {FormAutorun->BtnUG_UG, QRect(336, 172, 190, 18)},
        {FormAutorun->BtnUG_QIG, QRect(336, 190, 190, 21)},
        {FormAutorun->BtnProductReg, QRect(335, 219, 193, 39)},
        {FormAutorun->BtnExit, QRect(335, 264, 193, 39)},
    };
    // Opening the sub-menu shifts only the two buttons below it; the guide entries are hidden
    // exactly while it is closed.
    auto checkPlaces = [&](int shift, bool open) {
        for (const auto& [control, place] : design) {
            const bool below = control == FormAutorun->BtnProductReg || control == FormAutorun->BtnExit;
            QCOMPARE(control->geometry(), place.translated(0, below ? shift : 0));
        }
        QCOMPARE(FormAutorun->BtnUG_UG->isHidden(), !open);
        QCOMPARE(FormAutorun->BtnUG_QIG->isHidden(), !open);
        QCOMPARE(FormAutorun->SubMenuOpen(), open);
    };
    checkPlaces(0, false);
    // The exit button's two faces and the guide entry's picture are the resource form's pictures.
    QCOMPARE(FormAutorun->BtnExit->Face(), FormRes->ImgBtnExitN->Picture());
    QCOMPARE(FormAutorun->BtnExit->FaceOver(), FormRes->ImgBtnExitD->Picture());
    QCOMPARE(FormAutorun->BtnUG_UG->Picture(), FormRes->ImgBtnUG_UGN->Picture());

    FormAutorun->show();
    // (96, 19) is about the centre of a 193 × 39 button. Opening pushes the lower buttons down 38
    // pixels (219 → 257), and a second click restores every place.
    QTest::mouseClick(FormAutorun->BtnUG, Qt::LeftButton, {}, QPoint(96, 19));
    checkPlaces(38, true);
    QTest::mouseClick(FormAutorun->BtnUG, Qt::LeftButton, {}, QPoint(96, 19));
    checkPlaces(0, false);
}

void TestLauncher::settingsFileOverridesCaptionsAndLayout() {
    Start("[Product]\nAppTitle=Disc\n"
          "[FormAutorun_CtrlPos]\nBtnExit=10,20\n"
          "[FormAutorun_Visible]\nBtnProductReg=0\n");
    QCOMPARE(FormAutorun->windowTitle(), QString("Disc"));
    QCOMPARE(FormAutorun->BtnExit->pos(), QPoint(10, 20));
    QVERIFY(FormAutorun->BtnProductReg->isHidden());
    FormAutorun->BtnUGClick(); // the sub-menu moves the button from where the settings file put it
    // The sub-menu's 38-pixel shift is applied to the position the settings file gave: 20 + 38 =
    // 58.
    QCOMPARE(FormAutorun->BtnExit->pos(), QPoint(10, 58));

    // Both windows are deleted before the second start, so the launcher is built again from
    // settings without `AppTitle`.
    cleanup();
    Start("[FormAutorun]\nFormAutorun=Product disc\n");
    QCOMPARE(FormAutorun->windowTitle(), QString("Product disc"));
}

void TestLauncher::backgroundDragsWindow() {
    Start("");
    FormAutorun->move(100, 100);
    FormAutorun->show();
    QWidget* background = FormAutorun->ImgBG;
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        const QPointF global = background->mapToGlobal(QPointF(local));
        QMouseEvent event(type, QPointF(local), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(background, &event);
    };
    // Pressing at (20, 20) and moving to (50, 40) drags by (30, 20), so the window goes from (100,
    // 100) to (130, 120).
    send(QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(50, 40), Qt::LeftButton);
    QCOMPARE(FormAutorun->pos(), QPoint(130, 120));
    send(QEvent::MouseButtonRelease, QPoint(50, 40), Qt::NoButton);
    send(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton); // released: the window stays
    QCOMPARE(FormAutorun->pos(), QPoint(130, 120));
}

// Back ends the wizard with 2 and shows the launcher again; a confirmed exit ends it with 1 and
// closes the launcher. `answer` 0 scripts no box.
void TestLauncher::wizardResult_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("launcherBack");
    QTest::newRow("back out of the licence page")
        << QByteArray("[Product]\nLicense=license.txt\n") << int(WIZ_BACK) << 0 << 2 << true;
    QTest::newRow("back out of the first tutorial sheet") << QByteArray() << int(WIZ_BACK) << 0 << 2 << true;
    QTest::newRow("exit confirmed") << QByteArray() << int(WIZ_EXIT) << int(IDYES) << 1 << false;
}

void TestLauncher::wizardResult() {
    QFETCH(QByteArray, ini);
    QFETCH(int, request);
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(bool, launcherBack);
    // The licence file is written in every row, but only the first row's settings name it, so only
    // that row starts the wizard on the licence page.
    m_Folder->WriteFile("license.txt", "Terms");
    Start(ini);
    FormAutorun->show();
    CCloseCounter closes(FormAutorun);
    if (answer)
        MessageBoxScript::SetNextAnswer(answer);
    // Posted before the click, so the request waits in the queue until the wizard's modal loop
    // handles it.
    PostToMainWindow(UM_WIZARD, static_cast<WPARAM>(request), 0); // handled inside the wizard's modal loop
    QTimer::singleShot(5000, FormMain,
                       [] { FormMain->done(99); }); // a wizard that never ends fails, not hangs
    // The click returns only when the wizard ends, so the checks that follow see its final state.
    QTest::mouseClick(FormAutorun->BtnSetupWizard, Qt::LeftButton, {}, QPoint(96, 19));
    QCOMPARE(FormMain->result(), result);
    QCOMPARE(FormAutorun->isVisible(), launcherBack);
    // A confirmed exit closes the launcher once; backing out closes nothing.
    QCOMPARE(closes.Count, launcherBack ? 0 : 1);
    QVERIFY(!FormMain->isVisible());
}

void TestLauncher::closingWizardWindowAsks_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("yes ends the program") << int(IDYES);
    QTest::newRow("no keeps the wizard") << int(IDNO);
}

// Alt+F4 or the window manager's close button: the exit question, as Exit asks it.
void TestLauncher::closingWizardWindowAsks() {
    QFETCH(int, answer);
    Start("");
    FormAutorun->show();
    CCloseCounter closes(FormAutorun);
    // Moves the wizard one page on before it is shown, so the close question is asked on a page
    // other than the first.
    SendMessage(FormAutorun, UM_WIZARD, WIZ_NEXT, 0);
    TFrameBase* page = FormMain->CurrentPage;
    MessageBoxScript::SetNextAnswer(answer);
    bool openAfter = false;
    TFrameBase* pageAfter = nullptr;
    // Runs inside the modal loop the click starts. It closes through the window handle, notes
    // whether the wizard stayed open and on which page, and ends a wizard still open with
    // `done(2)` so the click returns.
    QTimer::singleShot(0, FormMain, [&] {
        FormMain->windowHandle()->close(); // what the window manager does
        openAfter = FormMain->isVisible();
        pageAfter = FormMain->CurrentPage;
        if (openAfter)
            FormMain->done(2);
    });
    QTimer::singleShot(5000, FormMain, [] { FormMain->done(99); });
    QTest::mouseClick(FormAutorun->BtnSetupWizard, Qt::LeftButton, {}, QPoint(96, 19));
    QCOMPARE(MessageBoxScript::Shown(), QStringList{"Do you want to exit the Setup Wizard?"});
    QCOMPARE(openAfter, answer == IDNO);
    QCOMPARE(pageAfter, page);
    // Yes gives the exit's result 1; No keeps the wizard until the timer's `done(2)`.
    QCOMPARE(FormMain->result(), answer == IDYES ? 1 : 2);
    QCOMPARE(closes.Count, answer == IDYES ? 1 : 0);
}

void TestLauncher::relaysWizardAndEngineMessages() {
    Start("");
    QCOMPARE(FormMain->CurrentPage, static_cast<TFrameBase*>(FormMain->FrameTutorial1));
    // A message sent to the launcher moves the wizard from the first tutorial sheet to the second.
    SendMessage(FormAutorun, UM_WIZARD, WIZ_NEXT, 0);
    QCOMPARE(FormMain->CurrentPage, static_cast<TFrameBase*>(FormMain->FrameTutorial21));

    // Made the current page, so the messages the wizard passes on reach the probe.
    auto* probe = new CProbePage(FormMain);
    FormMain->CurrentPage = probe;
    // Four messages are sent, each with `WParam` 4 and `LParam` 77, and only the first three reach
    // the page.
    for (int msg : {UM_UDP_REPLY, UM_UDP_TIMEOUT, UM_UDP_EVENT, UM_UDP_READ})
        SendMessage(FormAutorun, msg, 4, 77);
    QCOMPARE(probe->Received,
             QStringList({"8066/4/77", "8067/4/77", "8068/4/77"})); // the socket's own is not
}

// The links are the program folder's whatever folder the program was started from; the current folder holds
// the same names, so a link taken from it would show in the calls. "%1" stands for the program folder.
void TestLauncher::shellEntries_data() {
    // An unset registration does nothing, and a missing file shows the message without any call. A
    // refused open is still called, then reported. Backslashes become `/` and links are made
    // absolute against the program folder. An unset quick guide defaults to the `QIG` folder,
    // which is explored; a document is opened instead.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("files"); // in the program folder; a name ending in "/" is a folder
    QTest::addColumn<bool>("opens");        // what the desktop answers
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("message");
    const QString noReg = "Unable to open the product registration.";
    const QString noQig = "Unable to open the quick installation guide.";
    QTest::newRow("registration unset")
        << QByteArray() << "registration" << QStringList() << true << QStringList() << "";
    QTest::newRow("registration web address")
        << QByteArray("[Product]\nProductReg=http://reg.example/vnx\n") << "registration" << QStringList()
        << true << QStringList{"open:http://reg.example/vnx"} << "";
    QTest::newRow("registration mail address")
        << QByteArray("[Product]\nProductReg=mailto:reg@example.com\n") << "registration" << QStringList()
        << true << QStringList{"open:mailto:reg@example.com"} << "";
    QTest::newRow("registration file, Windows separators")
        << QByteArray("[Product]\nProductReg=Docs\\Register.html\n") << "registration"
        << QStringList{"Docs/Register.html"} << true << QStringList{"open:%1/Docs/Register.html"} << "";
    QTest::newRow("registration file missing")
        << QByteArray("[Product]\nProductReg=Docs\\Register.html\n") << "registration" << QStringList()
        << true << QStringList() << noReg;
    QTest::newRow("registration refused by the desktop")
        << QByteArray("[Product]\nProductReg=http://reg.example/vnx\n") << "registration" << QStringList()
        << false << QStringList{"open:http://reg.example/vnx"} << noReg;
    QTest::newRow("quick guide unset") << QByteArray() << "quick guide" << QStringList{"QIG/"} << true
                                       << QStringList{"explore:%1/QIG"} << "";
    QTest::newRow("quick guide missing")
        << QByteArray() << "quick guide" << QStringList() << true << QStringList() << noQig;
    QTest::newRow("quick guide, Windows separators")
        << QByteArray("[Product]\nQIG=Docs\\QIG\n") << "quick guide" << QStringList{"Docs/QIG/"} << true
        << QStringList{"explore:%1/Docs/QIG"} << "";
    QTest::newRow("quick guide is a document")
        << QByteArray("[Product]\nQIG=QIG.pdf\n") << "quick guide" << QStringList{"QIG.pdf"} << true
        << QStringList{"open:%1/QIG.pdf"} << "";
}

void TestLauncher::shellEntries() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, entry);
    QFETCH(QStringList, files);
    QFETCH(bool, opens);
    QFETCH(QStringList, calls);
    QFETCH(QString, message);
    // The program's folder, substituted for `%1` in the expected calls.
    const QString folder = QFileInfo(m_Folder->ProgramPath()).absolutePath();
    for (const QString& file : files) {
        // A name ending in `/` becomes a folder and any other name a small file.
        if (file.endsWith('/'))
            QVERIFY(QDir().mkpath(m_Folder->Path(file)));
        else
            m_Folder->WriteFile(file, "x");
    }
    // Decoys under every name a link could resolve to, made current before `Start`, so a link
    // taken from the current folder would show in the calls.
    QTemporaryDir elsewhere;
    for (const char* name : {"QIG", "Docs/QIG", "Docs/Register.html", "QIG.pdf"})
        QVERIFY(QDir().mkpath(elsewhere.filePath(name)));
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    m_Shell.OpenResult = opens;
    Start(ini);
    FormAutorun->show();
    if (entry == "registration") {
        QTest::mouseClick(FormAutorun->BtnProductReg, Qt::LeftButton, {}, QPoint(96, 19));
    } else {
        FormAutorun->BtnUGClick();
        QTest::mouseClick(FormAutorun->BtnUG_QIG, Qt::LeftButton, {}, QPoint(20, 8));
    }
    // Restored before the compares, since a failing `QCOMPARE` returns at once and would otherwise
    // leave the current folder changed.
    QDir::setCurrent(started);
    QStringList expected;
    // `replace` works on a copy, leaving the row's list unchanged.
    for (const QString& call : calls)
        expected << QString(call).replace("%1", folder);
    QCOMPARE(m_Shell.Calls, expected);
    QCOMPARE(MessageBoxScript::Shown(), message.isEmpty() ? QStringList() : QStringList{message});
}

// `result` is what `OpenUserGuide` returns. In these rows it is 0 when the guide opens, 3 when no
// program handles its type, and 2 for no key, a missing file or a failed open.
void TestLauncher::openUserGuide_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("file");
    QTest::addColumn<QString>("association");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("result");
    const QByteArray named("[Product]\nUserGuide=guide.pdf\n");
    QTest::newRow("no key") << QByteArray() << true << "desktop entry" << true << 2;
    QTest::newRow("file missing") << named << false << "desktop entry" << true << 2;
    QTest::newRow("no program for its type") << named << true << "" << true << 3;
    QTest::newRow("type listed in a desktop entry") << named << true << "desktop entry" << true << 0;
    // Only `mimeapps.list` names `reader.desktop` here; no desktop entry file is written in this
    // row.
    QTest::newRow("default application") << named << true << "mimeapps" << true << 0;
    QTest::newRow("open fails") << named << true << "desktop entry" << false << 2;
}

void TestLauncher::openUserGuide() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, file);
    QFETCH(QString, association);
    QFETCH(bool, opens);
    QFETCH(int, result);
    m_Folder->WriteIni(ini);
    m_Folder->LoadSettings();
    if (file)
        WriteGuide(false);
    if (association == "desktop entry") {
        InstallHandler();
    } else if (association == "mimeapps") {
        const QString type = QMimeDatabase().mimeTypeForFile(m_Folder->Path("guide.pdf")).name();
        QDir().mkpath(m_Xdg.filePath("config"));
        QFile list(m_Xdg.filePath("config/mimeapps.list"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\n" + type.toUtf8() + "=reader.desktop;\n");
    }
    m_Shell.OpenResult = opens;
    QCOMPARE(g_Var.OpenUserGuide(), result);
    // The shell is reached only when a program handles the type: on success, or when the open
    // itself fails. No key, no file and no program never call it.
    QCOMPARE(m_Shell.Calls,
             result == 0 || !opens ? QStringList{"open:" + m_Folder->Path("guide.pdf")} : QStringList());
}

void TestLauncher::guideNotOpened_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("shown");
    const QByteArray named("[Product]\nUserGuide=guide.pdf\n");
    // Each case is made once per owner, with names kept apart by `RowName`.
    for (const QString& owner : kOwners) {
        QTest::newRow(RowName(owner, "no key")) << owner << QByteArray() << true << true << kGuideMissing;
        QTest::newRow(RowName(owner, "file missing")) << owner << named << false << true << kGuideMissing;
        QTest::newRow(RowName(owner, "open fails")) << owner << named << true << false << kGuideMissing;
        QTest::newRow(RowName(owner, "own text")) << owner << named + "[Message]\nER_FILE_UG=No guide\n"
                                                  << false << true << "No guide";
        QTest::newRow(RowName(owner, "opened")) << owner << named << true << true << "";
    }
}

void TestLauncher::guideNotOpened() {
    QFETCH(QString, owner);
    QFETCH(QByteArray, ini);
    QFETCH(bool, file);
    QFETCH(bool, opens);
    QFETCH(QString, shown);
    // A handler is installed with the file, so each row fails only for the reason it sets.
    if (file)
        WriteGuide(true);
    Start(ini);
    m_Shell.OpenResult = opens;
    ClickUserGuide(owner);
    QCOMPARE(MessageBoxScript::Shown(), shown.isEmpty() ? QStringList() : QStringList{shown});
    // None of these outcomes offers the setup, so no watch starts.
    QVERIFY(!WatchTimer(owner)->isActive());
}

// `reader` is the `AcrobatReader` setting. `setupFile` "program" writes it executable and it is
// started; "package" writes it without the execute bit and it is opened; "" writes nothing. A
// missing or failed setup adds the second message.
void TestLauncher::installOffer_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QByteArray>("reader");
    QTest::addColumn<QString>("setupFile");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("shown");
    const QStringList offer{kOffer};
    const QStringList missing{kOffer, kSetupMissing};
    for (const QString& owner : kOwners) {
        QTest::newRow(RowName(owner, "declined"))
            << owner << QByteArray("setup.sh") << "program" << int(IDNO) << true << QStringList() << offer;
        QTest::newRow(RowName(owner, "setup program"))
            << owner << QByteArray("setup.sh") << "program" << int(IDYES) << true
            << QStringList{"start:setup.sh"} << offer;
        QTest::newRow(RowName(owner, "setup package"))
            << owner << QByteArray("setup.deb") << "package" << int(IDYES) << true
            << QStringList{"open:setup.deb"} << offer;
        QTest::newRow(RowName(owner, "setup unset"))
            << owner << QByteArray() << "" << int(IDYES) << true << QStringList() << missing;
        QTest::newRow(RowName(owner, "setup missing"))
            << owner << QByteArray("setup.sh") << "" << int(IDYES) << true << QStringList() << missing;
        QTest::newRow(RowName(owner, "start fails"))
            << owner << QByteArray("setup.sh") << "program" << int(IDYES) << false
            << QStringList{"start:setup.sh"} << missing;
    }
}

void TestLauncher::installOffer() {
    QFETCH(QString, owner);
    QFETCH(QByteArray, reader);
    QFETCH(QString, setupFile);
    QFETCH(int, answer);
    QFETCH(bool, starts);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, shown);
    // No handler is installed, so the click ends in the install offer.
    WriteGuide(false);
    if (!setupFile.isEmpty()) {
        m_Folder->WriteFile(reader, "#!/bin/sh\n");
        if (setupFile == "program")
            QFile::setPermissions(m_Folder->Path(reader),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Start("[Product]\nUserGuide=guide.pdf\nAcrobatReader=" + reader + "\n");
    m_Shell.StartResult = starts;
    // Both results follow `starts`, so a package whose open fails behaves like a program whose
    // start fails.
    m_Shell.OpenResult = starts;
    MessageBoxScript::SetNextAnswer(answer);
    ClickUserGuide(owner);
    QStringList expected;
    for (const QString& call : calls)
        expected << call.section(':', 0, 0) + ":" + m_Folder->Path(call.section(':', 1));
    QCOMPARE(m_Shell.Calls, expected);
    QCOMPARE(MessageBoxScript::Shown(), shown);
    // The watch runs only after Yes and a successful setup start, that is, when the offer is the
    // only message.
    const bool watching = answer == IDYES && shown.size() == 1;
    QCOMPARE(WatchTimer(owner)->isActive(), watching);
    if (watching)
        QCOMPARE(WatchTimer(owner)->interval(), CTimerFactory::Interval(10000));
}

void TestLauncher::secondClickDuringWatchDoesNotAskAgain() {
    WriteGuide(false);
    m_Folder->WriteFile("setup.deb", "package");
    Start("[Product]\nUserGuide=guide.pdf\nAcrobatReader=setup.deb\n");
    CTimerFactory::SetScaleForTests(1); // the watch must still be running at the second click
    MessageBoxScript::SetNextAnswer(IDYES);
    ClickUserGuide("launcher");
    QVERIFY(FormAutorun->TimerInstAcrobat->isActive());
    // A second click while the watch runs does not ask again, so the offer is still the only
    // message.
    ClickUserGuide("launcher");
    QCOMPARE(MessageBoxScript::Shown(), QStringList{kOffer});
    ClickUserGuide("welcome"); // the welcome page watches on its own
    QCOMPARE(MessageBoxScript::Shown(), QStringList({kOffer, kOffer}));
}

// The watch asks every 10 s until the setup window is seen, then every 1 s. The interval is noted
// at each question, so the first answer of true still shows 10000. Four misses in all end it: one
// before the window and three after.
void TestLauncher::watchTicks_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QList<bool>>("windowSeen");
    QTest::addColumn<QList<int>>("intervals");
    QTest::addColumn<bool>("installed");
    for (const QString& owner : kOwners) {
        // Misses before and after the setup window add up: the fourth miss ends the watch.
        QTest::newRow(RowName(owner, "window appears, then closes"))
            << owner << QList<bool>{false, true, true, true, false, false, false}
            << QList<int>{10000, 10000, 1000, 1000, 1000, 1000, 1000} << true;
        QTest::newRow(RowName(owner, "window never appears"))
            << owner << QList<bool>{false, false, false, false} << QList<int>{10000, 10000, 10000, 10000}
            << false;
    }
}

void TestLauncher::watchTicks() {
    QFETCH(QString, owner);
    QFETCH(QList<bool>, windowSeen);
    QFETCH(QList<int>, intervals);
    QFETCH(bool, installed);
    WriteGuide(false);
    m_Folder->WriteFile("setup.deb", "package");
    // `AcrobatReaderTitle` is the window title the finder is asked about.
    Start("[Product]\nUserGuide=guide.pdf\nAcrobatReader=setup.deb\nAcrobatReaderTitle=Reader Setup\n");
    // The script and the timer are set before the click, so the first question is already answered
    // from the script.
    m_Finder.Script = windowSeen;
    m_Finder.Timer = WatchTimer(owner);
    MessageBoxScript::SetNextAnswer(IDYES);
    ClickUserGuide(owner);
    // Installed after the click, so the first open fails and brings the offer, while the retry
    // after the watch finds a program.
    if (installed)
        InstallHandler(); // the setup has made a program open the guide
    // Cleared so that only the guide's retry after the watch remains in the calls.
    m_Shell.Calls.clear();

    // Waits for the watch to end by itself, after its script of answers.
    QTRY_VERIFY(!WatchTimer(owner)->isActive());
    QList<int> scaled;
    for (int ms : intervals)
        scaled << CTimerFactory::Interval(ms);
    QCOMPARE(m_Finder.Intervals, scaled);
    QCOMPARE(m_Finder.Titles, QStringList(intervals.size(), "Reader Setup"));
    // The miss count is back at 0 once the watch ends.
    QCOMPARE(Guide(owner).Misses(), 0);
    // The guide is tried once more; a failure then is not reported.
    QCOMPARE(m_Shell.Calls, installed ? QStringList{"open:" + m_Folder->Path("guide.pdf")} : QStringList());
    // The offer is the only box shown: the retry's failure in the uninstalled row adds none.
    QCOMPARE(MessageBoxScript::Shown(), QStringList{kOffer});
}

QTEST_MAIN(TestLauncher)
#include "test_launcher.moc"
