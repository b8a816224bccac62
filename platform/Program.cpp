#include "platform/Program.h"

#include <QFileInfo>

QString ProgramFilePath() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}
