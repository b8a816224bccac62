// The program by keyboard alone: from the launcher through the licence, the tutorial, the device list and the
// password page to the mode page, every step a key sent to the control that has the focus; and the tab
// order and Enter of single pages.
#include "controls/TSortListView.h"
#include "controls/TVelaImage.h"
#include "core/GlobalVar.h"
#include "launcher/TFormAutorun.h"
#include "pages/TFrameDevList.h"
#include "pages/TFrameLicense.h"
#include "pages/TFramePassword.h"
#include "pages/TFrameWlModeSel.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "tests/gui/support/PageRig.h"
#include "wizard/FormMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {
const char kExitQuestion[] = "Do you want to exit the Setup Wizard?";

DevSimOptions Device() {
    DevSimOptions options;
    options.Device.Name = "AP-One";
    options.Device.MAC = {0x00, 0x0C, 0x43, 0x5A, 0x00, 0x01};
    options.Device.Password = "secret";
    return options;
}

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString("(none)");
}

// A key to the control that has the focus; a key with nowhere to go is noted in `g_Lost`.
QString g_Lost;

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        g_Lost = QString("key %1 with no control focused").arg(key, 0, 16);
        return;
    }
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

// Tab until the control named `name` has the focus; false when a full round does not reach it.
bool TabTo(const QString& name) {
    for (int i = 0; i < 30 && FocusName() != name; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return FocusName() == name;
}

// The focus order Tab walks through the shown page, one round from the focused control.
QStringList TabRound(int key) {
    QStringList names{FocusName()};
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        if (FocusName() == names.front())
            break;
        names << FocusName();
    }
    return names;
}

// The page the walk is on, and what it has done there.
struct CWalk {
    QStringList Pages;
    QString Failure;
    bool Done = false;
    bool Launched = false;
};

// One look at the program, from a timer inside the modal loops: acts on what is shown by keys only.
void Step(CWalk& walk) {
    if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != FormMain)
        return; // the progress window runs its exchange
    if (!FormMain->isVisible()) {
        // The wizard runs modally from the key press on: pressed outside this timer, which Qt does not run
        // again while its own call is still on the stack.
        if (FormAutorun->isVisible() && FocusName() == "BtnSetupWizard" && !walk.Launched) {
            walk.Launched = true;
            QTimer::singleShot(0, [] { Key(Qt::Key_Return); });
        }
        return;
    }
    if (!QApplication::activeWindow()) {
        // The offscreen platform has no window manager to give the wizard back its activation once the
        // progress window has closed; a desktop does.
        FormMain->activateWindow();
        return;
    }
    TFrameBase* page = FormMain->CurrentPage;
    if (!page || (!walk.Pages.isEmpty() && walk.Pages.back() == page->objectName()))
        return; // still on the page last acted on
    if (page == FormMain->FrameDevList1 && FormMain->FrameDevList1->LvDevList->topLevelItemCount() == 0)
        return; // searching
    walk.Pages << page->objectName();
    if (page == FormMain->FrameLicense1) {
        if (!TabTo("ChkAccept"))
            walk.Failure = "Tab never reaches ChkAccept";
        Key(Qt::Key_Space);
        if (!FormMain->FrameLicense1->ChkAccept->isChecked())
            walk.Failure = "Space does not tick ChkAccept";
        Key(Qt::Key_Return);
    } else if (page == FormMain->FrameDevList1) {
        if (FocusName() != "LvDevList")
            walk.Failure = "the device list does not start in its list but in " + FocusName();
        Key(Qt::Key_Down); // the first row
        Key(Qt::Key_Return);
    } else if (page == FormMain->FramePassword1) {
        if (FocusName() != "EdtPassword")
            walk.Failure = "the password page does not start in its edit but in " + FocusName();
        QTest::keyClicks(QApplication::focusWidget(), "secret");
        Key(Qt::Key_Return);
    } else if (page == FormMain->FrameWlModeSel1) {
        MessageBoxScript::SetNextAnswer(IDYES);
        Key(Qt::Key_Escape); // asks, and Yes ends the program
        walk.Done = true;
    } else {
        Key(Qt::Key_Return); // the tutorial sheets
    }
}
} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void launcherToModePage();
    void tabOrder_data();
    void tabOrder();
    void escapeAnsweredNoStays();
    void launcherButtonsTakeFocus();
};

void TestKeyboard::launcherToModePage() {
    CPageRig rig("[Product]\nLicense=license.txt\n");
    // The rig's wizard has already passed the licence page, which found no licence then: it starts there
    // again with one, as a freshly started program does.
    rig.Folder.WriteFile("license.txt", "Licence terms.");
    FormMain->FrameLicense1->InitPage();
    g_Var.LicenseAccepted = false;
    QVERIFY(FormMain->ShowPage(FormMain->FrameLicense1, 0, 0));
    QVERIFY(!FormMain->FrameLicense1->ChkAccept->isChecked());
    rig.AddSim(Device());
    FormAutorun = new TFormAutorun();
    SetMainWindow(FormAutorun);
    FormAutorun->show();
    QVERIFY(QTest::qWaitForWindowActive(FormAutorun));

    CWalk walk;
    QTimer steps;
    QElapsedTimer clock;
    clock.start();
    // Runs inside the wizard's modal loop; a walk that fails or stalls ends the wizard so the test goes on.
    connect(&steps, &QTimer::timeout, [&] {
        if (walk.Failure.isEmpty() && !walk.Done && clock.elapsed() > 15000)
            walk.Failure = "stalled after " + walk.Pages.join(", ") + " on " +
                           (FormMain->CurrentPage ? FormMain->CurrentPage->objectName() : "no page") +
                           " with the focus on " + FocusName() +
                           ", shown: " + MessageBoxScript::Shown().join(" | ");
        if (walk.Failure.isEmpty() && !walk.Done)
            Step(walk);
        if (!g_Lost.isEmpty() && walk.Failure.isEmpty())
            walk.Failure = g_Lost + " on " + walk.Pages.join(", ");
        else if (!walk.Failure.isEmpty() && FormMain->isVisible())
            FormMain->done(2);
    });
    steps.start(10);
    QTRY_VERIFY_WITH_TIMEOUT(walk.Done || !walk.Failure.isEmpty(), 20000);
    steps.stop();
    QVERIFY2(walk.Failure.isEmpty(), qPrintable(walk.Failure));
    QCOMPARE(walk.Pages, (QStringList{"FrameLicense1", "FrameTutorial1", "FrameTutorial21", "FrameDevList1",
                                      "FramePassword1", "FrameWlModeSel1"}));
    QCOMPARE(MessageBoxScript::Shown().last(), QString(kExitQuestion));
    QTRY_VERIFY(!FormAutorun->isVisible()); // the exit answered Yes ends the program
    SetMainWindow(FormMain);
    delete FormAutorun;
    FormAutorun = nullptr;
}

void TestKeyboard::tabOrder_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("order");
    // Top to bottom, and left to right within a row; the button row last.
    QTest::newRow("password") << "FramePassword1"
                              << QStringList{"EdtPassword", "BtnExit", "BtnBack", "BtnLogin"};
    // A group of choices is one stop, at its checked choice; the arrow keys move within it.
    QTest::newRow("mode") << "FrameWlModeSel1" << QStringList{"RBtnAPMode", "BtnExit", "BtnBack", "BtnNext"};
}

// Tab walks the page in that order and comes round; Shift+Tab walks it backwards.
void TestKeyboard::tabOrder() {
    QFETCH(QString, page);
    QFETCH(QStringList, order);
    CPageRig rig;
    auto* shown = FormMain->findChild<TFrameBase*>(page);
    QVERIFY(rig.Enter(shown));
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowActive(FormMain));
    QCOMPARE(FocusName(), order.front());
    QCOMPARE(TabRound(Qt::Key_Tab), order);
    QStringList backwards{order.front()};
    for (qsizetype i = order.size() - 1; i > 0; --i)
        backwards << order[i];
    QCOMPARE(TabRound(Qt::Key_Backtab), backwards);
}

void TestKeyboard::escapeAnsweredNoStays() {
    CPageRig rig;
    QVERIFY(rig.Enter(FormMain->FramePassword1));
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowActive(FormMain));
    MessageBoxScript::SetNextAnswer(IDNO);
    Key(Qt::Key_Escape);
    QCOMPARE(MessageBoxScript::Shown(), QStringList{kExitQuestion});
    QVERIFY(FormMain->isVisible());
    QCOMPARE(FormMain->CurrentPage, static_cast<TFrameBase*>(FormMain->FramePassword1));
}

// The picture buttons and the guide entries take the focus in their order down the window; Enter on the
// guide button opens its sub-menu, whose entries are then reached by Tab and clicked by Space and Enter.
void TestKeyboard::launcherButtonsTakeFocus() {
    CPageRig rig;
    FormAutorun = new TFormAutorun();
    FormAutorun->show();
    QVERIFY(QTest::qWaitForWindowActive(FormAutorun));
    QCOMPARE(TabRound(Qt::Key_Tab), (QStringList{"BtnSetupWizard", "BtnUG", "BtnProductReg", "BtnExit"}));
    QVERIFY(TabTo("BtnUG"));
    Key(Qt::Key_Return);
    QVERIFY(FormAutorun->SubMenuOpen());
    QCOMPARE(TabRound(Qt::Key_Tab),
             (QStringList{"BtnUG", "BtnUG_UG", "BtnUG_QIG", "BtnProductReg", "BtnExit", "BtnSetupWizard"}));
    int clicks = 0;
    connect(FormAutorun->BtnUG_UG, &TVelaImage::Click, [&] { ++clicks; });
    Key(Qt::Key_Tab);
    Key(Qt::Key_Space);
    Key(Qt::Key_Return);
    QCOMPARE(clicks, 2);
    QVERIFY(TabTo("BtnUG"));
    Key(Qt::Key_Space);
    QVERIFY(!FormAutorun->SubMenuOpen());
    delete FormAutorun;
    FormAutorun = nullptr;
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
