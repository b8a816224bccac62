#pragma once
// A report-style list that keeps a sort column and direction, changes them on header clicks and draws its
// header itself, with an arrow picture on the sort column. It never compares rows on its own: the owner sorts
// (OnCompare + AlphaSort) reading SortColunm and Increase, usually from ColumnClick.
#include "controls/GdiPaint.h"

#include <QHeaderView>
#include <QImage>
#include <QSize>
#include <QTreeWidget>
#include <functional>

// Where one header item's arrow and caption go.
struct CHeaderItemLayout {
    CGdiRect Arrow; // empty (at the item's right edge) when no arrow is drawn
    CGdiRect Text;  // the caption's rectangle, already moved down to centre the caption
    bool DrawText = false;
    bool DrawArrow = false;
};

// `item` is the header item's rectangle; `arrow` the arrow picture's size, empty for no picture; `caption`
// the caption's width and height in the list's font.
CHeaderItemLayout HeaderItemLayout(const CGdiRect& item, Qt::Alignment alignment, const QSize& arrow,
                                   bool sortColumn, const QSize& caption);

class TSortListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TSortListView(QWidget* parent = nullptr);

    bool Increase() const { return m_Increase; }
    void SetIncrease(bool increase);
    int SortColunm() const { return m_SortColunm; }
    void SetSortColunm(int column);
    int SkipSort1() const { return m_SkipSort1; }
    void SetSkipSort1(int column);
    const QImage& IncBMP() const { return m_IncBMP; }
    void SetIncBMP(const QImage& picture);
    const QImage& DecBMP() const { return m_DecBMP; }
    void SetDecBMP(const QImage& picture);

    // The rows' order: negative when the first row goes before the second.
    std::function<int(QTreeWidgetItem*, QTreeWidgetItem*)> OnCompare;
    // Re-orders the rows by OnCompare (by the first column's text without it); keeps selection and current
    // row.
    void AlphaSort();

    // The built-in arrow pictures ":/images/SortArrowUp.bmp" and "...Down.bmp" with their fuchsia keyed out;
    // a drawn arrow when the picture is missing.
    static QImage DefaultArrow(bool up);

    // Draws header item `column` into `item` (header coordinates).
    void DrawHeaderItem(QPainter& painter, const QRect& item, int column) const;

    // Light grey lines between the columns, down to the list's bottom, and under each row.
    bool GridLines() const { return m_GridLines; }
    void SetGridLines(bool on);
    static QColor GridLineColor() { return QColor(226, 226, 226); }

signals:
    // A header click, after SortColunm and Increase have followed it: the place to re-sort.
    void ColumnClick(int column);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void HeaderClick(int column);
    void InvalidateHeader();
    void DrawGridLines(QPainter& painter) const;

    bool m_Increase = true;
    int m_SortColunm = 0;
    int m_SkipSort1 = -1;
    bool m_GridLines = false;
    QImage m_IncBMP;
    QImage m_DecBMP;
};

// The list's header, drawn item by item by its list.
class CSortHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit CSortHeader(TSortListView* list);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TSortListView* m_List;
};
