// The sortable list view: its sort state, the header-click state machine, the header item layout and drawing,
// and sorting through the owner's comparison.
#include "controls/TSortListView.h"
#include "tests/gui/support/ControlsTestKit.h"

#include <QtTest>

// Lets CGdiRect be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(CGdiRect)

namespace {
// Gives the middle of a section in header viewport coordinates. sectionViewportPosition takes any
// horizontal scroll into account, so the click lands on the intended column.
QPoint SectionCentre(TSortListView& list, int column) {
    QHeaderView* header = list.header();
    return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
}

// Whether `colour` appears anywhere inside `area` of `image`.
bool Shows(const QImage& image, const QRect& area, QColor colour) {
    // Both ends are inclusive, because QRect's right() and bottom() are the last pixel inside. The
    // scan returns at the first match.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}
} // namespace

class TestControlsListView : public QObject {
    Q_OBJECT
private slots:
    void newListSortsAscendingOnFirstColumn();
    void headerClicks_data();
    void headerClicks();
    void ownerSeesTheNewStateInItsClickHandler();
    void skipSort1OnTheSortColumnMovesIt();
    void itemLayout_data();
    void itemLayout();
    void headerDrawsTheArrowOnTheSortColumn();
    void alphaSortFollowsTheOwnersComparison();
};

// A new list sorts ascending on column 0, with no exempt column (-1) and neither arrow picture
// set.
void TestControlsListView::newListSortsAscendingOnFirstColumn() {
    TSortListView list;
    QVERIFY(list.Increase());
    QCOMPARE(list.SortColunm(), 0);
    QCOMPARE(list.SkipSort1(), -1);
    QVERIFY(list.IncBMP().isNull());
    QVERIFY(list.DecBMP().isNull());
}

// With skip 0 the sort column starts at 1. Clicking exempt column 0 changes nothing, clicking
// column 1 flips it to descending, and clicking column 2 takes the sort but keeps ascending. With
// skip -1, column 0 is the sort column, so clicking it flips the direction.
void TestControlsListView::headerClicks_data() {
    QTest::addColumn<int>("skip");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<bool>("increase");
    QTest::newRow("exempt column: nothing changes") << 0 << 0 << 1 << true;
    QTest::newRow("sort column flips the direction") << 0 << 1 << 1 << false;
    QTest::newRow("other column takes the sort, keeps direction") << 0 << 2 << 2 << true;
    QTest::newRow("no exempt column: first click flips") << -1 << 0 << 0 << false;
}

// The three labels give the list columns 0, 1 and 2 for the rows to click.
void TestControlsListView::headerClicks() {
    QFETCH(int, skip);
    QFETCH(int, column);
    QFETCH(int, sortColumn);
    QFETCH(bool, increase);
    TSortListView list;
    list.setHeaderLabels({"", "SSID", "Channel"});
    list.resize(300, 100);
    list.SetSkipSort1(skip); // with 0 the sort column moves to 1
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, SectionCentre(list, column));
    QCOMPARE(list.SortColunm(), sortColumn);
    QCOMPARE(list.Increase(), increase);
}

// Each click records two entries, one from each handler. The first click moves the sort to column
// 1 ascending and the second flips it to descending. Both handlers see the same, already changed
// state on each click.
void TestControlsListView::ownerSeesTheNewStateInItsClickHandler() {
    TSortListView list;
    list.setHeaderLabels({"Name", "MAC"});
    list.resize(300, 100);
    QList<QPair<int, bool>> seen;
    connect(&list, &TSortListView::ColumnClick, [&] { seen.append({list.SortColunm(), list.Increase()}); });
    // Even a handler connected straight to the header runs after the state has changed.
    connect(list.header(), &QHeaderView::sectionClicked, [&] {
        seen.append({list.SortColunm(), list.Increase()});
    });
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, SectionCentre(list, 1));
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, SectionCentre(list, 1));
    const QList<QPair<int, bool>> expected{{1, true}, {1, true}, {1, false}, {1, false}};
    QCOMPARE(seen, expected);
}

// Exempting a column other than the sort column leaves the sort where it is. Exempting the sort
// column itself moves the sort one column on, 2 → 3.
void TestControlsListView::skipSort1OnTheSortColumnMovesIt() {
    TSortListView list;
    list.SetSortColunm(2);
    list.SetSkipSort1(1);
    QCOMPARE(list.SortColunm(), 2);
    list.SetSkipSort1(2);
    QCOMPARE(list.SortColunm(), 3);
}

// The rectangles are left, top, right, bottom. For the 100×20 item, a 9×5 arrow sits 5 px in from
// the right (86..95) and at (20−5)/2 = 7 from the top. The text starts at left 5 and top (20−14)/2
// = 3, and its bottom is top plus the item height (23). A caption is cut once left plus its width
// passes the arrow's left − 2: 5+80 = 85 > 84 is cut, while 5+79 = 84 keeps right 95. Without an
// arrow the cut edge is 100−2 = 98.
void TestControlsListView::itemLayout_data() {
    QTest::addColumn<CGdiRect>("item");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QSize>("arrow");
    QTest::addColumn<bool>("sortColumn");
    QTest::addColumn<QSize>("caption");
    QTest::addColumn<CGdiRect>("arrowRect");
    QTest::addColumn<CGdiRect>("text");
    QTest::addColumn<bool>("drawText");
    const CGdiRect item{0, 0, 100, 20};
    const CGdiRect noArrow{100, 0, 100, 20};
    const CGdiRect arrowAt{86, 7, 95, 12};
    const QSize arrow(9, 5), none;
    const int left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
    QTest::newRow("short caption, no picture")
        << item << left << none << true << QSize(30, 14) << noArrow << CGdiRect{5, 3, 95, 23} << true;
    QTest::newRow("long caption, no picture: 2 px before the edge")
        << item << left << none << true << QSize(200, 14) << noArrow << CGdiRect{5, 3, 98, 23} << true;
    QTest::newRow("long caption, sort column: 2 px before the arrow")
        << item << left << arrow << true << QSize(200, 14) << arrowAt << CGdiRect{5, 3, 84, 23} << true;
    QTest::newRow("short caption clear of the arrow")
        << item << left << arrow << true << QSize(60, 14) << arrowAt << CGdiRect{5, 3, 95, 23} << true;
    QTest::newRow("caption 2 px short of the arrow is cut")
        << item << left << arrow << true << QSize(80, 14) << arrowAt << CGdiRect{5, 3, 84, 23} << true;
    QTest::newRow("caption just clear")
        << item << left << arrow << true << QSize(79, 14) << arrowAt << CGdiRect{5, 3, 95, 23} << true;
    QTest::newRow("other column: no arrow")
        << item << left << arrow << false << QSize(200, 14) << noArrow << CGdiRect{5, 3, 98, 23} << true;
    QTest::newRow("right-aligned, arrow")
        << item << right << arrow << true << QSize(10, 14) << arrowAt << CGdiRect{5, 3, 84, 23} << true;
    QTest::newRow("right-aligned, no arrow")
        << item << right << arrow << false << QSize(10, 14) << noArrow << CGdiRect{5, 3, 98, 23} << true;
    QTest::newRow("centred, clear") << item << centre << arrow << true << QSize(30, 14) << arrowAt
                                    << CGdiRect{5, 3, 95, 23} << true;
    QTest::newRow("centred, reaching the arrow")
        << item << centre << arrow << true << QSize(80, 14) << arrowAt << CGdiRect{5, 3, 84, 23} << true;
    // Height 19: (19−14)/2 truncates to 2, so the text top is 2+2 = 4 and its bottom is 4+19 = 23.
    QTest::newRow("odd height centres down by the truncated half")
        << CGdiRect{10, 2, 110, 21} << left << none << false << QSize(30, 14) << CGdiRect{110, 2, 110, 21}
        << CGdiRect{15, 4, 105, 23} << true;
    // A 10 px item gives no text, and with no arrow size the arrow rectangle is empty at the right
    // edge (10..10).
    QTest::newRow("item too narrow for text")
        << CGdiRect{0, 0, 10, 20} << left << none << true << QSize(30, 14) << CGdiRect{10, 0, 10, 20}
        << CGdiRect{} << false;
    // 12−5−9 = −2 would put the arrow left of the item, so it is moved to start at 0 (0..9).
    QTest::newRow("arrow wider than the room is kept inside the item")
        << CGdiRect{0, 0, 12, 20} << left << arrow << true << QSize(30, 14) << CGdiRect{0, 7, 9, 12}
        << CGdiRect{5, 3, -2, 23} << true;
    // (4−7)/2 truncates to −1 and the top is moved to 0. The bottom 7 is cut to the item's 4. The
    // text top is (4−14)/2 = −5, and its bottom is −5+4 = −1.
    QTest::newRow("arrow taller than the item is cut")
        << CGdiRect{0, 0, 100, 4} << left << QSize(9, 7) << true << QSize(30, 14) << CGdiRect{86, 0, 95, 4}
        << CGdiRect{5, -5, 95, -1} << true;
}

// The text rectangle is only compared when the layout says text is drawn.
void TestControlsListView::itemLayout() {
    QFETCH(CGdiRect, item);
    QFETCH(int, alignment);
    QFETCH(QSize, arrow);
    QFETCH(bool, sortColumn);
    QFETCH(QSize, caption);
    QFETCH(CGdiRect, arrowRect);
    QFETCH(CGdiRect, text);
    QFETCH(bool, drawText);
    const CHeaderItemLayout layout =
        HeaderItemLayout(item, Qt::Alignment(alignment), arrow, sortColumn, caption);
    QCOMPARE(layout.Arrow, arrowRect);
    QCOMPARE(layout.DrawText, drawText);
    if (drawText)
        QCOMPARE(layout.Text, text);
}

// The list starts ascending on column 0, so red (the ascending picture) first shows in section 0.
// Clicking column 1 moves the sort there, still ascending and still red; the second click flips
// it, and blue replaces red.
void TestControlsListView::headerDrawsTheArrowOnTheSortColumn() {
    TSortListView list;
    list.setHeaderLabels({"Name", "MAC"});
    list.header()->resizeSection(0, 120);
    list.resize(300, 100);
    list.SetIncBMP(SolidImage({9, 5}, Qt::red));
    list.SetDecBMP(SolidImage({9, 5}, Qt::blue));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QHeaderView* header = list.header();
    const QRect first(0, 0, 120, header->height());
    const QRect second(120, 0, header->sectionSize(1), header->height());

    QImage shot = header->grab().toImage();
    QVERIFY(Shows(shot, first, Qt::red));
    QVERIFY(!Shows(shot, second, Qt::red));

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, SectionCentre(list, 1));
    shot = header->grab().toImage();
    QVERIFY(!Shows(shot, first, Qt::red));
    QVERIFY(Shows(shot, second, Qt::red));
    // The arrow sits 5 px from the item's right edge, centred in height.
    const CHeaderItemLayout layout = HeaderItemLayout(CGdiRect::Of(second), Qt::AlignLeft, {9, 5}, true, {});
    QCOMPARE(shot.pixelColor(layout.Arrow.Left, layout.Arrow.Top), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(layout.Arrow.Right - 1, layout.Arrow.Bottom - 1), QColor(Qt::red));

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, SectionCentre(list, 1));
    shot = header->grab().toImage();
    QVERIFY(Shows(shot, second, Qt::blue));
    QVERIFY(!Shows(shot, second, Qt::red));
}

// OnCompare returns a negative, zero or positive order. Column 0 compares names and column 1
// compares the signal kept under Qt::UserRole, and the order is negated when Increase is false.
void TestControlsListView::alphaSortFollowsTheOwnersComparison() {
    TSortListView list;
    list.setHeaderLabels({"SSID", "Signal"});
    // The signal is stored both as text and as item data, and the comparison reads only the data.
    for (auto [ssid, signal] : {std::pair{"beta", 40}, {"alpha", 90}, {"gamma", 10}}) {
        auto* row = new QTreeWidgetItem(&list, {ssid, QString::number(signal)});
        row->setData(1, Qt::UserRole, signal);
    }
    list.OnCompare = [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const int c = list.SortColunm();
        const int order = c == 1 ? a->data(1, Qt::UserRole).toInt() - b->data(1, Qt::UserRole).toInt()
                                 : QString::compare(a->text(0), b->text(0));
        return list.Increase() ? order : -order;
    };
    auto names = [&] {
        QStringList out;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            out << list.topLevelItem(i)->text(0);
        return out;
    };
    // The current item and its single selection follow gamma through the sort, not a row position.
    list.setCurrentItem(list.topLevelItem(2)); // gamma
    list.AlphaSort();
    QCOMPARE(names(), (QStringList{"alpha", "beta", "gamma"}));
    QCOMPARE(list.currentItem()->text(0), QString("gamma"));
    QCOMPARE(list.selectedItems().size(), 1);
    QCOMPARE(list.selectedItems().first()->text(0), QString("gamma"));
    // Descending on signal gives 90, 40, 10 (alpha, beta, gamma), and ascending gives gamma, beta,
    // alpha.
    list.SetSortColunm(1);
    list.SetIncrease(false);
    list.AlphaSort();
    QCOMPARE(names(), (QStringList{"alpha", "beta", "gamma"}));
    list.SetIncrease(true);
    list.AlphaSort();
    QCOMPARE(names(), (QStringList{"gamma", "beta", "alpha"}));
}

// Creates the application object and runs every private slot; the .moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestControlsListView)
#include "test_controls_listview.moc"
