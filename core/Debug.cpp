#include "core/Debug.h"

#include "platform/Program.h"

#include <QFileInfo>
#include <QTime>
#include <cstdarg>
#include <cstdio>
#include <vector>

CDebug g_Debug;

CDebug::CDebug() {
    Open(ProgramFilePath());
}

CDebug::CDebug(const QString& programPath) {
    Open(programPath);
}

CDebug::~CDebug() {
    m_File.Close();
}

void CDebug::Open(const QString& programPath) {
    const QFileInfo program(programPath);
    const QString base = program.completeBaseName();
    // Made as a QString: GCC 12's Release build warns (-Wrestrict) on "<" + std::string and on assigning a
    // literal to a string.
    m_Prefix = QString("<%1> ").arg(base).toStdString();
    const QString folder = program.absolutePath() + "/";
    bool opened = OpenIn(folder, base);
    // An installed program's folder is not the user's to write, so the user could never create the log
    // there: the log file in the user's own state folder switches logging on instead.
    if (!opened && !FolderIsWritable(folder))
        opened = OpenIn(UserStateFolder() + "/", base);
    if (!opened)
        return;
    if (!m_File.SeekEnd()) {
        m_File.Close();
        return;
    }
    Write("\r\n", 2);
    Log("== START LOG ==");
}

bool CDebug::OpenIn(const QString& folder, const QString& base) {
    m_LogPath = folder + base + ".Log";
    if (!QFileInfo::exists(m_LogPath))
        return false;
    // Another running copy holds the log: write to the first numbered file that does not exist yet.
    if (m_File.OpenExisting(m_LogPath))
        return true;
    for (int n = 0; n < 100; ++n) {
        const QString alternative =
            folder + QString::asprintf("%s_%03d.Log", base.toLocal8Bit().constData(), n);
        if (!QFileInfo::exists(alternative) && m_File.CreateNew(alternative)) {
            m_LogPath = alternative;
            return true;
        }
    }
    return false;
}

void CDebug::Write(const char* data, std::size_t length) {
    if (!m_File.IsOpen())
        return;
    QMutexLocker lock(&m_Lock);
    m_File.Write(data, length);
}

std::string CDebug::FormatLine(int hour, int minute, int second, int msec, unsigned long thread,
                               const std::string& text) {
    char head[64];
    std::snprintf(head, sizeof head, "(%02d:%02d:%02d:%03d 0x%lX) ", hour, minute, second, msec, thread);
    return head + text + "\r\n";
}

void CDebug::Log(const std::string& text) {
    if (!m_File.IsOpen())
        return;
    const QTime now = QTime::currentTime();
    const std::string line =
        FormatLine(now.hour(), now.minute(), now.second(), now.msec(), CurrentThreadId(), text);
    Write(line.data(), line.size());
}

void CDebug::DebugOut(const std::string& text) {
    std::fprintf(stderr, "%s%s\n", m_Prefix.c_str(), text.c_str());
}

void DebugPrintf(const char* format, ...) {
    if (!g_Debug.IsOn())
        return;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::vector<char> text(needed > 0 ? static_cast<std::size_t>(needed) + 1 : 1, '\0');
    if (needed > 0)
        std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    g_Debug.Log(text.data());
}
