// The modal waiting window: start callback, give-up, placement, texts, and no closing by hand.
#include "controls/TImage.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "pages/FormProgress.h"
#include "platform/Messages.h"
#include "platform/TimerFactory.h"
#include "tests/support/TestFolder.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {
// Runs `action` once the event loop of the modal window is running.
void Later(int designedMs, std::function<void()> action) {
    // The delay is the designed time scaled by the factor set with SetScaleForTests, and
    // singleShot only fires once an event loop runs, which here is the one Execute enters.
    QTimer::singleShot(CTimerFactory::Interval(designedMs), std::move(action));
}
} // namespace

class TestProgress : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Every test runs with timers at one hundredth of their designed length; cleanup puts the
    // factor back to 1.0 so a test that changes it cannot affect the next one.
    void init() { CTimerFactory::SetScaleForTests(0.01); }
    void cleanup() { CTimerFactory::SetScaleForTests(1.0); }
    void design();
    void textsAndLayoutFromSettings();
    void startCallbackRunsOnceWithTimerStopped();
    void callbackMayEndTheWaitAtOnce();
    void givesUpAfter1500Ticks_data();
    void givesUpAfter1500Ticks();
    void cannotBeClosedByHand();
    void centredPlace_data();
    void centredPlace();
    void executeCentresOverThePagesWindow();
};

void TestProgress::initTestCase() {
    // The form's background is compared with FormRes->ImgBGProgress, so the shared resources must
    // exist before any form is built; they are created only once for the whole run.
    if (!FormRes)
        FormRes = new TFormRes();
}

void TestProgress::design() {
    g_Var.AppTitle = "Setup Wizard";
    TFormProgress form;
    QCOMPARE(form.size(), QSize(190, 50));
    QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form.windowTitle(), QString("Setup Wizard"));
    QCOMPARE(form.ImgBG->geometry(), QRect(0, 0, 190, 50));
    QCOMPARE(form.ImgBG->Picture(), FormRes->ImgBGProgress->Picture());
    QCOMPARE(form.LbWait->text(), QString("Please wait..."));
    QVERIFY(form.LbWait->font().bold());
    QCOMPARE(form.LbWait->geometry().topLeft(), QPoint(20, 8));
    QCOMPARE(form.LbWait->width(), 150);
    QCOMPARE(form.ProgressBar1->geometry(), QRect(20, 25, 150, 17));
    QCOMPARE(form.ProgressBar1->minimum(), 0);
    QCOMPARE(form.ProgressBar1->maximum(), 100);
    QVERIFY(!form.TimerProc->isActive());
    QCOMPARE(form.TimerTag(), 0);
    QVERIFY(!form.OnProc);
}

void TestProgress::textsAndLayoutFromSettings() {
    CTestFolder folder;
    // ProgressBar1 gets left 10, top 30 and width 170, while its height stays the designed 17, as
    // the check below expects.
    folder.WriteIni("[FormProgress]\nFormProgress=Bitte warten\nLbWait=Einen Moment...\n"
                    "[FormProgress_CtrlPos]\nProgressBar1=10,30,170\n[FormProgress_Visible]\nImgBG=0\n");
    folder.LoadSettings();
    TFormProgress form;
    QCOMPARE(form.windowTitle(), QString("Bitte warten"));
    QCOMPARE(form.LbWait->text(), QString("Einen Moment..."));
    QCOMPARE(form.ProgressBar1->geometry(), QRect(10, 30, 170, 17));
    QVERIFY(form.ImgBG->isHidden());
    // Reloads settings from a fresh folder with no ini written, so later tests see the designed
    // texts and layout again.
    CTestFolder().LoadSettings();
}

void TestProgress::startCallbackRunsOnceWithTimerStopped() {
    TFormProgress form;
    int calls = 0;
    bool timerStopped = false;
    int tagInside = -1;
    // The checks run inside the callback because only there can they see the timer and tag as they
    // are while the work starts.
    form.OnProc = [&] {
        ++calls;
        timerStopped = !form.TimerProc->isActive();
        tagInside = form.TimerTag();
        // The page answers some ticks later, as the engine's reply would arrive.
        Later(10 * TFormProgress::kTickMs, [&] { form.SetModalResult(1); });
    };
    QCOMPARE(form.Execute(nullptr), 1);
    QCOMPARE(calls, 1);
    QVERIFY(timerStopped);
    QCOMPARE(tagInside, 1);
    QVERIFY(form.TimerTag() > 1); // the ticks went on counting after the work started
    QVERIFY(!form.TimerProc->isActive());
}

void TestProgress::callbackMayEndTheWaitAtOnce() {
    TFormProgress form;
    // Ending the wait inside the callback means no tick after the first one runs, so the tag stays
    // at 1.
    form.OnProc = [&] { form.SetModalResult(2); };
    QCOMPARE(form.Execute(nullptr), 2);
    QCOMPARE(form.TimerTag(), 1);
    QVERIFY(!form.TimerProc->isActive()); // a closed window does not keep ticking
}

void TestProgress::givesUpAfter1500Ticks_data() {
    QTest::addColumn<bool>("withCallback");
    QTest::newRow("page never answers") << true;
    QTest::newRow("no start callback") << false;
}

void TestProgress::givesUpAfter1500Ticks() {
    QFETCH(bool, withCallback);
    // Overrides the one hundredth from init for this test only; cleanup resets it.
    CTimerFactory::SetScaleForTests(0.001); // 200 ms ticks become 1 ms
    TFormProgress form;
    int calls = 0;
    if (withCallback)
        form.OnProc = [&] { ++calls; };
    // With nothing ending the wait, Execute gives up on its own and returns 2, and in the row
    // without a callback nothing is called at all.
    QCOMPARE(form.Execute(nullptr), 2);
    QCOMPARE(calls, withCallback ? 1 : 0);
    QCOMPARE(form.TimerTag(), TFormProgress::kGiveUpTicks + 1);
    // 1501 steps of a bar that wraps every 100.
    QCOMPARE(form.ProgressBar1->value(), 1);
}

void TestProgress::cannotBeClosedByHand() {
    TFormProgress form;
    bool stillShown = false;
    form.OnProc = [&] {
        // Alt+F4 and Escape as key events, plus a close request on the native window, must all be
        // refused; visibility is read five ticks later, after the events have been handled.
        QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
        QCoreApplication::sendEvent(&form, &altF4);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &escape);
        form.windowHandle()->close(); // what the window manager does on Alt+F4
        Later(5 * TFormProgress::kTickMs, [&] {
            stillShown = form.isVisible();
            form.SetModalResult(1);
        });
    };
    QCOMPARE(form.Execute(nullptr), 1);
    QVERIFY(stillShown);
}

void TestProgress::centredPlace_data() {
    QTest::addColumn<QRect>("form");
    QTest::addColumn<QPoint>("place");
    // 100 + (600 - 190) / 2 = 305 and 50 + (450 - 50) / 2 = 250.
    QTest::newRow("wizard window") << QRect(100, 50, 600, 450) << QPoint(305, 250);
    // (601 - 190) / 2 = 411 / 2 = 205 and (451 - 50) / 2 = 401 / 2 = 200.
    QTest::newRow("odd sizes halve down") << QRect(0, 0, 601, 451) << QPoint(205, 200);
    // (21 - 190) / 2 = -169 / 2 = -84 with truncation, giving 10 - 84 = -74, where flooring would
    // give -75; (11 - 50) / 2 = -19 gives 10 - 19 = -9.
    QTest::newRow("smaller form: toward zero, not down") << QRect(10, 10, 21, 11) << QPoint(-74, -9);
}

void TestProgress::centredPlace() {
    QFETCH(QRect, form);
    QFETCH(QPoint, place);
    QCOMPARE(TFormProgress::CentredPlace(form, QSize(190, 50)), place);
}

void TestProgress::executeCentresOverThePagesWindow() {
    QWidget wizard;
    wizard.setGeometry(120, 80, 600, 450);
    auto* page = new QWidget(&wizard);
    // The page is a child placed inside the wizard, so centring must use its top-level window's
    // frame rather than the page's own rectangle.
    page->setGeometry(0, 105, 600, 323);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    QWidget launcher;
    launcher.setGeometry(10, 20, 400, 300);
    launcher.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher));
    SetMainWindow(&launcher);

    TFormProgress form;
    QPoint shownAt;
    form.OnProc = [&] {
        shownAt = form.pos();
        form.SetModalResult(1);
    };
    form.Execute(page);
    QCOMPARE(shownAt, TFormProgress::CentredPlace(wizard.frameGeometry(), form.size()));
    // Without a page, the form centres over the window set with SetMainWindow.
    form.Execute(nullptr);
    QCOMPARE(shownAt, TFormProgress::CentredPlace(launcher.frameGeometry(), form.size()));
    // The launcher is destroyed when the test returns, so the main window is cleared to keep later
    // tests from using it.
    SetMainWindow(nullptr);
}

QTEST_MAIN(TestProgress)
#include "test_progress.moc"
