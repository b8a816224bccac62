// Captions, positions and visibility from the settings file, applied over a form's owned components.
#include "core/ApplyTexts.h"
#include "core/Components.h"
#include "core/IniFile.h"
#include "tests/support/TestFolder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

namespace {
class CFixturePage : public QWidget, public CComponentOwner {
public:
    explicit CFixturePage(QWidget* parent) : QWidget(parent) {
        Edit = Own(new QLineEdit(this), "EdtName", QRect(1, 2, 30, 20));
    }
    QLineEdit* Edit;
};

// A window owning a group box, a label placed inside that box, a list, a check box and a page.
class CFixtureForm : public QWidget, public CComponentOwner {
public:
    CFixtureForm() {
        setObjectName("FormFixture");
        setWindowTitle("Title");
        Box = Own(new QGroupBox(this), "GBoxMain", QRect(10, 10, 200, 100), "Box");
        Label = Own(new QLabel(Box), "LbInfo", QRect(5, 20, 100, 18), "Info");
        List = Own(new QTreeWidget(this), "LvList", QRect(10, 120, 200, 80));
        List->setHeaderLabels({"Name", "MAC"});
        Check = Own(new QCheckBox(this), "ChkAccept", QRect(10, 210, 100, 18), "Accept");
        Page = Own(new CFixturePage(this), "Page1", QRect(220, 10, 100, 100));
    }
    QGroupBox* Box;
    QLabel* Label;
    QTreeWidget* List;
    QCheckBox* Check;
    CFixturePage* Page;
};

CIniFile IniOf(const CTestFolder& folder, const QByteArray& text) {
    folder.WriteIni(text);
    return CIniFile(folder.Path("apwizard.ini"));
}
} // namespace

class TestApplyTexts : public QObject {
    Q_OBJECT
private slots:
    void textsReplaceOwnedCaptions();
    void missingKeysKeepCaptions();
    void positions_data();
    void positions();
    void visibilityAndNestedPages();
};

void TestApplyTexts::textsReplaceOwnedCaptions() {
    CTestFolder folder;
    CIniFile ini = IniOf(folder, "[FormFixture]\nFormFixture=New title\nGBoxMain=Options\nLbInfo=Hello\n"
                                 "LvList_Col1=MAC Address\nChkAccept=I accept\nEdtName=ignored\n");
    CFixtureForm form;
    ApplyTexts(&form, "FormFixture", ini);
    QCOMPARE(form.windowTitle(), QString("New title"));
    QCOMPARE(form.Box->title(), QString(" Options "));
    QCOMPARE(form.Label->text(), QString("Hello")); // owned by the form although placed in the box
    QCOMPARE(form.List->headerItem()->text(0), QString("Name"));
    QCOMPARE(form.List->headerItem()->text(1), QString("MAC Address"));
    QCOMPARE(form.Check->text(), QString("I accept"));
    QCOMPARE(form.Page->Edit->text(), QString()); // edits keep their text; pages load their own section
}

void TestApplyTexts::missingKeysKeepCaptions() {
    CTestFolder folder;
    CIniFile ini = IniOf(folder, "[Other]\nLbInfo=x\n[FormFixture]\nGBoxMain=\n");
    CFixtureForm form;
    ApplyTexts(&form, "FormFixture", ini);
    QCOMPARE(form.Label->text(), QString("Info"));
    QCOMPARE(form.Box->title(), QString()); // an empty caption stays empty, unpadded
    QCOMPARE(form.windowTitle(), QString("Title"));
}

void TestApplyTexts::positions_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QRect>("place");
    QTest::newRow("left and top keep the size") << QByteArray("10, 20") << QRect(10, 20, 100, 18);
    QTest::newRow("first item not a number") << QByteArray("x,5") << QRect(5, 20, 100, 18);
    QTest::newRow("five numbers") << QByteArray("1,2,3,4,5") << QRect(1, 2, 3, 4);
    QTest::newRow("no numbers") << QByteArray("a,b") << QRect(5, 20, 100, 18);
    QTest::newRow("blank value") << QByteArray("   ") << QRect(5, 20, 100, 18);
    // Values near the int limits would overflow the rectangle arithmetic of every later move.
    QTest::newRow("at the int limits")
        << QByteArray("2147483647,-2147483648,2147483647,-5") << QRect(100000, -100000, 100000, 0);
    QTest::newRow("hexadecimal limits")
        << QByteArray("$7FFFFFFF,$80000000") << QRect(100000, -100000, 100, 18);
}

void TestApplyTexts::positions() {
    QFETCH(QByteArray, value);
    QFETCH(QRect, place);
    CTestFolder folder;
    CIniFile ini = IniOf(folder, "[FormFixture_CtrlPos]\nLbInfo=" + value + "\n");
    CFixtureForm form;
    ApplyLayout(&form, "FormFixture", ini);
    QCOMPARE(form.Label->geometry(), place);
}

void TestApplyTexts::visibilityAndNestedPages() {
    CTestFolder folder;
    CIniFile ini =
        IniOf(folder, "[FormFixture_Visible]\nChkAccept=0\nGBoxMain=0\n"
                      "[FormFixture_Page1_CtrlPos]\nEdtName=7,8,9\n[FormFixture_Page1_Visible]\nEdtName=0\n"
                      "[FormFixture_CtrlPos]\nPage1=300\n");
    CFixtureForm form;
    ApplyLayout(&form, "FormFixture", ini);
    form.show();
    QVERIFY(form.Check->isHidden());
    QVERIFY(!form.Label->isHidden()); // its own key is absent; only the box is hidden
    QVERIFY(!form.Label->isVisible());
    QCOMPARE(form.Page->geometry(), QRect(300, 10, 100, 100));
    QCOMPARE(form.Page->Edit->geometry(), QRect(7, 8, 9, 20));
    QVERIFY(form.Page->Edit->isHidden());
    form.Page->show(); // showing the parent later does not undo a hidden control
    QVERIFY(!form.Page->Edit->isVisible());
}

QTEST_MAIN(TestApplyTexts)
#include "test_apply_texts.moc"
