/*
 * Gives one process at a time a writable file by taking a non-blocking exclusive flock right after
 * opening; when another process holds the lock, the descriptor is closed and the open reports
 * failure. Write loops until every byte is out and stops quietly on an error.
 */
#include "platform/ExclusiveFile.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

CExclusiveFile::~CExclusiveFile() {
    Close();
}

bool CExclusiveFile::OpenExisting(const QString& path) {
    Close();
    m_Fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    return TakeLock();
}

bool CExclusiveFile::CreateNew(const QString& path) {
    Close();
    // Owner-only: the diagnostic log holds every datagram in plain text, keys included.
    m_Fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return TakeLock();
}

bool CExclusiveFile::TakeLock() {
    // A failed open leaves m_Fd at -1, so it reaches here and reports false as well.
    if (m_Fd < 0)
        return false;
    // LOCK_NB returns at once instead of waiting for the other holder to let go.
    if (::flock(m_Fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    Close();
    return false;
}

bool CExclusiveFile::SeekEnd() {
    return m_Fd >= 0 && ::lseek(m_Fd, 0, SEEK_END) >= 0;
}

void CExclusiveFile::Write(const char* data, std::size_t size) {
    while (m_Fd >= 0 && size > 0) {
        const ssize_t written = ::write(m_Fd, data, size);
        if (written <= 0)
            return; // the log ignores write errors
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void CExclusiveFile::Close() {
    if (m_Fd >= 0)
        ::close(m_Fd);
    m_Fd = -1;
}

// SYS_gettid gives the kernel's thread number, not the pthread handle.
unsigned long CurrentThreadId() {
    return static_cast<unsigned long>(::syscall(SYS_gettid));
}
