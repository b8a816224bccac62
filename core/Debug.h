#pragma once
// The diagnostic log: on only when the ".Log" file exists next to the program. One line per decision, request
// and received item; never an error of its own.
#include "platform/ExclusiveFile.h"

#include <QMutex>
#include <QString>
#include <string>

class CDebug {
public:
    CDebug();
    // Opens the log of a program at `programPath` instead (tests).
    explicit CDebug(const QString& programPath);
    virtual ~CDebug();

    virtual void Write(const char* data, std::size_t length);
    virtual void Log(const std::string& text);
    virtual void DebugOut(const std::string& text);

    bool IsOn() const { return m_File.IsOpen(); }
    // The file written to; while logging is off, the file whose creation switches it on.
    const QString& LogPath() const { return m_LogPath; }

    // "(%02d:%02d:%02d:%03d 0x%X) %s\r\n" for the given clock and thread.
    static std::string FormatLine(int hour, int minute, int second, int msec, unsigned long thread,
                                  const std::string& text);

private:
    void Open(const QString& programPath);
    // The log file `base`.Log in `folder`, or a numbered one beside it while another copy holds it.
    bool OpenIn(const QString& folder, const QString& base);

    QString m_LogPath;
    std::string m_Prefix;
    CExclusiveFile m_File;
    QMutex m_Lock;
};

extern CDebug g_Debug;

// printf-style entry into g_Debug.
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
