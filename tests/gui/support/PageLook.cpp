/*
 * Shared steps of the page tests: checking a finished page's look, saving screenshots, and driving
 * the wizard from the device list to the password and wireless mode pages. CheckPageLooks builds
 * its own CPageRig, runs setUp, then enters, shows and checks the page. The other helpers drive
 * the global FormMain of a rig the caller made. They return false as soon as an expected page or
 * search result does not appear.
 */
#include "tests/gui/support/PageLook.h"

#include "controls/TSortListView.h"
#include "core/Components.h"
#include "pages/PageLook.h"
#include "pages/TFrameDevList.h"
#include "pages/TFramePassword.h"
#include "pages/TFrameWlModeSel.h"
#include "tests/gui/support/PageRig.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

void CheckLooksFinished(const CComponentOwner& owner) {
    const QList<CLookFinding> findings = LookFindings(owner);
    // Only the first finding is reported; the ternary keeps first() from being called on an empty
    // list.
    QVERIFY2(findings.isEmpty(), findings.isEmpty() ? "" : qPrintable(findings.first().Text));
}

void SaveScreenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("APWIZ_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(window->grab().save(folder + "/" + name + ".png"));
}

void CheckPageLooks(const QString& page, const QByteArray& ini, const QString& screenshot,
                    const std::function<void()>& setUp) {
    CPageRig rig(ini);
    if (setUp)
        setUp();
    // The page is looked up by object name among the wizard's children.
    auto* shown = FormMain->findChild<TFrameBase*>(page);
    QVERIFY(shown);
    QVERIFY(rig.Enter(shown));
    FormMain->show();
    CheckLooksFinished(*shown);
    // A page whose check failed is not saved as a screenshot.
    if (QTest::currentTestFailed() || screenshot.isEmpty())
        return;
    SaveScreenshot(FormMain, screenshot);
}

bool PickFirstDevice(CPageRig& rig) {
    TFrameDevList* list = FormMain->FrameDevList1;
    // Waits up to 5 s for the search timer to stop. It fails if the device list cannot be entered,
    // the search does not end, or no device was found.
    if (!rig.Enter(list) || !QTest::qWaitFor([list] { return !list->TimerSearch->isActive(); }, 5000) ||
        list->LvDevList->topLevelItemCount() == 0)
        return false;
    list->LvDevList->setCurrentItem(list->LvDevList->topLevelItem(0));
    list->BtnCfg->click();
    return rig.WaitForPage(FormMain->FramePassword1);
}

bool LogInToFirstDevice(CPageRig& rig, const QString& password) {
    if (!PickFirstDevice(rig))
        return false;
    FormMain->FramePassword1->EdtPassword->setText(password);
    FormMain->FramePassword1->BtnLogin->click();
    return rig.WaitForPage(FormMain->FrameWlModeSel1);
}
