// Drop-down selection by code, the safe focus call and the list header height.
#include "core/Utils.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

// Qt Test fixture for three helpers; each slot with a matching _data slot runs once per row of
// that table.
class TestUtilsWidgets : public QObject {
    Q_OBJECT
private slots:
    void selectComboByValue_data();
    void selectComboByValue();
    void focusIfPossible_data();
    void focusIfPossible();
    void headerHeight();
};

// Each row gives a code to look up, the expected return value and the index selected afterwards.
// The combo built in the test holds ten(0)=10, twenty(1)=20, an item without a code at 2,
// thirty(3)=30, twenty again(4)=20 and minus one(5)=-1. So 20 selects index 1, not 4, and a miss
// leaves index 2.
void TestUtilsWidgets::selectComboByValue_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("index");
    QTest::newRow("first match wins") << 20 << true << 1;
    QTest::newRow("last item") << 30 << true << 3;
    QTest::newRow("no item carries it: selection kept") << 99 << false << 2;
    QTest::newRow("an item without a code is not code 0") << 0 << false << 2;
    QTest::newRow("negative code") << -1 << true << 5;
}

void TestUtilsWidgets::selectComboByValue() {
    QFETCH(int, value);
    QFETCH(bool, found);
    QFETCH(int, index);
    QComboBox combo;
    combo.addItem("ten", 10);
    combo.addItem("twenty", 20);
    combo.addItem("no code");
    combo.addItem("thirty", 30);
    combo.addItem("minus one", -1);
    // Inserting at 4 pushes "minus one" from 4 to 5 and puts a second item with code 20 after the
    // first one.
    combo.insertItem(4, "twenty again", 20);
    // The search starts from the item without a code, so the rows with no match can show that the
    // selection is kept.
    combo.setCurrentIndex(2);
    QCOMPARE(SelectComboByValue(&combo, value), found);
    QCOMPARE(combo.currentIndex(), index);
}

// Only the first row meets every condition: window shown, edit enabled, edit not hidden and edit
// focusable. It is the only row that expects the edit to end up focused.
void TestUtilsWidgets::focusIfPossible_data() {
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<bool>("editEnabled");
    QTest::addColumn<bool>("editHidden");
    QTest::addColumn<bool>("focusable");
    QTest::addColumn<bool>("focused");
    QTest::newRow("shown and able") << true << true << false << true << true;
    QTest::newRow("window hidden") << false << true << false << true << false;
    QTest::newRow("edit disabled") << true << false << false << true << false;
    QTest::newRow("edit hidden") << true << true << true << true << false;
    QTest::newRow("edit takes no focus") << true << true << false << false << false;
}

void TestUtilsWidgets::focusIfPossible() {
    QFETCH(bool, windowShown);
    QFETCH(bool, editEnabled);
    QFETCH(bool, editHidden);
    QFETCH(bool, focusable);
    QFETCH(bool, focused);
    QWidget form;
    auto* other = new QLineEdit(&form);
    auto* edit = new QLineEdit(&form);
    edit->move(0, 30);
    edit->setEnabled(editEnabled);
    edit->setHidden(editHidden);
    if (!focusable)
        edit->setFocusPolicy(Qt::NoFocus);
    if (windowShown) {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Giving the other edit focus first means that focusWidget() can equal the edit only if
        // FocusIfPossible moved the focus there.
        other->setFocus();
    }
    FocusIfPossible(edit);
    QCOMPARE(form.focusWidget() == edit, focused);
    // A null widget must be accepted. The test passes only if this call returns.
    FocusIfPossible(nullptr);
}

// HeaderHeight must give more than 10 before the window is shown. After showing, it must equal the
// header's real height and the value from before showing. It must give 0 once the header is
// hidden.
void TestUtilsWidgets::headerHeight() {
    QWidget form;
    auto* list = new QTreeWidget(&form);
    list->setHeaderLabels({"Name", "MAC"});
    list->setGeometry(0, 0, 200, 100);
    const int beforeShow = HeaderHeight(list);
    QVERIFY(beforeShow > 10);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(HeaderHeight(list), list->header()->height());
    QCOMPARE(HeaderHeight(list), beforeShow);
    list->header()->hide();
    QCOMPARE(HeaderHeight(list), 0);
}

QTEST_MAIN(TestUtilsWidgets)
#include "test_utils_widgets.moc"
