/*
 * Wraps one settings reader in a recursive mutex. Each Read* call holds the lock through CIniLock
 * only for its own duration, while Lock and Unlock let a caller hold it across many reads. Reload
 * replaces the reader under the same lock.
 */
#include "core/ThreadIni.h"

CThreadIni::CThreadIni(const QString& fileName, const QString& lockName)
    : m_FileName(fileName), m_LockName(lockName), m_Reader(std::make_unique<CIniFile>(fileName)) {}

CThreadIni::~CThreadIni() = default;

void CThreadIni::Reload() {
    CIniLock lock(*this);
    m_Reader = std::make_unique<CIniFile>(m_FileName);
}

CIniFile* CThreadIni::Lock() {
    // Recursive, so a thread already holding the lock can still call the Read* methods; each Lock
    // needs its own Unlock.
    m_Lock.lock();
    return m_Reader.get();
}

void CThreadIni::Unlock() {
    m_Lock.unlock();
}

QString CThreadIni::ReadString(const QString& section, const QString& key, const QString& def) {
    CIniLock lock(*this);
    return lock.Reader().ReadString(section, key, def);
}

QString CThreadIni::ReadString(const QString& section, const QString& key, const char* def) {
    return ReadString(section, key, QString::fromUtf8(def));
}

bool CThreadIni::ReadBool(const QString& section, const QString& key, bool def) {
    CIniLock lock(*this);
    return lock.Reader().ReadBool(section, key, def);
}

int CThreadIni::ReadInteger(const QString& section, const QString& key, int def) {
    CIniLock lock(*this);
    return lock.Reader().ReadInteger(section, key, def);
}
