/*
 * Builds the settings template from the program's key table and from every settings read made
 * while the windows are constructed, then writes it as commented INI text. CCollector merges
 * sections and keys case-insensitively and keeps the first version of each key added. Ordered puts
 * the fixed sections first, then caption sections, then layout sections. Collect decides which
 * version wins by the order it adds: table keys for other sections first, then what the windows
 * read, then each page's own table texts.
 */
#include "app/IniTemplate.h"

#include "app/ProgramWindows.h"
#include "core/ApplyTexts.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "core/IniKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <cstdio>

namespace {
class CCollector {
public:
    CTemplateSection& Section(const QString& name) {
        const QString lower = name.toLower();
        if (!m_Index.contains(lower)) {
            m_Index.insert(lower, m_Sections.size());
            m_Sections.append(CTemplateSection{name, {}});
        }
        return m_Sections[m_Index.value(lower)];
    }
    void Add(const QString& section, const CTemplateKey& key) {
        CTemplateSection& s = Section(section);
        // A key added again, in any case, keeps its first entry, so the order of Add calls in
        // Collect decides which comment and value stay.
        if (!s.Find(key.Key))
            s.Keys.append(key);
    }
    // The fixed sections first, in the order the settings are described; then the windows' captions, then
    // their layout, each in the order the windows are built.
    QList<CTemplateSection> Ordered() const {
        // Lowercase, since the index is keyed by lowercased names.
        static const QStringList first{"product", "setting", "message", "string", "formres_timage"};
        QList<CTemplateSection> ordered;
        for (const QString& name : first)
            if (m_Index.contains(name))
                ordered.append(m_Sections[m_Index.value(name)]);
        for (bool layout : {false, true})
            for (const CTemplateSection& s : m_Sections)
                if (!first.contains(s.Name.toLower()) && IsLayout(s.Name) == layout)
                    ordered.append(s);
        return ordered;
    }
    static bool IsLayout(const QString& section) {
        return section.endsWith("_CtrlPos", Qt::CaseInsensitive) ||
               section.endsWith("_Visible", Qt::CaseInsensitive);
    }

private:
    QList<CTemplateSection> m_Sections;
    QHash<QString, qsizetype> m_Index;
};

QString KindName(const QObject* component) {
    // QCheckBox and QRadioButton are tested before QAbstractButton, their base class, so they get
    // their own names. Anything unmatched is called a panel.
    if (qobject_cast<const QLabel*>(component))
        return "label";
    if (qobject_cast<const QGroupBox*>(component))
        return "group box";
    if (qobject_cast<const QCheckBox*>(component))
        return "check box";
    if (qobject_cast<const QRadioButton*>(component))
        return "radio button";
    if (qobject_cast<const QAbstractButton*>(component))
        return "button";
    if (qobject_cast<const QAction*>(component))
        return "menu item";
    return "panel";
}

CTemplateKey FromRead(const CSettingsRead& read) {
    // Every read key is taken as text unless its kind is Place or Visible.
    CTemplateKey key{read.Key, read.Current, {}};
    switch (read.Kind) {
    case SettingsKeyKind::WindowCaption:
        // Windows take AppTitle until their own key says otherwise.
        key.Commented = read.Current == g_Var.AppTitle;
        key.Comment =
            key.Commented ? "window title; default: the value of AppTitle in [Product]" : "window title";
        break;
    case SettingsKeyKind::Caption:
        key.Comment = "caption of the " + KindName(read.Component) + " " + read.Component->objectName();
        break;
    case SettingsKeyKind::Column:
        key.Comment = "column heading of the list " + read.Component->objectName();
        break;
    case SettingsKeyKind::Place:
        key.Comment = "left, top, width, height of " + read.Component->objectName() + " in its parent";
        key.Value = TemplateValue::Place;
        break;
    case SettingsKeyKind::AccessibleName:
        key.Comment = "what a screen reader calls " + read.Component->objectName();
        break;
    case SettingsKeyKind::Visible:
        key.Comment = "1 shows " + read.Component->objectName() + ", 0 hides it";
        key.Value = TemplateValue::Number;
        break;
    }
    return key;
}

CTemplateKey FromTable(const CIniKey& entry) {
    CTemplateKey key{entry.Key, entry.Default, entry.Comment};
    key.Commented = !entry.Follows.isEmpty();
    // A Follows value starting with '(' still comments the key out but adds no default note.
    if (key.Commented && !entry.Follows.startsWith('('))
        key.Comment += "; default: the value of " + entry.Follows;
    key.Value = entry.Numeric ? TemplateValue::Number : TemplateValue::Text;
    return key;
}

// Values with blanks at either end, or in quotes, are quoted: the reader trims values and takes one pair of
// quotes off.
QString Quoted(const QString& value) {
    // A value with a leading or trailing blank, or one already wrapped in matching quotes, gets an
    // extra pair of double quotes, which the reader strips to give the value back.
    const bool quotedAlready =
        value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
    return value != value.trimmed() || quotedAlready ? '"' + value + '"' : value;
}
} // namespace

// Case-insensitive and the first match wins; null when the key is absent.
const CTemplateKey* CTemplateSection::Find(const QString& key) const {
    for (const CTemplateKey& k : Keys)
        if (k.Key.compare(key, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

QList<CTemplateSection> CIniTemplate::Collect() {
    CCollector collector;
    // Table keys of a page's own section are held back, so the captions read while building come
    // first.
    for (const CIniKey& entry : ProgramKeys())
        if (entry.Page.isEmpty() || entry.Section != entry.Page)
            collector.Add(entry.Section, FromTable(entry));
    // The observer is set only while CProgramWindows is constructed and is cleared before the
    // picture loop.
    SetSettingsReadObserver([&](const CSettingsRead& read) { collector.Add(read.Section, FromRead(read)); });
    {
        CProgramWindows windows;
        SetSettingsReadObserver({});
        // Every component of FormRes is taken as a picture. Its key records the built-in size that
        // CheckPictures later compares against.
        for (QObject* component : FormRes->Components()) {
            const QSize size = static_cast<TResImage*>(component)->BuiltInSize();
            CTemplateKey key{component->objectName(), "",
                             QString("replacement picture in Res_Path, %1 x %2 pixels, JPEG or BMP")
                                 .arg(size.width())
                                 .arg(size.height())};
            key.Value = TemplateValue::Picture;
            key.PictureSize = size;
            collector.Add("FormRes_TImage", key);
        }
    }
    // A page's own further texts go with its captions.
    for (const CIniKey& entry : ProgramKeys())
        if (!entry.Page.isEmpty() && entry.Section == entry.Page)
            collector.Add(entry.Section, FromTable(entry));
    return collector.Ordered();
}

QByteArray CIniTemplate::Write(const QList<CTemplateSection>& sections) {
    QString text =
        "; Settings template: every section and key the program reads, each with its built-in value.\r\n"
        "; Keep only what the product changes. Commented-out keys have a default that follows another "
        "value.\r\n";
    for (const CTemplateSection& section : sections) {
        text += "\r\n[" + section.Name + "]\r\n";
        for (const CTemplateKey& key : section.Keys) {
            text += "; " + key.Comment + "\r\n";
            // Commented keys become comment lines, which show the default without setting it.
            text += (key.Commented ? ";" : "") + key.Key + "=" + Quoted(key.Default) + "\r\n";
        }
    }
    return text.toUtf8();
}

int WriteIniTemplate(const QString& file) {
    const QByteArray text = CIniTemplate::Write(CIniTemplate::Collect());
    // An empty file name, as when --ini-template has no value, writes to standard output.
    if (file.isEmpty()) {
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
        return 0;
    }
    QFile out(file);
    // A short write counts as a failure, the same as a failed open.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) {
        std::fprintf(stderr, "apwizard: cannot write %s\n", qPrintable(file));
        return 2;
    }
    return 0;
}
