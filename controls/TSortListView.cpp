/*
 * Keeps a sort column and direction for a flat list and draws the header itself. A header click
 * goes to HeaderClick, which updates that state, emits ColumnClick for the owner to re-sort, and
 * only then schedules one header repaint. CSortHeader paints each section's background with the
 * style and leaves the caption and arrow to DrawHeaderItem, which places them with
 * HeaderItemLayout. AlphaSort re-orders the top-level rows itself, and grid lines are painted over
 * the tree's own paint.
 */
#include "controls/TSortListView.h"

#include "controls/ButtonShape.h"
#include "core/FormRes.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

// The arrow sits 5 px in from the item's right edge and is clipped to the item. Example: item
// 0..100 by 0..20 with a 9x5 arrow gives an arrow at 86..95 by 7..12. A left-aligned caption 80
// wide needs 5+80+2=87 > 86, so its rectangle ends at 84.
CHeaderItemLayout HeaderItemLayout(const CGdiRect& item, Qt::Alignment alignment, const QSize& arrow,
                                   bool sortColumn, const QSize& caption) {
    CHeaderItemLayout layout;
    layout.DrawArrow = sortColumn && !arrow.isEmpty();
    CGdiRect& a = layout.Arrow;
    if (layout.DrawArrow) {
        a.Left = std::max(item.Right - arrow.width() - 5, item.Left);
        a.Right = std::min(a.Left + arrow.width(), item.Right);
        a.Top = std::max(item.Top + (item.Height() - arrow.height()) / 2, item.Top);
        a.Bottom = std::min(a.Top + arrow.height(), item.Bottom);
    } else {
        // With no arrow, the right edge stands in for the arrow's left. A right-aligned caption
        // may then run to item.Right-2, past the 5 px inset.
        a = {item.Right, item.Top, item.Right, item.Bottom};
    }

    CGdiRect t{item.Left + 5, item.Top, item.Right - 5, item.Bottom};
    // When the 5 px insets leave no room, DrawText stays false and only the arrow can be drawn.
    if (t.IsEmpty())
        return layout;
    const int w = caption.width();
    if (alignment & Qt::AlignRight) {
        t.Right = a.Left - 2;
    } else if (alignment & Qt::AlignHCenter) {
        // This is the right end of the centred caption plus a 2 px gap. The caption is cut short
        // only when that end reaches the arrow.
        if (t.Right - (t.Width() - w) / 2 + 2 > a.Left)
            t.Right = a.Left - 2;
    } else if (t.Left + w + 2 > a.Left) {
        t.Right = a.Left - 2;
    }
    // The caption is moved down by half the spare height and later drawn top-aligned, so it ends
    // up centred. Example: a 20 px item with a 14 px font gives 3 px.
    layout.Text = t.Offset(0, (t.Height() - caption.height()) / 2);
    layout.DrawText = true;
    return layout;
}

TSortListView::TSortListView(QWidget* parent) : QTreeWidget(parent) {
    setHeader(new CSortHeader(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // The owner sorts; Qt's own sorting stays off, but the header must still report clicks.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    // Connected first, so the state has changed before any owner's handler of the same click runs.
    connect(header(), &QHeaderView::sectionClicked, this, &TSortListView::HeaderClick);
}

void TSortListView::InvalidateHeader() {
    header()->viewport()->update();
}

void TSortListView::SetIncrease(bool increase) {
    if (increase == m_Increase)
        return;
    m_Increase = increase;
    InvalidateHeader();
}

void TSortListView::SetSortColunm(int column) {
    if (column == m_SortColunm)
        return;
    m_SortColunm = column;
    InvalidateHeader();
}

// Clicks on this column never change the sort. If it is the current sort column, sorting moves to
// the next column.
void TSortListView::SetSkipSort1(int column) {
    if (column == m_SkipSort1)
        return;
    m_SkipSort1 = column;
    if (column == m_SortColunm)
        SetSortColunm(column + 1);
}

void TSortListView::SetIncBMP(const QImage& picture) {
    m_IncBMP = picture;
    InvalidateHeader();
}

void TSortListView::SetDecBMP(const QImage& picture) {
    m_DecBMP = picture;
    InvalidateHeader();
}

void TSortListView::HeaderClick(int column) {
    // Stored directly: the header is redrawn once, after the owner's handler.
    if (column != m_SkipSort1) {
        // Clicking the sort column again flips the direction. Clicking another column moves the
        // sort there and keeps the direction. A click on SkipSort1 changes nothing but is still
        // reported.
        if (column == m_SortColunm)
            m_Increase = !m_Increase;
        else
            m_SortColunm = column;
    }
    emit ColumnClick(column);
    InvalidateHeader();
}

void TSortListView::AlphaSort() {
    // Current item and selection are saved first, because taking the rows out of the tree loses
    // them. With no current column, column 0 is used.
    QTreeWidgetItem* current = currentItem();
    const int column = std::max(currentColumn(), 0);
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QList<QTreeWidgetItem*> rows;
    while (topLevelItemCount() > 0)
        rows.append(takeTopLevelItem(0));
    auto compare = [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return (OnCompare ? OnCompare(a, b) : QString::localeAwareCompare(a->text(0), b->text(0))) < 0;
    };
    // The stable sort keeps rows that compare equal in their previous order. Without OnCompare,
    // rows go by column 0's text, whatever SortColunm is.
    std::stable_sort(rows.begin(), rows.end(), compare);
    addTopLevelItems(rows);
    for (QTreeWidgetItem* row : selected)
        row->setSelected(true);
    if (current)
        setCurrentItem(current, column, QItemSelectionModel::NoUpdate);
}

QImage TSortListView::DefaultArrow(bool up) {
    const QImage picture =
        TFormRes::BuiltIn(up ? QStringLiteral("SortArrowUp.bmp") : QStringLiteral("SortArrowDown.bmp"),
                          TFormRes::PictureScale());
    // The built-in picture, at the screen's scale, with its fuchsia made transparent.
    if (!picture.isNull())
        return KeyOut(picture, QColor(255, 0, 255), 0);
    // A small grey triangle, 9 x 5, pointing up for ascending order.
    QImage arrow(9, 5, QImage::Format_ARGB32);
    arrow.fill(Qt::transparent);
    // Row r covers x = 4-r to 4+r, so row 0 is the single tip pixel and row 4 fills all 9. For up
    // the tip is at y=0, for down at y=4.
    for (int row = 0; row < 5; ++row) {
        const int y = up ? row : 4 - row;
        for (int x = 4 - row; x <= 4 + row; ++x)
            arrow.setPixel(x, y, qRgb(96, 96, 96));
    }
    return arrow;
}

void TSortListView::DrawHeaderItem(QPainter& painter, const QRect& item, int column) const {
    const QImage& arrow = m_Increase ? m_IncBMP : m_DecBMP;
    const QString caption = headerItem() ? headerItem()->text(column) : QString();
    const Qt::Alignment alignment =
        Qt::Alignment(headerItem() ? headerItem()->textAlignment(column) : 0) & Qt::AlignHorizontal_Mask;
    const QFontMetrics metrics(font());
    // The arrow is measured in device-independent pixels, so an 18x10 picture at ratio 2 lays out
    // as 9x5.
    const CHeaderItemLayout layout = HeaderItemLayout(
        CGdiRect::Of(item), alignment, arrow.isNull() ? QSize() : arrow.deviceIndependentSize().toSize(),
        column == m_SortColunm, QSize(metrics.horizontalAdvance(caption), metrics.height()));
    if (layout.DrawText && layout.Text.Width() > 0) {
        const QRect text = layout.Text.ToQRect();
        painter.save();
        painter.setFont(font());
        painter.setLayoutDirection(layoutDirection());
        painter.setPen(palette().color(QPalette::ButtonText));
        // No alignment means left. visualAlignment mirrors it for right-to-left layouts, and
        // AlignTop is right because the layout has already centred the text vertically.
        const int flags =
            int(QStyle::visualAlignment(layoutDirection(), alignment ? alignment : Qt::AlignLeft)) |
            Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;
        painter.drawText(text, flags, metrics.elidedText(caption, Qt::ElideRight, text.width()));
        painter.restore();
    }
    if (layout.DrawArrow) {
        const CGdiRect& a = layout.Arrow;
        // The part of the arrow that fits, in the arrow's own pixels (twice as many on a 2x screen).
        const qreal scale = arrow.devicePixelRatio();
        // The clipped arrow size is converted back into source pixels. Example: 6x5 shown at ratio
        // 2 takes 12x10 of the picture.
        painter.drawImage(QPoint(a.Left, a.Top), arrow, QRectF(0, 0, a.Width() * scale, a.Height() * scale));
    }
}

void TSortListView::SetGridLines(bool on) {
    m_GridLines = on;
    viewport()->update();
}

void TSortListView::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    // Grid lines go after the base paint so they lie over the rows' backgrounds.
    if (!m_GridLines)
        return;
    QPainter painter(viewport());
    DrawGridLines(painter);
}

void TSortListView::DrawGridLines(QPainter& painter) const {
    painter.setPen(GridLineColor());
    const int bottom = viewport()->height();
    for (int column = 0; column < columnCount(); ++column) {
        // Each line sits on a column's last pixel, in viewport coordinates, so it follows
        // horizontal scrolling. Example: a column at 0 of width 100 gives x=99.
        const int x = header()->sectionViewportPosition(column) + columnWidth(column) - 1;
        painter.drawLine(x, 0, x, bottom);
    }
    // Row lines run only as far as the columns reach, and only rows within the viewport get one.
    const int right = header()->sectionViewportPosition(0) + header()->length() - 1;
    const int count = topLevelItemCount();
    for (int row = 0; row < count; ++row) {
        const QRect rect = visualItemRect(topLevelItem(row));
        if (rect.bottom() >= 0 && rect.top() < bottom)
            painter.drawLine(rect.left(), rect.bottom(), right, rect.bottom());
    }
}

CSortHeader::CSortHeader(TSortListView* list) : QHeaderView(Qt::Horizontal, list), m_List(list) {
    // The list draws its own arrow, so the style's sort indicator is off.
    setSortIndicatorShown(false);
    setStretchLastSection(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CSortHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.state |= QStyle::State_Raised;
    // CE_HeaderSection draws only the section's background and frame; the caption and arrow come
    // from the list.
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    m_List->DrawHeaderItem(*painter, rect, logicalIndex);
}
