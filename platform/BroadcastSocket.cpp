/*
 * Wraps a Linux UDP socket that is tied to one adapter by name and bound to the wildcard address
 * on a port, so it can broadcast out of that adapter and hear the replies arriving there. Open
 * must succeed before SendTo, Receive or HasPending do anything; while the descriptor is closed
 * they return false or -1. A failing step of Open records its name with the errno text in m_Error
 * and closes the socket through Fail.
 */
#include "platform/BroadcastSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// What the socket asks for; the kernel doubles it for its bookkeeping and caps SO_RCVBUF at rmem_max.
constexpr int kAskedReceiveBuffer = CBroadcastSocket::kReceiveBufferBytes / 2;

// True only when setsockopt returned 0; the int is passed by address with its own size.
bool SetInt(int fd, int level, int option, int value) {
    return setsockopt(fd, level, option, &value, sizeof value) == 0;
}

// If both calls fail the socket keeps the system default, and ReceiveBufferBytes reports what was
// actually granted.
void SizeReceiveBuffer(int fd) {
    // SO_RCVBUFFORCE passes rmem_max when the program happens to have CAP_NET_ADMIN; without it the plain
    // option gives what the system allows, which is enough for everyday networks.
    if (!SetInt(fd, SOL_SOCKET, SO_RCVBUFFORCE, kAskedReceiveBuffer))
        SetInt(fd, SOL_SOCKET, SO_RCVBUF, kAskedReceiveBuffer);
}
} // namespace

CBroadcastSocket::~CBroadcastSocket() {
    Close();
}

// The text is built before Close so errno still holds the failing call's code; returning false
// lets each step of Open end with return Fail(...).
bool CBroadcastSocket::Fail(const char* step) {
    m_Error = QString("%1: %2").arg(step, QString::fromLocal8Bit(std::strerror(errno)));
    Close();
    return false;
}

bool CBroadcastSocket::Open(const QString& adapterName, uint16_t port) {
    // Closing first releases any earlier descriptor on reopen, and clearing m_Error keeps a
    // success from showing old text.
    Close();
    m_Error.clear();
    const QByteArray name = adapterName.toLocal8Bit();
    // Index 0 means no interface has this name; the index is kept for the interface check in
    // Receive.
    m_IfIndex = static_cast<int>(if_nametoindex(name.constData()));
    if (m_IfIndex == 0)
        return Fail("if_nametoindex");
    m_Fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_Fd < 0)
        return Fail("socket");
    if (!SetInt(m_Fd, SOL_SOCKET, SO_BROADCAST, 1))
        return Fail("SO_BROADCAST");
    if (!SetInt(m_Fd, SOL_SOCKET, SO_REUSEADDR, 1))
        return Fail("SO_REUSEADDR");
    // Makes recvmsg attach the arriving interface to each datagram, which Receive compares with
    // m_IfIndex.
    if (!SetInt(m_Fd, IPPROTO_IP, IP_PKTINFO, 1))
        return Fail("IP_PKTINFO");
    if (setsockopt(m_Fd, SOL_SOCKET, SO_BINDTODEVICE, name.constData(), socklen_t(name.size())) != 0)
        return Fail("SO_BINDTODEVICE");
    SizeReceiveBuffer(m_Fd);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(port);
    if (bind(m_Fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
        return Fail("bind");
    // With port 0 the kernel chose the port at bind, so it is read back to make Port() report the
    // real number.
    socklen_t size = sizeof local;
    if (getsockname(m_Fd, reinterpret_cast<sockaddr*>(&local), &size) != 0)
        return Fail("getsockname");
    m_Port = ntohs(local.sin_port);
    return true;
}

void CBroadcastSocket::Close() {
    if (m_Fd >= 0)
        ::close(m_Fd);
    m_Fd = -1;
    m_Port = 0;
}

// Returns 0 when closed or when the query fails; asking kAskedReceiveBuffer (1048576) reports
// 2097152 when rmem_max allows it.
int CBroadcastSocket::ReceiveBufferBytes() const {
    int value = 0;
    socklen_t size = sizeof value;
    if (m_Fd < 0 || getsockopt(m_Fd, SOL_SOCKET, SO_RCVBUF, &value, &size) != 0)
        return 0;
    return value;
}

bool CBroadcastSocket::SendTo(const uint8_t* data, std::size_t length, uint32_t address, uint16_t port) {
    if (m_Fd < 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(port);
    // A partial send counts as failure, as does any sendto error.
    const ssize_t sent = sendto(m_Fd, data, length, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    return sent == static_cast<ssize_t>(length);
}

long CBroadcastSocket::Receive(uint8_t* buffer, std::size_t size, Sender& sender) {
    if (m_Fd < 0)
        return -1;
    sockaddr_in from{};
    iovec io{buffer, size};
    // Room for exactly one in_pktinfo record, the only ancillary data Open enables.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t length = recvmsg(m_Fd, &message, MSG_DONTWAIT);
    if (length < 0)
        return -1;
    // A datagram that carries no packet-info record is accepted unchecked.
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_PKTINFO)
            continue;
        in_pktinfo info;
        // Copied out because CMSG_DATA need not be aligned for in_pktinfo.
        std::memcpy(&info, CMSG_DATA(c), sizeof info);
        // Only the interface index is reliable here; the datagram must be this adapter's own.
        if (info.ipi_ifindex != m_IfIndex)
            return -1;
    }
    sender.Address = ntohl(from.sin_addr.s_addr);
    sender.Port = ntohs(from.sin_port);
    return static_cast<long>(length);
}

bool CBroadcastSocket::HasPending() const {
    if (m_Fd < 0)
        return false;
    // A zero timeout makes poll return at once, so this only peeks: it never blocks or consumes a
    // datagram.
    pollfd p{m_Fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}
