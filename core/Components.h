#pragma once
// A form or page owns its components in creation order, like a form file: the settings file's caption and
// layout sections are applied by walking that list. Ownership is not parenthood: a control placed inside a
// page's group box is still owned by the page.
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

class CComponentOwner {
public:
    virtual ~CComponentOwner() = default;

    const QList<QObject*>& Components() const { return m_Components; }

    // Registers a component under its design name (its objectName), in creation order.
    template <class T> T* Own(T* component, const char* name) {
        component->setObjectName(QString::fromLatin1(name));
        m_Components.append(component);
        return component;
    }
    // The same, for a control placed at its design position with its design caption.
    template <class T> T* Own(T* control, const char* name, const QRect& place, const QString& caption = {}) {
        Own(control, name);
        control->setGeometry(place);
        if (!caption.isNull())
            SetCaption(control, caption);
        return control;
    }

    // The caption of labels, buttons, check and radio boxes, group boxes, menu items, and of any control with
    // a "caption" property (panels). Returns false for components that have no caption.
    static bool SetCaption(QObject* component, const QString& caption);
    static bool GetCaption(const QObject* component, QString& caption);

private:
    QList<QObject*> m_Components;
};
