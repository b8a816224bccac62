/*
 * Gives the picture controls their meaning for screen readers. Factory() maps the two control
 * class names to accessibility interfaces, and InstallAccessibleControls() registers that factory
 * with Qt once. ApplyAccessibleNames() then sets each named control's accessible name from the
 * settings file, which those interfaces and screen readers report.
 */
#include "controls/Accessible.h"

#include "controls/TImage.h"
#include "controls/TVelaImage.h"
#include "core/ApplyTexts.h"
#include "core/Components.h"
#include "core/IniFile.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QGroupBox>

namespace {
class CAccessibleVela : public QAccessibleWidget {
public:
    // A hover image is offered as a button.
    explicit CAccessibleVela(TVelaImage* image) : QAccessibleWidget(image, QAccessible::Button) {}

    QStringList actionNames() const override {
        // Press comes first, ahead of the base widget's own actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Press emits Click only on an enabled control. Any other action goes to the base.
        if (action == pressAction() && widget()->isEnabled())
            emit static_cast<TVelaImage*>(widget())->Click();
        else
            QAccessibleWidget::doAction(action);
    }
};

class CAccessiblePicture : public QAccessibleWidget {
public:
    explicit CAccessiblePicture(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // A picture without a name is marked invisible, so it is not read.
        if (widget()->accessibleName().isEmpty())
            state.invisible = true; // decorative
        return state;
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // Only these exact class names match. For any other class, nullptr leaves the object to Qt's
    // other interfaces.
    if (className == QLatin1String("TVelaImage"))
        return new CAccessibleVela(static_cast<TVelaImage*>(object));
    if (className == QLatin1String("TImage"))
        return new CAccessiblePicture(static_cast<TImage*>(object));
    return nullptr;
}
} // namespace

void InstallAccessibleControls() {
    // A static local is initialised once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void ApplyAccessibleNames(const CComponentOwner& owner, const QString& section, CIniFile& reader) {
    for (QObject* component : owner.Components()) {
        auto* control = qobject_cast<QWidget*>(component);
        if (!control)
            continue;
        // Qt names an edit after the group box around it, but not a list: a list is named the same way.
        auto* box = qobject_cast<QGroupBox*>(control->parentWidget());
        // A name already set on the list is kept.
        if (qobject_cast<QAbstractItemView*>(control) && box && control->accessibleName().isEmpty())
            control->setAccessibleName(box->title().trimmed());
        if (control->accessibleName().isEmpty())
            continue;
        const QString key = control->objectName() + QLatin1String("_AccessibleName");
        TellSettingsRead({section, key, control->accessibleName(), control, SettingsKeyKind::AccessibleName});
        // The name set in code, or the box title, is the default when the key is absent.
        control->setAccessibleName(reader.ReadString(section, key, control->accessibleName()));
    }
}
