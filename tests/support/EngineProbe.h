#pragma once
// What the protocol engine touches outside itself, replaced for tests: the application's main window that
// receives its posted messages, the shell that would start the neighbour-cache flush, and the log.
#include "platform/Messages.h"
#include "platform/Shell.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>

class DevSim;
struct DevSimOptions;

struct Posted {
    int Msg;
    WPARAM WParam;
    LPARAM LParam;
    bool operator==(const Posted&) const = default;
};
char* toString(const Posted& posted);

Posted Reply(int waitCmd, int result);
Posted Timeout(int waitCmd);
Posted WpsEvent(int status);

// Becomes the main window while it lives and keeps every engine message posted to it.
class CMainWindowProbe : public QObject {
public:
    CMainWindowProbe();
    ~CMainWindowProbe() override;
    bool event(QEvent* e) override;

    int Count(int msg) const;
    bool Has(const Posted& posted) const { return Messages.contains(posted); }
    // Runs the event loop until the message has been posted (false after timeoutMs).
    bool WaitFor(const Posted& posted, int timeoutMs = 10000);

    QList<Posted> Messages;
};

// Becomes the shell while it lives; starts nothing and keeps "program arguments..." of each start.
class CRecordingShell : public CShell {
public:
    CRecordingShell();
    ~CRecordingShell() override;
    bool StartDetached(const QString& program, const QStringList& arguments) override;

    QStringList Started;
};

// Collects the protocol log lines while it lives.
class CWireLogProbe {
public:
    CWireLogProbe();
    ~CWireLogProbe();
    static QStringList& Lines();
    static bool WaitFor(const QString& line, int timeoutMs = 10000);
};

// A UDP port nobody uses now, so tests running at once each have their own.
quint16 FreeUdpPort();

// A simulator on loopback listening on devicePort and answering to hostPort (by broadcast unless the
// options say unicast). Several may share one devicePort. Fails the program if it cannot start.
std::unique_ptr<DevSim> StartLoopbackSim(DevSimOptions options, quint16 devicePort, quint16 hostPort);
