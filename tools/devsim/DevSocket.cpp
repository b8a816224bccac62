/*
 * Creates a UDP socket through POSIX calls and hands it to Qt. The calls come in a fixed order:
 * socket with close-on-exec, then broadcast and address reuse, then the optional binding to an
 * interface, then bind to every address on the port. The finished descriptor is given to a
 * QUdpSocket as already bound. On any failure the descriptor is closed, the error text is filled
 * in when a string was given, and the caller gets nullptr.
 */
#include "tools/devsim/DevSocket.h"

#include <QUdpSocket>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// errno is read here, so this must run right after the failing call, before anything else can
// change errno. It returns false so callers can return its result directly.
bool Fail(int fd, const QString& step, QString* error) {
    if (error)
        *error = QStringLiteral("%1: %2").arg(step, QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    return false;
}

bool Prepare(int fd, const QByteArray& iface, quint16 port, QString* error) {
    const int on = 1;
    if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
        return Fail(fd, QStringLiteral("SO_BROADCAST"), error);
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
        return Fail(fd, QStringLiteral("SO_REUSEADDR"), error);
    // Must come before bind: afterwards only root may change it.
    if (!iface.isEmpty() &&
        ::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, iface.constData(), socklen_t(iface.size())) != 0)
        return Fail(fd, QStringLiteral("SO_BINDTODEVICE ") + QString::fromLocal8Bit(iface), error);
    // Binding to INADDR_ANY with port 0 makes the kernel pick a free port, which the caller reads
    // back with localPort().
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0)
        return Fail(fd, QStringLiteral("bind"), error);
    return true;
}
} // namespace

QUdpSocket* OpenInterfaceSocket(const QString& iface, quint16 port, QString* error) {
    // SOCK_CLOEXEC keeps the descriptor out of any child process.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    // Prepare has already closed the descriptor when it fails.
    if (!Prepare(fd, iface.toLocal8Bit(), port, error))
        return nullptr;
    auto* socket = new QUdpSocket;
    // BoundState tells Qt the descriptor is already bound, so it does not bind again. The returned
    // socket has no parent and belongs to the caller.
    if (!socket->setSocketDescriptor(fd, QAbstractSocket::BoundState)) {
        if (error)
            *error = socket->errorString();
        delete socket;
        ::close(fd);
        return nullptr;
    }
    return socket;
}
