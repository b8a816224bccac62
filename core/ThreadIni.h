#pragma once
// The settings file behind a recursive lock. Single reads lock for their own duration; callers that read many
// keys (ApplyTexts, ApplyLayout) hold Lock() around the whole walk and read the reader directly.
#include "core/IniFile.h"

#include <QRecursiveMutex>
#include <memory>

class CThreadIni {
public:
    explicit CThreadIni(const QString& fileName, const QString& lockName = QString());
    virtual ~CThreadIni();

    virtual void Reload();
    virtual CIniFile* Lock();
    virtual void Unlock();
    virtual QString ReadString(const QString& section, const QString& key, const QString& def);
    virtual QString ReadString(const QString& section, const QString& key, const char* def);
    virtual bool ReadBool(const QString& section, const QString& key, bool def);
    virtual int ReadInteger(const QString& section, const QString& key, int def);

    const QString& FileName() const { return m_FileName; }
    const QString& LockName() const { return m_LockName; }

private:
    QString m_FileName;
    QString m_LockName; // callers may name their lock; the lock itself is private to the process here
    std::unique_ptr<CIniFile> m_Reader;
    QRecursiveMutex m_Lock;
};

// Holds the settings-file lock for a scope, released also when an exception passes.
class CIniLock {
public:
    explicit CIniLock(CThreadIni& ini) : m_Ini(ini), m_Reader(ini.Lock()) {}
    ~CIniLock() { m_Ini.Unlock(); }
    CIniLock(const CIniLock&) = delete;
    CIniLock& operator=(const CIniLock&) = delete;
    CIniFile& Reader() const { return *m_Reader; }

private:
    CThreadIni& m_Ini;
    CIniFile* m_Reader;
};
