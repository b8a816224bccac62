/*
 * Checks whether network namespaces can be used, runs `ip` commands to completion, and moves the
 * calling thread into a named namespace for the lifetime of a scope object. CNetNamespaceScope
 * opens the thread's current namespace before entering the target, so the destructor can switch
 * back to it. On any failing step the constructor leaves Entered false and Error set.
 */
#include "platform/NetNamespace.h"

#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace {
// Must run right after the failing call, while errno still belongs to it.
QString SystemError(const QString& step) {
    return QString("%1: %2").arg(step, QString::fromLocal8Bit(std::strerror(errno)));
}
} // namespace

QString NetNamespace::Unavailable() {
    if (geteuid() != 0)
        return "creating network namespaces needs root";
    // PATH is searched first, then /usr/sbin and /sbin, which an ordinary user's PATH may leave
    // out.
    if (QStandardPaths::findExecutable("ip").isEmpty() &&
        QStandardPaths::findExecutable("ip", {"/usr/sbin", "/sbin"}).isEmpty())
        return "the `ip` command (iproute2) is not installed";
    return {};
}

bool NetNamespace::RunIp(const QStringList& arguments, QString* error) {
    QProcess ip;
    ip.setProcessChannelMode(QProcess::MergedChannels);
    ip.start("ip", arguments);
    // Waits up to 30 s; when the process does not finish, ran is false and Qt's errorString is
    // added to the message after the output.
    const bool ran = ip.waitForFinished(30000);
    const bool ok = ran && ip.exitStatus() == QProcess::NormalExit && ip.exitCode() == 0;
    if (!ok && error)
        *error = "ip " + arguments.join(' ') + ": " + QString::fromLocal8Bit(ip.readAll()).trimmed() +
                 (ran ? QString() : ip.errorString());
    return ok;
}

CNetNamespaceScope::CNetNamespaceScope(const QString& name) {
    // The thread's own namespace is opened, not the process's, because setns moves only the
    // calling thread.
    m_Previous = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (m_Previous < 0) {
        m_Error = SystemError("open /proc/thread-self/ns/net");
        return;
    }
    const QByteArray path = ("/run/netns/" + name).toLocal8Bit();
    const int target = open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (target < 0) {
        m_Error = SystemError("open " + QString::fromLocal8Bit(path));
        return;
    }
    // The target descriptor is needed only for setns and is closed whether or not it succeeded.
    m_Entered = setns(target, CLONE_NEWNET) == 0;
    if (!m_Entered)
        m_Error = SystemError("setns");
    close(target);
}

CNetNamespaceScope::~CNetNamespaceScope() {
    // Switches back only when the switch happened; m_Previous is closed whenever it was opened,
    // even if the target could not be.
    if (m_Entered)
        setns(m_Previous, CLONE_NEWNET);
    if (m_Previous >= 0)
        close(m_Previous);
}
