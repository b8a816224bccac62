/*
 * Checks a settings file first against the template of keys the program reads, then against the
 * windows laid out with it. CChecker's constructor collects the template and parses the file,
 * keeping only the first line of each known key and reporting structural problems. Run then checks
 * values, pictures and layout, and sorts the findings by line. The layout check builds the windows
 * twice: first on built-in settings, to learn which findings are not the file's doing, then with
 * the file loaded, recording which keys each control reads so a finding can be tied to a line.
 */
#include "app/IniCheck.h"

#include "app/IniTemplate.h"
#include "app/ProgramWindows.h"
#include "core/AppLook.h"
#include "core/ApplyTexts.h"
#include "core/Components.h"
#include "core/GlobalVar.h"
#include "core/IniFile.h"
#include "core/IniKeys.h"
#include "core/Picture.h"
#include "pages/PageLook.h"
#include "platform/Program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMultiHash>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace {
struct CFinding {
    int Line;
    QString Text;
};

// One key line of the file, as the program's reader takes it: trimmed, one pair of quotes off.
struct CKeyLine {
    int Line;
    QString Section;
    QString Key;
    QString Value;
};

// Lowercases both parts so lookups ignore case. The newline keeps section "ab" with key "c" apart
// from section "a" with key "bc".
QString Id(const QString& section, const QString& key) {
    return section.toLower() + '\n' + key.toLower();
}

// Edit distance that ignores case, kept in one row. Each cell takes the cheapest of deleting,
// inserting or substituting, and `diagonal` holds the previous row's value to the left. For
// example, "sting" against "String" gives 1, one insertion.
int Distance(const QString& a, const QString& b) {
    QList<int> row(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            const int same = a[i - 1].toLower() == b[j - 1].toLower() ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + same});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Strict comparison keeps the earliest of equally near candidates, and an empty list gives an
// empty name.
QString Nearest(const QString& name, const QStringList& known) {
    QString best;
    int bestDistance = INT_MAX;
    for (const QString& candidate : known) {
        const int d = Distance(name, candidate);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

// Removes one pair only when both ends are the same quote character, so 'x' becomes x, while a
// value opened with ' and closed with " is kept whole.
QString StripQuotes(const QString& value) {
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
    return quoted ? value.mid(1, value.size() - 2) : value;
}

class CChecker {
public:
    // The template must be collected before Parse, which checks every section and key against it.
    CChecker(const QString& file, const QByteArray& bytes) : m_File(file) {
        m_Sections = CIniTemplate::Collect();
        for (const CTemplateSection& s : m_Sections)
            m_SectionNames << s.Name;
        Parse(CIniFile::DecodeText(bytes));
    }

    // The stable sort keeps findings on the same line in the order they were reported, and
    // findings with no line (0) come first.
    QList<CFinding> Run() {
        CheckValues();
        CheckPictures();
        CheckLayout();
        std::stable_sort(m_Findings.begin(), m_Findings.end(),
                         [](const CFinding& a, const CFinding& b) { return a.Line < b.Line; });
        return m_Findings;
    }

private:
    void Report(int line, const QString& text) { m_Findings.append({line, text}); }

    const CTemplateSection* KnownSection(const QString& name) const {
        for (const CTemplateSection& s : m_Sections)
            if (s.Name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        return nullptr;
    }

    // Keys count only under the first header of a known section, and only the first line of each
    // key is stored. Every other line either gets a finding or, under an unknown or repeated
    // section, is skipped without one.
    void Parse(QString text) {
        // CR LF is replaced first so it is not turned into two line breaks, then any lone CR.
        text.replace("\r\n", "\n").replace('\r', '\n');
        const QStringList lines = text.split('\n');
        const CTemplateSection* section = nullptr;
        bool readable = false; // false in an unknown or repeated section: its keys are not looked at
        QString sectionName;
        QHash<QString, int> seenSections;
        for (int n = 0; n < lines.size(); ++n) {
            const int line = n + 1;
            const QString trimmed = lines[n].trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(';'))
                continue;
            if (trimmed.startsWith('[')) {
                const qsizetype close = trimmed.indexOf(']');
                // "[Product]" gives close 8 and the name Product. A header with no ']' takes the
                // rest of the line, and blanks inside the brackets are trimmed.
                sectionName = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
                section = KnownSection(sectionName);
                readable = false;
                if (seenSections.contains(sectionName.toLower()))
                    Report(
                        line,
                        QString("section [%1] repeats the one on line %2; the program reads only the first")
                            .arg(sectionName)
                            .arg(seenSections.value(sectionName.toLower())));
                else if (!section)
                    Report(line, QString("unknown section [%1]; nearest known: [%2]")
                                     .arg(sectionName, Nearest(sectionName, m_SectionNames)));
                else
                    readable = true;
                // Inserting on every header overwrites the recorded line, so a third [A] is
                // reported against the second, not the first.
                seenSections.insert(sectionName.toLower(), line);
                continue;
            }
            const qsizetype eq = trimmed.indexOf('=');
            // eq is -1 without '=' and 0 when the key part is empty, and both are reported.
            if (eq <= 0) {
                Report(line, "not a section, key or comment line: " + trimmed);
                continue;
            }
            const QString key = trimmed.left(eq).trimmed();
            if (sectionName.isEmpty()) {
                Report(line, QString("key %1 stands before any section").arg(key));
                continue;
            }
            if (!readable)
                continue;
            const QString id = Id(sectionName, key);
            if (m_KeyLines.contains(id)) {
                Report(line, QString("key %1 repeats the one on line %2; the program reads only the first")
                                 .arg(key)
                                 .arg(m_Keys[m_KeyLines.value(id)].Line));
                continue;
            }
            if (!section->Find(key)) {
                QStringList known;
                for (const CTemplateKey& k : section->Keys)
                    known << k.Key;
                Report(line, QString("unknown key %1 in [%2]; nearest known: %3")
                                 .arg(key, section->Name, Nearest(key, known)));
                continue;
            }
            m_KeyLines.insert(id, m_Keys.size());
            m_Keys.append({line, section->Name, key, StripQuotes(trimmed.mid(eq + 1).trimmed())});
        }
    }

    // Valid only for entries of m_Keys: Parse stores a key only after both its section and the key
    // were found in the template, so neither lookup returns null here.
    const CTemplateKey& Known(const CKeyLine& k) const { return *KnownSection(k.Section)->Find(k.Key); }

    void CheckValues() {
        for (const CKeyLine& k : m_Keys) {
            const TemplateValue kind = Known(k).Value;
            int number = 0;
            // ParseInteger's success, not the parsed number, decides the finding. Picture values
            // are left to CheckPictures.
            if (kind == TemplateValue::Number && !CIniFile::ParseInteger(k.Value, number))
                Report(k.Line, QString("%1: \"%2\" is not a number").arg(k.Key, k.Value));
            if (kind == TemplateValue::Place)
                CheckPlace(k);
        }
    }

    void CheckPlace(const CKeyLine& k) {
        int values[16];
        const QStringList items = k.Value.split(QRegularExpression("[,\\s]+"), Qt::SkipEmptyParts);
        // Both counts must be four: the split catches extra or missing items, and ParseIntList
        // catches what it cannot read. "10,20,0,30" passes here but is then reported for giving no
        // size.
        if (items.size() != 4 || ParseIntList(k.Value, values, 16) != 4)
            Report(k.Line,
                   QString("%1: \"%2\" is not four numbers (left, top, width, height)").arg(k.Key, k.Value));
        else if (values[2] <= 0 || values[3] <= 0)
            Report(k.Line, QString("%1: \"%2\" gives the control no size").arg(k.Key, k.Value));
    }

    QString Value(const QString& section, const QString& key) const {
        const auto it = m_KeyLines.constFind(Id(section, key));
        return it == m_KeyLines.cend() ? QString() : m_Keys[it.value()].Value;
    }

    void CheckPictures() {
        // The file's Res_Path is taken relative to the folder the checked file lies in.
        const QString folder = QDir::cleanPath(QFileInfo(m_File).absolutePath() + "/" +
                                               CIniFile::LocalPath(Value("Product", "Res_Path")));
        for (const CKeyLine& k : m_Keys) {
            const CTemplateKey& known = Known(k);
            if (known.Value != TemplateValue::Picture || k.Value.isEmpty())
                continue;
            const QString path = folder + "/" + CIniFile::LocalPath(k.Value);
            if (!QFileInfo(path).isFile()) {
                Report(k.Line, QString("%1: picture \"%2\" not found in %3").arg(k.Key, k.Value, folder));
                continue;
            }
            const QImage picture = LoadPicture(path);
            if (picture.isNull())
                Report(k.Line, QString("%1: picture \"%2\" cannot be read").arg(k.Key, k.Value));
            else if (picture.size() != known.PictureSize)
                Report(k.Line, QString("%1: picture \"%2\" is %3 x %4 pixels; the built-in one is %5 x %6")
                                   .arg(k.Key, k.Value)
                                   .arg(picture.width())
                                   .arg(picture.height())
                                   .arg(known.PictureSize.width())
                                   .arg(known.PictureSize.height()));
        }
    }

    // Findings of the built-in layout are not the file's doing.
    static QSet<QString> LookFindingTexts() {
        // Runs on the settings loaded before the checker, which are the built-in ones, since
        // CheckLayout calls it before loading the file.
        QSet<QString> texts;
        CProgramWindows windows;
        for (const CProgramWindows::Form& form : windows.Forms())
            for (const CLookFinding& finding : LookFindings(*form.Owner))
                texts.insert(form.Section + ": " + finding.Text);
        return texts;
    }

    // The file's first line among the keys read for `control`, the place keys first when `placeFirst`.
    int LineFor(const QObject* control, bool placeFirst) const {
        // Searches one kind of key first (the place keys or the others) and returns the smallest
        // line among them. The other kind is tried only when the first gives nothing, and 0 means
        // the file set no key read for the control.
        int best = 0;
        for (bool place : {placeFirst, !placeFirst}) {
            for (const auto& read : m_Reads.values(control)) {
                if ((read.second == SettingsKeyKind::Place) != place)
                    continue;
                const auto it = m_KeyLines.constFind(read.first);
                if (it != m_KeyLines.cend() && (best == 0 || m_Keys[it.value()].Line < best))
                    best = m_Keys[it.value()].Line;
            }
            if (best)
                return best;
        }
        return 0;
    }

    int LineFor(const CLookFinding& finding) const {
        // A cut caption looks first at caption keys, and every other finding at place keys.
        // Failing that, it tries the other control involved, then the parent's place keys.
        const bool place = finding.What != CLookFinding::CutCaption;
        int line = LineFor(finding.Control, place);
        if (!line && finding.Other)
            line = LineFor(finding.Other, place);
        if (!line && finding.Control->parentWidget())
            line = LineFor(finding.Control->parentWidget(), true);
        return line;
    }

    void CheckLayout() {
        const QSet<QString> builtIn = LookFindingTexts();
        // Order matters: built-in findings are gathered before the file is loaded. The observer
        // records reads only while the windows are constructed, which ties each key to the control
        // it was read for.
        g_Var.LoadFile(m_File);
        SetSettingsReadObserver([this](const CSettingsRead& read) {
            m_Reads.insert(read.Component, {Id(read.Section, read.Key), read.Kind});
        });
        CProgramWindows windows;
        SetSettingsReadObserver({});
        for (const CProgramWindows::Form& form : windows.Forms()) {
            for (const CLookFinding& finding : LookFindings(*form.Owner))
                if (!builtIn.contains(form.Section + ": " + finding.Text))
                    Report(LineFor(finding), form.Section + ": " + finding.Text);
        }
        CheckShownTexts(windows);
    }

    // Texts that pages put on their controls when entered, one at a time, on the control they land on.
    void CheckShownTexts(const CProgramWindows& windows) {
        // Only table keys that name a page and that the file sets are tried, each on the controls
        // of that page whose object name matches.
        for (const CIniKey& entry : ProgramKeys()) {
            const auto it = m_KeyLines.constFind(Id(entry.Section, entry.Key));
            if (entry.Page.isEmpty() || it == m_KeyLines.cend())
                continue;
            for (const CProgramWindows::Form& form : windows.Forms()) {
                if (form.Section != entry.Page)
                    continue;
                for (QObject* component : form.Owner->Components())
                    if (component->objectName() == entry.Control &&
                        !ShownTextFits(component, m_Keys[it.value()].Value))
                        Report(m_Keys[it.value()].Line, QString("%1: %2 is too small for the text of %3")
                                                            .arg(form.Section, entry.Control, entry.Key));
            }
        }
    }

    static bool ShownTextFits(QObject* component, const QString& text) {
        auto* control = qobject_cast<QWidget*>(component);
        QString before;
        // Non-widgets and controls without a caption count as fitting.
        if (!control || !CComponentOwner::GetCaption(control, before))
            return true;
        // Caption and hidden state are put back afterwards, so the windows stay as built for the
        // next key tried.
        const bool hidden = control->isHidden();
        CComponentOwner::SetCaption(control, text);
        control->setHidden(false);
        const bool fits = CaptionFits(control);
        control->setHidden(hidden);
        CComponentOwner::SetCaption(control, before);
        return fits;
    }

    QString m_File;
    QList<CTemplateSection> m_Sections;
    QStringList m_SectionNames;
    QList<CKeyLine> m_Keys;
    QHash<QString, qsizetype> m_KeyLines; // section and key -> index in m_Keys
    QMultiHash<const QObject*, std::pair<QString, SettingsKeyKind>> m_Reads;
    QList<CFinding> m_Findings;
};
} // namespace

QStringList CheckIniFindings(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {file + ": cannot be read"};
    // Built-in settings are loaded first, so the template and the built-in layout the checker
    // compares with owe nothing to a file loaded earlier.
    g_Var.LoadBuiltIn(ProgramFilePath());
    // Texts are measured at the program's font, whoever calls.
    ApplyApplicationLook(*qApp);
    CChecker checker(file, in.readAll());
    QStringList lines;
    for (const CFinding& finding : checker.Run())
        lines << QString("%1:%2: %3").arg(file).arg(finding.Line).arg(finding.Text);
    return lines;
}

int CheckIni(const QString& file) {
    // Tested before CheckIniFindings, so a missing file gives exit code 2 rather than a finding.
    if (!QFileInfo(file).isFile()) {
        std::fprintf(stderr, "apwizard: %s cannot be read\n", qPrintable(file));
        return 2;
    }
    const QStringList findings = CheckIniFindings(file);
    for (const QString& line : findings)
        std::printf("%s\n", qPrintable(line));
    return findings.isEmpty() ? 0 : 1;
}
