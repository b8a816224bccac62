#include "platform/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

CSingleInstance::CSingleInstance() = default;
CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::LockPath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QString safe = name;
    safe.replace(QRegularExpression("[^A-Za-z0-9._-]"), "_");
    return folder + "/" + safe + ".lock";
}

CSingleInstance::Result CSingleInstance::Acquire(const QString& name) {
    m_Lock = std::make_unique<QLockFile>(LockPath(name));
    m_Lock->setStaleLockTime(0); // a lock left by a crashed copy is detected by its dead process id instead
    if (m_Lock->tryLock(0))
        return Acquired;
    return m_Lock->error() == QLockFile::LockFailedError ? AlreadyRunning : Failed;
}
