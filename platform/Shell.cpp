/*
 * Routes desktop actions through a replaceable CShell: Shell() returns the installed one, by
 * default a static desktop instance, and SetShellForTests swaps it. The default opens targets and
 * folders through QDesktopServices. It decides whether a file type has a program by looking up the
 * file's MIME type and aliases. It checks mimeapps.list and defaults.list files first, then the
 * MimeType lines of every .desktop file under the applications folders.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace {
CShell g_DesktopShell;
CShell* g_Shell = &g_DesktopShell;

QUrl TargetUrl(const QString& target) {
    const QUrl url(target);
    // A one-letter scheme is not taken as an address; such text, and plain paths like
    // "/home/u/a.pdf" that have no scheme, become local file URLs.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(target);
}

// mimeapps.list files in the XDG order; the first default named wins.
bool NamedInMimeApps(const QStringList& types) {
    // Configuration folders contribute mimeapps.list only; application folders also contribute
    // defaults.list.
    QStringList lists;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << dir + "/mimeapps.list";
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists << dir + "/mimeapps.list" << dir + "/defaults.list";
    for (const QString& path : lists) {
        if (!QFileInfo::exists(path))
            continue;
        // Any non-empty value under either group for any of the types counts, so an added
        // association is enough.
        QSettings file(path, QSettings::IniFormat);
        for (const QString& group :
             {QStringLiteral("Default Applications"), QStringLiteral("Added Associations")})
            for (const QString& type : types)
                if (!file.value(group + "/" + type).toString().isEmpty())
                    return true;
    }
    return false;
}

// The types a desktop entry opens. Read by hand: QSettings takes the ';' between them for a comment.
QStringList DesktopEntryTypes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bool inEntry = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Each section header resets inEntry, so MimeType lines in other sections, such as
        // actions, are ignored.
        if (line.startsWith('['))
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.startsWith("MimeType="))
            return QString::fromUtf8(line.mid(9)).split(';', Qt::SkipEmptyParts);
    }
    return {};
}

bool NamedInDesktopFiles(const QStringList& types) {
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        // Subfolders are searched too; the search stops at the first entry handling any of the
        // types.
        QDirIterator it(dir, {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QStringList handled = DesktopEntryTypes(it.next());
            for (const QString& type : types)
                if (handled.contains(type))
                    return true;
        }
    }
    return false;
}
} // namespace

bool CShell::Open(const QString& target) {
    return QDesktopServices::openUrl(TargetUrl(target));
}

bool CShell::Explore(const QString& folder) {
    // Missing paths and non-folders give false without asking the desktop; a relative folder is
    // made absolute before it becomes a file URL.
    if (!QFileInfo(folder).isDir())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
}

bool CShell::HasAssociatedProgram(const QString& file) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    // Aliases are added so that an association registered under an alias name also counts.
    QStringList types{type.name()};
    types << type.aliases();
    return NamedInMimeApps(types) || NamedInDesktopFiles(types);
}

bool CShell::StartDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

CShell& Shell() {
    return *g_Shell;
}

void SetShellForTests(CShell* shell) {
    // A null pointer puts back the static desktop shell.
    g_Shell = shell ? shell : &g_DesktopShell;
}
