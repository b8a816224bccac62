#include "platform/Program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

QString ProgramFilePath() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString UserStateFolder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is invalid by the XDG rules and would depend on the working folder.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/apwizard"));
}

bool FolderIsWritable(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}
