/*
 * Applies texts, places and visibility read from an ini reader to a window and the components it
 * owns. Each value is first reported to the observer with the control's current value. That same
 * current value is then the reader's default, so a missing key keeps what the control has.
 * ApplyTexts covers the window title, captions and column headers. ApplyLayout recurses into
 * nested component owners, extending the section names with each owner's name.
 */
#include "core/ApplyTexts.h"

#include "core/Components.h"
#include "core/IniFile.h"

#include <QAction>
#include <QGroupBox>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>

namespace {
// Empty means nothing is reported.
SettingsReadObserver g_Observer;

void Tell(const QString& section, const QString& key, const QString& current, QObject* component,
          SettingsKeyKind kind) {
    if (g_Observer)
        g_Observer({section, key, current, component, kind});
}

const CComponentOwner* OwnerOf(QObject* control) {
    return dynamic_cast<const CComponentOwner*>(control);
}

void ApplyColumnTexts(QTreeWidget* list, const QString& section, CIniFile& reader) {
    QTreeWidgetItem* header = list->headerItem();
    for (int n = 0; n < list->columnCount(); ++n) {
        // Example: a list named "Files" gives keys "Files_Col0", "Files_Col1" and so on.
        const QString key = QString("%1_Col%2").arg(list->objectName()).arg(n);
        Tell(section, key, header->text(n), list, SettingsKeyKind::Column);
        header->setText(n, reader.ReadString(section, key, header->text(n)));
    }
}

void ApplyComponentText(QObject* component, const QString& section, CIniFile& reader) {
    if (auto* list = qobject_cast<QTreeWidget*>(component)) {
        ApplyColumnTexts(list, section, reader);
        return;
    }
    QString caption;
    // Components without a caption are skipped.
    if (!CComponentOwner::GetCaption(component, caption))
        return; // pictures, edits, timers and drop-down lists keep what they have
    Tell(section, component->objectName(), caption, component, SettingsKeyKind::Caption);
    caption = reader.ReadString(section, component->objectName(), caption);
    // Group-box titles sit on the frame line, so they get one blank at each end.
    if (qobject_cast<QGroupBox*>(component))
        PadCaption(caption);
    CComponentOwner::SetCaption(component, caption);
}

// Far beyond any window, yet small enough that no rectangle arithmetic on a place can overflow.
constexpr int kPlaceLimit = 100000;

void ApplyPlace(QWidget* widget, const QString& section, CIniFile& reader) {
    Tell(section, widget->objectName(), PlaceText(widget->geometry()), widget, SettingsKeyKind::Place);
    const QString text = reader.ReadString(section, widget->objectName(), QString()).trimmed();
    if (text.isEmpty())
        return;
    int values[16];
    // Up to 16 numbers are parsed but only the first four are used. Missing ones keep the current
    // value, so "10,20" moves the widget and keeps its size.
    const int found = std::min(ParseIntList(text, values, 16), 4);
    QRect place = widget->geometry();
    if (found > 0)
        place.moveLeft(std::clamp(values[0], -kPlaceLimit, kPlaceLimit));
    if (found > 1)
        place.moveTop(std::clamp(values[1], -kPlaceLimit, kPlaceLimit));
    if (found > 2)
        place.setWidth(std::clamp(values[2], 0, kPlaceLimit));
    // Width and height are clamped to non-negative values.
    if (found > 3)
        place.setHeight(std::clamp(values[3], 0, kPlaceLimit));
    widget->setGeometry(place);
}
} // namespace

void ApplyTexts(QObject* control, const QString& section, CIniFile& reader) {
    // Only top-level windows have their title replaced.
    if (control->isWidgetType() && static_cast<QWidget*>(control)->isWindow()) {
        auto* window = static_cast<QWidget*>(control);
        Tell(section, control->objectName(), window->windowTitle(), control, SettingsKeyKind::WindowCaption);
        window->setWindowTitle(reader.ReadString(section, control->objectName(), window->windowTitle()));
    }
    if (const CComponentOwner* owner = OwnerOf(control))
        for (QObject* component : owner->Components())
            ApplyComponentText(component, section, reader);
}

void ApplyLayout(QObject* control, const QString& baseSection, CIniFile& reader) {
    const CComponentOwner* owner = OwnerOf(control);
    if (!owner)
        return;
    // Example: base "Main" gives "Main_CtrlPos" and "Main_Visible", and a nested owner "Panel"
    // gets "Main_Panel_CtrlPos".
    const QString positions = baseSection + "_CtrlPos";
    const QString visibility = baseSection + "_Visible";
    for (QObject* component : owner->Components()) {
        if (auto* action = qobject_cast<QAction*>(component)) {
            Tell(visibility, action->objectName(), action->isVisible() ? "1" : "0", action,
                 SettingsKeyKind::Visible);
            action->setVisible(reader.ReadBool(visibility, action->objectName(), action->isVisible()));
            continue;
        }
        if (!component->isWidgetType())
            continue;
        auto* widget = static_cast<QWidget*>(component);
        // Nested owners are laid out before their own place and visibility are set.
        if (OwnerOf(widget))
            ApplyLayout(widget, QString("%1_%2").arg(baseSection, widget->objectName()), reader);
        ApplyPlace(widget, positions, reader);
        // isHidden is used because isVisible is false for every child of a window not yet shown;
        // the widget's own flag is what gets stored.
        Tell(visibility, widget->objectName(), widget->isHidden() ? "0" : "1", widget,
             SettingsKeyKind::Visible);
        widget->setVisible(reader.ReadBool(visibility, widget->objectName(), !widget->isHidden()));
    }
}

void TellSettingsRead(const CSettingsRead& read) {
    if (g_Observer)
        g_Observer(read);
}

void SetSettingsReadObserver(SettingsReadObserver observer) {
    g_Observer = std::move(observer);
}

QString PlaceText(const QRect& place) {
    return QString("%1,%2,%3,%4").arg(place.left()).arg(place.top()).arg(place.width()).arg(place.height());
}

// Example: "A" becomes " A ". An empty caption stays empty.
QString& PadCaption(QString& text) {
    if (text.isEmpty())
        return text;
    if (text.front() != ' ')
        text.prepend(' ');
    if (text.back() != ' ')
        text.append(' ');
    return text;
}

namespace {
// Items separated by commas, or by blanks outside double quotes; a quoted item keeps its commas and blanks.
QStringList SplitItems(const QString& text) {
    // Separators only end an item, so repeated commas or blanks add nothing. A quote marks an item
    // as started, so "" yields an empty item, and x"y z" yields "xy z".
    QStringList items;
    QString item;
    bool quoted = false;
    bool started = false;
    auto flush = [&] {
        if (started)
            items << item;
        item.clear();
        started = false;
    };
    for (QChar c : text) {
        if (c == '"') {
            quoted = !quoted;
            started = true;
        } else if (!quoted && (c == ',' || c.isSpace())) {
            flush();
        } else {
            item.append(c);
            started = true;
        }
    }
    flush();
    return items;
}

bool ParseListInteger(const QString& item, int& value) {
    if (item.startsWith("0x", Qt::CaseInsensitive))
        return false; // the list accepts "$" hexadecimal only
    return CIniFile::ParseInteger(item, value);
}
} // namespace

// Items that do not parse are skipped. The count includes parsed values beyond capacity, which are
// dropped, so callers must cap it themselves.
int ParseIntList(const QString& text, int* values, int capacity) {
    int count = 0;
    for (const QString& item : SplitItems(text)) {
        int value = 0;
        if (!ParseListInteger(item, value))
            continue;
        if (count < capacity)
            values[count] = value;
        ++count;
    }
    return count;
}
