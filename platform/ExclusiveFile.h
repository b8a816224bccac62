#pragma once
// A file that one process at a time may write, the way a Windows file opened with read-only sharing
// behaves: a second writer's open fails. Emulated with an advisory lock.
#include <QString>
#include <cstddef>

class CExclusiveFile {
public:
    CExclusiveFile() = default;
    ~CExclusiveFile();
    CExclusiveFile(const CExclusiveFile&) = delete;
    CExclusiveFile& operator=(const CExclusiveFile&) = delete;

    // Opens an existing file for reading and writing; fails when it is missing or another process holds it.
    bool OpenExisting(const QString& path);
    // Creates a new file; fails when the name exists.
    bool CreateNew(const QString& path);
    bool SeekEnd();
    void Write(const char* data, std::size_t size);
    void Close();
    bool IsOpen() const { return m_Fd >= 0; }

private:
    bool TakeLock();
    int m_Fd = -1;
};

// The calling thread's identifier, as a debugger would show it.
unsigned long CurrentThreadId();
