/*
 * Test doubles for what the protocol engine reaches outside itself. CMainWindowProbe records each
 * message posted to it as a Posted triple. CRecordingShell records start requests instead of
 * running them. CWireLogProbe sends log lines into one static list. Each installs itself in its
 * constructor and removes itself in its destructor, so its lifetime is exactly the span it
 * intercepts. Free helpers build the Posted values tests expect, pick a free UDP port and start a
 * loopback simulator.
 */
#include "tests/support/EngineProbe.h"

#include "protocol/wire/WireLog.h"
#include "tools/devsim/DevSim.h"

#include <QTest>
#include <QUdpSocket>

// QCOMPARE uses this overload to print Posted values on a mismatch, as a hex message id and two
// decimal parameters; the buffer comes from QTest::toString.
char* toString(const Posted& p) {
    return QTest::toString(QString::asprintf("(0x%X, %d, %d)", p.Msg, int(p.WParam), int(p.LParam)));
}

Posted Reply(int waitCmd, int result) {
    return {UM_UDP_REPLY, WPARAM(waitCmd), result};
}

Posted Timeout(int waitCmd) {
    return {UM_UDP_TIMEOUT, WPARAM(waitCmd), 0};
}

Posted WpsEvent(int status) {
    return {UM_UDP_EVENT, 150, status};
}

CMainWindowProbe::CMainWindowProbe() {
    SetMainWindow(this);
}

CMainWindowProbe::~CMainWindowProbe() {
    SetMainWindow(nullptr);
}

// Any event AsMessage recognises is recorded in delivery order and consumed by returning true;
// every other event gets QObject's default handling.
bool CMainWindowProbe::event(QEvent* e) {
    if (const CMessage* m = AsMessage(e)) {
        Messages.append({m->Msg, m->WParam, m->LParam});
        return true;
    }
    return QObject::event(e);
}

int CMainWindowProbe::Count(int msg) const {
    return int(
        std::count_if(Messages.begin(), Messages.end(), [msg](const Posted& p) { return p.Msg == msg; }));
}

// qWaitFor keeps running the event loop, which delivers posted messages to event(), so Has can
// become true while it waits.
bool CMainWindowProbe::WaitFor(const Posted& posted, int timeoutMs) {
    return QTest::qWaitFor([&] { return Has(posted); }, timeoutMs);
}

CRecordingShell::CRecordingShell() {
    SetShellForTests(this);
}

CRecordingShell::~CRecordingShell() {
    SetShellForTests(nullptr);
}

bool CRecordingShell::StartDetached(const QString& program, const QStringList& arguments) {
    Started << program + " " + arguments.join(' ');
    return true;
}

namespace {
// The sink is a plain function with no object, so it writes to the static list that Lines()
// returns.
void Collect(const char* line) {
    CWireLogProbe::Lines() << QString::fromLatin1(line);
}
} // namespace

// The list is cleared so a probe sees only lines logged during its own lifetime; the lines stay
// readable after the destructor until the next probe.
CWireLogProbe::CWireLogProbe() {
    Lines().clear();
    SetWireLogSink(Collect);
}

CWireLogProbe::~CWireLogProbe() {
    SetWireLogSink(nullptr);
}

QStringList& CWireLogProbe::Lines() {
    static QStringList lines;
    return lines;
}

bool CWireLogProbe::WaitFor(const QString& line, int timeoutMs) {
    return QTest::qWaitFor([&] { return Lines().contains(line); }, timeoutMs);
}

// Binding to port 0 makes the system choose an unused port; the socket closes on return, which
// frees that port for the caller.
quint16 FreeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// options is taken by value, so these overrides never reach the caller's copy; a failed start ends
// the whole test program through qFatal.
std::unique_ptr<DevSim> StartLoopbackSim(DevSimOptions options, quint16 devicePort, quint16 hostPort) {
    options.Iface = "lo";
    options.ListenPort = devicePort;
    options.ReplyPort = hostPort;
    auto sim = std::make_unique<DevSim>(std::move(options));
    QString error;
    if (!sim->Start(&error))
        qFatal("simulator: %s", qPrintable(error));
    return sim;
}
