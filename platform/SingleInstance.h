#pragma once
// The single-instance guard: a lock file named after the product, in the user's runtime folder (a shared
// /tmp would let one user block another). Held until destruction.
#include <QString>
#include <memory>

class QLockFile;

class CSingleInstance {
public:
    enum Result { Acquired, AlreadyRunning, Failed };

    CSingleInstance();
    ~CSingleInstance();

    Result Acquire(const QString& name);
    // Where the lock for `name` lives; tests point XDG_RUNTIME_DIR elsewhere to isolate themselves.
    static QString LockPath(const QString& name);

private:
    std::unique_ptr<QLockFile> m_Lock;
};
