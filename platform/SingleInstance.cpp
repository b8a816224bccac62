#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// Room is left for ".lock" and the lock's own temporary suffixes.
constexpr qsizetype kMaxLockName = 200;
} // namespace

CSingleInstance::CSingleInstance() = default;
CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::LockPath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QString safe = name;
    safe.replace(QRegularExpression("[^A-Za-z0-9._-]"), "_");
    // A file name has at most 255 bytes: a long product name is cut and told apart from others by its hash.
    if (safe.size() > kMaxLockName) {
        const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex();
        safe = safe.left(kMaxLockName - 17) + "-" + QString::fromLatin1(hash.left(16));
    }
    return folder + "/" + safe + ".lock";
}

CSingleInstance::Result CSingleInstance::Acquire(const QString& name) {
    m_Lock = std::make_unique<QLockFile>(LockPath(name));
    m_Lock->setStaleLockTime(0); // a lock left by a crashed copy is detected by its dead process id instead
    if (m_Lock->tryLock(0))
        return Acquired;
    return m_Lock->error() == QLockFile::LockFailedError ? AlreadyRunning : Failed;
}
