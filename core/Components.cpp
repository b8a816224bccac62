/*
 * Reads and writes a component's caption by trying the concrete Qt kinds in turn: label text,
 * button text (which covers check and radio boxes), group box title and action text, and last a
 * "caption" property declared on the class. A component that matches none of them is left
 * untouched and reported with false.
 */
#include "core/Components.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>

bool CComponentOwner::SetCaption(QObject* component, const QString& caption) {
    if (auto* label = qobject_cast<QLabel*>(component))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(component))
        button->setText(caption);
    else if (auto* box = qobject_cast<QGroupBox*>(component))
        box->setTitle(caption);
    else if (auto* action = qobject_cast<QAction*>(component))
        action->setText(caption);
    else if (component->metaObject()->indexOfProperty("caption") >= 0)
        component->setProperty("caption", caption);
    else
        return false;
    return true;
}

// Checks the kinds in the same order as SetCaption, so what SetCaption stored is what is read
// back. When false is returned, `caption` keeps the value it had.
bool CComponentOwner::GetCaption(const QObject* component, QString& caption) {
    if (auto* label = qobject_cast<const QLabel*>(component))
        caption = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(component))
        caption = button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(component))
        caption = box->title();
    else if (auto* action = qobject_cast<const QAction*>(component))
        caption = action->text();
    else if (component->metaObject()->indexOfProperty("caption") >= 0)
        caption = component->property("caption").toString();
    else
        return false;
    return true;
}
