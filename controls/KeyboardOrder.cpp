#include "controls/KeyboardOrder.h"

#include <QList>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace {
bool TakesTab(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A control's parts (the boxes of an address edit behind their control) are not stops of their own.
bool InsideStop(const QWidget* widget, const QWidget* root) {
    for (const QWidget* w = widget->parentWidget(); w && w != root; w = w->parentWidget())
        if (TakesTab(w))
            return true;
    return false;
}

QList<QWidget*> TabStops(QWidget* root) {
    QList<QWidget*> stops;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (!widget->isWindow() && TakesTab(widget) && !InsideStop(widget, root))
            stops << widget;
    const auto place = [root](const QWidget* w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); };
    std::stable_sort(stops.begin(), stops.end(),
                     [&](const QWidget* a, const QWidget* b) { return place(a).top() < place(b).top(); });
    // Controls side by side rarely share a top edge (an edit sits a little higher than its neighbour button):
    // a control whose top lies above the bottom of a row's first control belongs to that row.
    auto row = stops.begin();
    while (row != stops.end()) {
        const int bottom = place(*row).bottom();
        auto end = std::find_if(row, stops.end(), [&](const QWidget* w) { return place(w).top() > bottom; });
        std::stable_sort(
            row, end, [&](const QWidget* a, const QWidget* b) { return place(a).left() < place(b).left(); });
        row = end;
    }
    return stops;
}
} // namespace

void OrderTabsByPlace(QWidget* root) {
    const QList<QWidget*> stops = TabStops(root);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

QWidget* FirstEntryControl(QWidget* root) {
    for (QWidget* widget : TabStops(root))
        if (widget->isVisible() && widget->isEnabled() && !qobject_cast<QPushButton*>(widget))
            return widget;
    return nullptr;
}

void SetUpKeyboard(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setAutoDefault(true);
    OrderTabsByPlace(window);
}
