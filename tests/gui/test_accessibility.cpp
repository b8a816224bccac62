// What a screen reader gets through Qt's accessibility (the tree AT-SPI serves on Linux): every control that
// takes the focus has a role and a name, pictures say what they show or are decorative, the lists expose
// rows and columns, and the progress window says what it waits for.
#include "controls/TSortListView.h"
#include "controls/TTrifaceBtn.h"
#include "controls/TVelaImage.h"
#include "launcher/TFormAutorun.h"
#include "pages/FormProgress.h"
#include "pages/TFrameDevList.h"
#include "pages/TFramePassword.h"
#include "pages/TFrameTutorial.h"
#include "pages/TFrameWlModeSel.h"
#include "tests/gui/support/PageRig.h"
#include "wizard/FormMain.h"

#include <QAccessible>
#include <QApplication>
#include <QTreeWidget>
#include <QtTest>

namespace {
DevSimOptions Device() {
    DevSimOptions options;
    options.Device.Name = "AP-One";
    options.Device.MAC = {0x00, 0x0C, 0x43, 0x5A, 0x00, 0x01};
    return options;
}

QString Describe(QAccessibleInterface* node) {
    QObject* object = node->object();
    return QString("%1 (role %2)").arg(object ? object->objectName() : "?").arg(int(node->role()));
}

// Every shown node below `node`: the ones a screen reader can land on without a name, and the pictures that
// neither say what they show nor are decorative.
void CollectUnnamed(QAccessibleInterface* node, QStringList& unnamed, int& focusable) {
    const QAccessible::State state = node->state();
    if (state.invisible)
        return;
    const bool named = !node->text(QAccessible::Name).trimmed().isEmpty();
    if (state.focusable) {
        ++focusable;
        if (!named)
            unnamed << Describe(node);
    }
    if (node->role() == QAccessible::Graphic && !named)
        unnamed << Describe(node) + " picture";
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i))
            CollectUnnamed(child, unnamed, focusable);
}

QAccessibleInterface* Interface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}
} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFocusableControlIsNamed_data();
    void everyFocusableControlIsNamed();
    void pictureButtonNamesFromSettings();
    void deviceListHasRowsAndColumns();
    void progressSaysWhatItWaitsFor();
};

void TestAccessibility::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QAccessible::setActive(true);
}

void TestAccessibility::everyFocusableControlIsNamed_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("launcher") << "FormAutorun";
    QTest::newRow("launcher, guide menu open") << "FormAutorun+menu";
    QTest::newRow("tutorial") << "FrameTutorial1";
    QTest::newRow("device list") << "FrameDevList1";
    QTest::newRow("password") << "FramePassword1";
    QTest::newRow("mode") << "FrameWlModeSel1";
}

void TestAccessibility::everyFocusableControlIsNamed() {
    QFETCH(QString, window);
    CPageRig rig;
    rig.AddSim(Device());
    QWidget* shown = FormMain;
    if (window.startsWith("FormAutorun")) {
        FormAutorun = new TFormAutorun();
        if (window.endsWith("+menu"))
            FormAutorun->BtnUGClick();
        shown = FormAutorun;
    } else {
        auto* page = FormMain->findChild<TFrameBase*>(window);
        QVERIFY(rig.Enter(page));
        if (page == FormMain->FrameDevList1)
            QTRY_VERIFY(FormMain->FrameDevList1->LvDevList->topLevelItemCount() > 0);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));

    QStringList unnamed;
    int focusable = 0;
    CollectUnnamed(Interface(shown), unnamed, focusable);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    QVERIFY(focusable >= 3); // the walk reached the controls
    delete FormAutorun;
    FormAutorun = nullptr;
}

// The launcher's picture buttons say what their pictures show; a product names them in its settings file.
void TestAccessibility::pictureButtonNamesFromSettings() {
    CPageRig rig("[FormAutorun]\nBtnSetupWizard_AccessibleName=Assistent starten\n");
    FormAutorun = new TFormAutorun();
    QAccessibleInterface* wizard = Interface(FormAutorun->BtnSetupWizard);
    QCOMPARE(wizard->role(), QAccessible::Button);
    QCOMPARE(wizard->text(QAccessible::Name), QString("Assistent starten"));
    QCOMPARE(Interface(FormAutorun->BtnProductReg)->text(QAccessible::Name), QString("Product Registration"));
    QAccessibleInterface* entry = Interface(FormAutorun->BtnUG_QIG);
    QCOMPARE(entry->role(), QAccessible::Button);
    QCOMPARE(entry->text(QAccessible::Name), QString("Quick Installation Guide"));
    // The entry's press action clicks it, as a screen reader user would.
    int clicks = 0;
    connect(FormAutorun->BtnUG_QIG, &TVelaImage::Click, [&] { ++clicks; });
    QVERIFY(entry->actionInterface());
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks, 1);
    delete FormAutorun;
    FormAutorun = nullptr;
}

void TestAccessibility::deviceListHasRowsAndColumns() {
    CPageRig rig;
    rig.AddSim(Device());
    QVERIFY(rig.Enter(FormMain->FrameDevList1));
    QTreeWidget* list = FormMain->FrameDevList1->LvDevList;
    QTRY_COMPARE(list->topLevelItemCount(), 1);
    FormMain->show();
    QAccessibleInterface* node = Interface(list);
    QVERIFY(node->tableInterface());
    QCOMPARE(node->tableInterface()->rowCount(), 1);
    QCOMPARE(node->tableInterface()->columnCount(), list->columnCount());
    QCOMPARE(node->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QString("AP-One"));
    QCOMPARE(node->tableInterface()->columnDescription(0), list->headerItem()->text(0));
}

void TestAccessibility::progressSaysWhatItWaitsFor() {
    CPageRig rig;
    TFormProgress progress(FormMain);
    QAccessibleInterface* node = Interface(&progress);
    QCOMPARE(node->text(QAccessible::Name), QString("Please wait..."));
    QCOMPARE(node->text(QAccessible::Description), QString("Waiting for the device to answer"));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
