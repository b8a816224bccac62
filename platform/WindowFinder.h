#pragma once
// Finding another program's top-level window by its title (the PDF reader's setup window). On X11 this asks
// the X server through Qt's own connection. Wayland shows a client no other client's windows, so there the
// watch follows the program's process instead.
#include <QString>
#include <QStringList>

class CWindowFinder {
public:
    virtual ~CWindowFinder();
    // Whether a top-level window whose title is exactly `title` exists, shown or not.
    virtual bool TopLevelWindowExists(const QString& title);
    // Whether other programs' windows can be looked up on this desktop at all (not on Wayland).
    virtual bool CanSeeWindows();
    // Starts a program detached, as the shell would, and keeps a handle on its process. False when it did not
    // start.
    virtual bool StartWatched(const QString& program, const QStringList& arguments);
    // Whether the process last started by StartWatched still runs.
    virtual bool WatchedRunning();
    qint64 WatchedPid() const { return m_Pid; }

private:
    void ForgetWatched();

    qint64 m_Pid = 0;
    int m_PidFd = -1;
};

CWindowFinder& WindowFinder();
// Tests only: replaces the finder (nullptr restores the desktop's); the caller keeps ownership.
void SetWindowFinderForTests(CWindowFinder* finder);
