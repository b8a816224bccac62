// The settings template: read back it changes nothing, an edit in it reaches the control it names, and it
// lists every key the program's sources read.
#include "app/IniTemplate.h"
#include "app/ProgramWindows.h"
#include "core/ApplyTexts.h"
#include "core/Components.h"
#include "core/GlobalVar.h"
#include "core/IniKeys.h"
#include "tests/support/TestFolder.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Everything the settings file can change on the windows: titles, captions, column headings, places and
// visibility.
QStringList WindowsState() {
    // Builds a fresh set of the program's windows on each call. Each line joins the section, the
    // component and a value, e.g. "TFramePassword.BtnLogin caption Login". Callers compare two
    // such lists with Difference, so their order does not matter.
    CProgramWindows windows;
    QStringList state;
    for (const CProgramWindows::Form& form : windows.Forms()) {
        // Only top-level windows contribute a title.
        if (form.Widget->isWindow())
            state << form.Section + " title " + form.Widget->windowTitle();
        for (QObject* component : form.Owner->Components()) {
            const QString name = form.Section + "." + component->objectName();
            QString caption;
            if (CComponentOwner::GetCaption(component, caption))
                state << name + " caption " + caption;
            // One line per column, holding the header text shown in it.
            if (auto* list = qobject_cast<QTreeWidget*>(component))
                for (int n = 0; n < list->columnCount(); ++n)
                    state << name + " column " + list->headerItem()->text(n);
            if (auto* widget = qobject_cast<QWidget*>(component)) {
                // Geometry is always recorded, with " hidden" added for hidden widgets, so both a
                // move and a change of visibility alter the line.
                state << name + " place " + PlaceText(widget->geometry()) +
                             (widget->isHidden() ? " hidden" : "");
                // Accessible names are recorded only when set, so a blank one adds no line.
                if (!widget->accessibleName().isEmpty())
                    state << name + " named " + widget->accessibleName();
            }
        }
    }
    return state;
}

// Returns the lines of a that b lacks, compared as whole strings. Multiplicity is ignored: a line
// present twice in a and once in b is not reported.
QStringList Difference(const QStringList& a, const QStringList& b) {
    QStringList only;
    for (const QString& line : a)
        if (!b.contains(line))
            only << line;
    return only;
}

// Lower-cased, so section and key match without regard to case: Id("TFramePassword", "BtnLogin")
// gives "tframepassword btnlogin".
QString Id(const QString& section, const QString& key) {
    return section.toLower() + " " + key.toLower();
}

// A C++ string literal, possibly continued over lines; and its text.
const QString kLiteral = R"re((?:"(?:[^"\\]|\\.)*"\s*)+)re";
// Joins the quoted pieces of a literal and undoes only \" and \\. Other escapes such as \n stay as
// written, backslash included. The pieces "ab" "cd" give abcd.
QString LiteralText(const QString& literal) {
    QString text;
    static const QRegularExpression part(R"re("((?:[^"\\]|\\.)*)")re");
    for (const QRegularExpressionMatch& m : part.globalMatch(literal))
        text += m.captured(1).replace("\\\"", "\"").replace("\\\\", "\\");
    return text;
}

// One place in the sources where a settings key is read, with its section when the code shows one
// and its default when the code gives one.
struct CSourceRead {
    // The file name only, without its folder.
    QString Where;
    QString Section; // empty: any section
    QString Key;
    QString Default; // null: not seen in the source
};

// The settings reads of one program source: by call shape, and in files that read settings, every
// table row or choice that names a key with an underscore (keys kept in tables and picked at run time).
QList<CSourceRead> ReadsIn(const QString& path, const QString& text) {
    QList<CSourceRead> reads;
    const QString file = QFileInfo(path).fileName();
    // The file's name without its extension stands for the page's section. A SectionName() or
    // ReadText read in TFramePassword.cpp goes to section TFramePassword.
    const QString pageClass = QFileInfo(path).completeBaseName();
    QHash<QString, QString> constants; // const char kProduct[] = "Product";
    // Only constants declared in exactly this shape are known; a section named through any other
    // expression is not resolved.
    static const QRegularExpression constant(R"re(const char (k\w+)\[\] = "(\w+)";)re");
    for (const QRegularExpressionMatch& m : constant.globalMatch(text))
        constants.insert(m.captured(1), m.captured(2));
    static const QRegularExpression call(
        R"re((?:ReadString|ReadBool|ReadInteger)\(\s*(?:"(\w+)"|(k\w+)|SectionName\(\))\s*,\s*"(\w+)")re");
    for (const QRegularExpressionMatch& m : call.globalMatch(text)) {
        // An unknown k-constant falls back to its own name as the section.
        const QString section = !m.captured(1).isEmpty()   ? m.captured(1)
                                : !m.captured(2).isEmpty() ? constants.value(m.captured(2), m.captured(2))
                                                           : pageClass;
        reads.append({file, section, m.captured(3), {}});
    }
    // Captures the key and the literal after it as the message's default, for the default
    // comparison in everyKeyReadIsListed. These reads always go to the Message section.
    static const QRegularExpression messageCall(R"re(\b(?:Message|ShowMessage)\(\s*"(\w+)"\s*,\s*()re" +
                                                kLiteral + ")");
    for (const QRegularExpressionMatch& m : messageCall.globalMatch(text))
        reads.append({file, "Message", m.captured(1), LiteralText(m.captured(2))});
    static const QRegularExpression pageText(R"re(ReadText\(\s*"(\w+)")re");
    for (const QRegularExpressionMatch& m : pageText.globalMatch(text))
        reads.append({file, pageClass, m.captured(1), {}});
    // Files with none of these calls stop here, so underscore words in them are never taken for
    // keys.
    static const QRegularExpression readsSettings(R"re(ReadString\(|ReadBool\(|Message\(|ReadText\()re");
    if (!readsSettings.match(text).hasMatch())
        return reads;
    // Rows of message tables, {"KEY", "default"}, keep their default.
    static const QRegularExpression row(R"re(\{\s*"([A-Za-z]\w*_\w+)"\s*,\s*()re" + kLiteral + ")");
    for (const QRegularExpressionMatch& m : row.globalMatch(text))
        reads.append({file, {}, m.captured(1), LiteralText(m.captured(2))});
    // A quoted underscore word after {, ?, : or , counts as a key of unknown section. This also
    // takes the table rows above a second time, without a default.
    static const QRegularExpression named(R"re([{?:,]\s*"([A-Za-z]\w*_\w+)")re");
    for (const QRegularExpressionMatch& m : named.globalMatch(text))
        reads.append({file, {}, m.captured(1), {}});
    return reads;
}

// Scans only the program's source folders, headers included, down through subfolders; the tests
// folder is not among them.
QList<CSourceRead> ProgramSourceReads() {
    QList<CSourceRead> reads;
    const QString root = APWIZ_SOURCE_DIR;
    for (const char* folder : {"app", "core", "pages", "wizard", "launcher", "protocol", "cli", "controls"}) {
        QDirIterator it(root + "/" + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                reads += ReadsIn(path, QString::fromUtf8(file.readAll()));
        }
    }
    return reads;
}

// Environment names and the like: underscore words in settings-reading files that are not keys.
const QStringList kNotKeys{"APWIZ_KEY", "APWIZ_PASSWORD", "QT_QPA_PLATFORM", "DEVICE_AP"};
} // namespace

class TestSettingsTemplate : public QObject {
    Q_OBJECT
private slots:
    // Before every test the built-in settings are loaded again, so a settings file written by one
    // test does not carry into the next.
    void init() { g_Var.LoadBuiltIn(m_Folder.ProgramPath()); }

    // Writing the template and loading it back must leave every window exactly as the built-in
    // settings made it.
    void readBackChangesNothing() {
        const QStringList builtIn = WindowsState();
        m_Folder.WriteIni(CIniTemplate::Write(CIniTemplate::Collect()));
        m_Folder.LoadSettings();
        // Checked both ways: a line gained shows up in this comparison, a line lost in the next.
        QCOMPARE(Difference(WindowsState(), builtIn), QStringList());
        QCOMPARE(Difference(builtIn, WindowsState()), QStringList());
        // Keys with Follows set are left out. Every other key must read back as its default, and
        // "(absent)" marks a key the written file lacks.
        for (const CIniKey& key : ProgramKeys())
            if (key.Follows.isEmpty())
                QCOMPARE(g_Var.Ini->ReadString(key.Section, key.Key, "(absent)"), key.Default);
        // The message title must still equal the application title after the reload.
        QCOMPARE(g_Var.MsgTitle, g_Var.AppTitle);
    }

    // One edited line of the template changes exactly the control it names: the keys are the live ones.
    void editReachesItsControl_data() {
        // The line column holds the section header and the template line to change, joined by '|'.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("changed");
        QTest::newRow("caption") << "[TFramePassword]|BtnLogin=Login"
                                 << "BtnLogin=Anmelden"
                                 << "TFramePassword.BtnLogin caption Anmelden";
        // The section names the nested frame by its path, while the expected state line names the
        // frame's class, TFrameWlProfSSID.
        QTest::newRow("nested place")
            << "[FormMain_FrameWlProfile1_FrameWlProfSSID1_CtrlPos]|LbSSID=16,60,140,21"
            << "LbSSID=10,62,150,21"
            << "TFrameWlProfSSID.LbSSID place 10,62,150,21";
        QTest::newRow("column") << "[TFrameDevList]|LvDevList_Col1=MAC Address"
                                << "LvDevList_Col1=MAC-Adresse"
                                << "TFrameDevList.LvDevList column MAC-Adresse";
        QTest::newRow("dialog") << "[FormWPSSurvey]|BtnCancel=Cancel"
                                << "BtnCancel=Abbrechen"
                                << "FormWPSSurvey.BtnCancel caption Abbrechen";
        QTest::newRow("screen reader name") << "[FormAutorun]|BtnSetupWizard_AccessibleName=Setup Wizard"
                                            << "BtnSetupWizard_AccessibleName=Assistent starten"
                                            << "FormAutorun.BtnSetupWizard named Assistent starten";
    }
    void editReachesItsControl() {
        QFETCH(QString, line);
        QFETCH(QString, edited);
        QFETCH(QString, changed);
        const QStringList builtIn = WindowsState();
        // The template is built fresh from CIniTemplate::Collect for each row.
        QString text = QString::fromUtf8(CIniTemplate::Write(CIniTemplate::Collect()));
        const QString section = line.section('|', 0, 0);
        const QString original = line.section('|', 1);
        // The search for the key line starts at its section header, so the same key under an
        // earlier section is not taken. The trailing CR LF keeps "BtnCancel=Cancel" from matching
        // a line with a longer value.
        const qsizetype at = text.indexOf(original + "\r\n", text.indexOf(section + "\r\n"));
        // Both lookups must succeed. With the section absent, the search above would start from
        // -1, which QString takes as the last character.
        QVERIFY2(text.indexOf(section + "\r\n") >= 0 && at >= 0, qPrintable(line));
        // Only the key=value text is replaced; the line's CR LF stays in place.
        text.replace(at, original.size(), edited);
        m_Folder.WriteIni(text.toUtf8());
        m_Folder.LoadSettings();
        // Only the lines that are new after the edit are compared, and they must be exactly the
        // one named; the old line it replaced is not checked.
        QCOMPARE(Difference(WindowsState(), builtIn), QStringList{changed});
    }

    // A key read in the program's sources but missing from the template fails here: add it to the program's
    // key table (core/IniKeys.cpp), or it is a component the windows do not own.
    void everyKeyReadIsListed() {
        // known holds section and key pairs. anySection holds every section name and key name, for
        // reads whose section the scan could not tell. defaults maps each key name to the
        // template's default, and the last one inserted wins when a name repeats.
        QSet<QString> known;
        QSet<QString> anySection;
        QHash<QString, QString> defaults;
        for (const CTemplateSection& section : CIniTemplate::Collect()) {
            anySection.insert(section.Name.toLower());
            for (const CTemplateKey& key : section.Keys) {
                known.insert(Id(section.Name, key.Key));
                anySection.insert(key.Key.toLower());
                // Commented keys give no default of their own, so a source default for them is not
                // compared against one.
                if (!key.Commented)
                    defaults.insert(key.Key.toLower(), key.Default);
            }
        }
        const QList<CSourceRead> reads = ProgramSourceReads();
        QStringList missing;
        QStringList otherDefault;
        QSet<QString> seen;
        for (const CSourceRead& read : reads) {
            // Every key the scan finds is recorded for the coverage check at the end, which fails
            // if the scan patterns stop matching.
            seen.insert(read.Key);
            // A read of unknown section passes if its name is any section or key of the template.
            const bool listed = read.Section.isEmpty() ? anySection.contains(read.Key.toLower())
                                                       : known.contains(Id(read.Section, read.Key));
            // kNotKeys is compared with exact case. A default is compared only when the source
            // gave one and the template has one under the same key name, so a table default that
            // differs by one letter lands in otherDefault.
            if (!listed && !kNotKeys.contains(read.Key))
                missing << read.Where + ": [" + read.Section + "] " + read.Key;
            else if (!read.Default.isNull() && defaults.contains(read.Key.toLower()) &&
                     defaults.value(read.Key.toLower()) != read.Default)
                otherDefault << read.Where + ": " + read.Key + " = " + read.Default;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join("\n")));
        QVERIFY2(otherDefault.isEmpty(), qPrintable(otherDefault.join("\n")));
        // The scan sees every kind of read: fixed sections, page sections, messages, tables and choices.
        for (const char* key :
             {"ShortName", "SkipLicense", "BtnNext_DHCP", "LbWPAMode", "ER_CONNECT", "ER_WEP64",
              "WPSMethod_BRIDGE_MODE_SSID", "SetWlMethod_AP_MODE_MSG", "WirlessMode_BGN"})
            QVERIFY2(seen.contains(key), key);
    }

private:
    // One folder serves every test of this class; init reloads the built-in settings from its
    // program path before each test.
    CTestFolder m_Folder;
};

QTEST_MAIN(TestSettingsTemplate)
#include "test_settings_template.moc"
