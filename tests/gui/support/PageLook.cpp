#include "tests/gui/support/PageLook.h"

#include "controls/TSortListView.h"
#include "core/Components.h"
#include "pages/TFrameDevList.h"
#include "pages/TFramePassword.h"
#include "pages/TFrameWlModeSel.h"
#include "tests/gui/support/PageRig.h"
#include "wizard/FormMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

void CheckLooksFinished(const CComponentOwner& owner) {
    QList<QWidget*> controls;
    for (QObject* component : owner.Components()) {
        auto* control = qobject_cast<QWidget*>(component);
        if (!control || control->objectName() == "ImgBG" || control->isHidden())
            continue;
        controls << control;
        const QString name = control->objectName();
        QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(name));
        const QFontMetrics metrics = control->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            const int needed =
                label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            QVERIFY2(needed <= label->height(), qPrintable(name));
            if (!label->wordWrap())
                QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(name));
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            QVERIFY2(metrics.horizontalAdvance(box->title()) + 16 <= box->width(), qPrintable(name));
        } else if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
            QVERIFY2(control->sizeHint().width() <= control->width(), qPrintable(name));
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QVERIFY2(metrics.horizontalAdvance(button->text()) + 8 <= button->width(), qPrintable(name));
        }
    }
    for (QWidget* a : controls)
        for (QWidget* b : controls)
            if (a != b && a->parentWidget() == b->parentWidget())
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " overlaps " + b->objectName()));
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
    auto* shown = FormMain->findChild<TFrameBase*>(page);
    QVERIFY(shown);
    QVERIFY(rig.Enter(shown));
    FormMain->show();
    CheckLooksFinished(*shown);
    if (QTest::currentTestFailed() || screenshot.isEmpty())
        return;
    SaveScreenshot(FormMain, screenshot);
}

bool LogInToFirstDevice(CPageRig& rig, const QString& password) {
    TFrameDevList* list = FormMain->FrameDevList1;
    if (!rig.Enter(list) || !QTest::qWaitFor([list] { return !list->TimerSearch->isActive(); }, 5000) ||
        list->LvDevList->topLevelItemCount() == 0)
        return false;
    list->LvDevList->setCurrentItem(list->LvDevList->topLevelItem(0));
    list->BtnCfg->click();
    if (!rig.WaitForPage(FormMain->FramePassword1))
        return false;
    FormMain->FramePassword1->EdtPassword->setText(password);
    FormMain->FramePassword1->BtnLogin->click();
    return rig.WaitForPage(FormMain->FrameWlModeSel1);
}
