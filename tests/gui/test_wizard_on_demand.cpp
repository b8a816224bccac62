// The launcher shows before the wizard exists; the first click on Setup Wizard builds the wizard and the
// access-point dialog, and the wizard appears already on its first page with its texts applied.
#include "app/AppEntry.h"
#include "controls/TTrifaceBtn.h"
#include "core/FormRes.h"
#include "launcher/TFormAutorun.h"
#include "pages/FrameBase.h"
#include "pages/TFormWPSSurvey.h"
#include "platform/Messages.h"
#include "tests/support/TestFolder.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QTimer>
#include <QtTest>

class TestWizardOnDemand : public QObject {
    Q_OBJECT
private slots:
    void builtOnFirstOpenAndKept() {
        CTestFolder folder;
        folder.WriteIni("[FormMain]\nFormMain=Wizard from the settings\n");
        folder.LoadSettings();
        FormRes = new TFormRes();
        FormAutorun = new TFormAutorun();
        SetMainWindow(FormAutorun);
        FormAutorun->CreateWizard = CreateWizardWindows;
        FormAutorun->show();
        QCoreApplication::processEvents();
        QVERIFY(!FormMain);
        QVERIFY(!FormWPSSurvey);

        QList<QString> shownPages;
        QList<QString> titles;
        // A real timer: it fires in the wizard's modal loop, after the wizard has been shown (a zero time-out
        // would be a posted call, run while the wizard settles).
        auto lookThenBack = [&] {
            shownPages << (FormMain->CurrentPage ? FormMain->CurrentPage->objectName() : QString());
            titles << FormMain->windowTitle();
            QVERIFY(FormMain->isVisible());
            QVERIFY(FormMain->CurrentPage && FormMain->CurrentPage->isVisible());
            PostToMainWindow(UM_WIZARD, WIZ_BACK, 0); // back out of the first page: result 2
        };
        QTimer::singleShot(1, FormAutorun, lookThenBack);
        FormAutorun->BtnSetupWizard->click();
        QVERIFY(FormMain && FormWPSSurvey);
        TFormMain* built = FormMain;
        QCOMPARE(FormMain->result(), 2);
        QVERIFY(FormAutorun->isVisible());

        QTimer::singleShot(1, FormAutorun, lookThenBack);
        FormAutorun->BtnSetupWizard->click();
        QCOMPARE(FormMain, built); // built once, kept for the run
        // With no licence file the licence page passes itself over: already done when the wizard appears.
        QCOMPARE(shownPages, (QList<QString>{"FrameTutorial1", "FrameTutorial1"}));
        QCOMPARE(titles.first(), QString("Wizard from the settings"));

        SetMainWindow(nullptr);
        delete FormWPSSurvey;
        FormWPSSurvey = nullptr;
        delete FormMain;
        FormMain = nullptr;
        delete FormAutorun;
        FormAutorun = nullptr;
        delete FormRes;
        FormRes = nullptr;
    }
};

QTEST_MAIN(TestWizardOnDemand)
#include "test_wizard_on_demand.moc"
