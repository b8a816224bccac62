/*
 * Wraps a CBroadcastSocket bound to AdapterName and Port, and reports incoming datagrams to an
 * owner object. Open stores the owner and its message number, opens the socket and watches the
 * descriptor with a QSocketNotifier. Each activation goes through OnUMSocket, which sends the
 * owner that message once per pending datagram, passing this socket so the owner can call Recv.
 * Close removes the notifier before closing the socket. SentCount and SendFailures tally every
 * SendTo.
 */
#include "protocol/CUDPSocket.h"

#include "platform/NetAdapters.h"
#include "protocol/wire/WireLog.h"

#include <QPointer>
#include <QSocketNotifier>
#include <exception>

namespace {
// A notification drains what is waiting, but not forever under a flood: the notifier fires again at once.
constexpr int kMaxReadsPerNotification = 512;

QString MACText(const MacAddress& mac) {
    return QString::asprintf("%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}
} // namespace

CUDPSocket::CUDPSocket() = default;

CUDPSocket::~CUDPSocket() {
    Close();
}

bool CUDPSocket::Open(QObject* owner, int ownerMessage) {
    m_Owner = owner;
    m_OwnerMessage = ownerMessage;
    if (!m_Socket.Open(AdapterName, Port)) {
        WireLog("CUDPSocket::Open(%s) %s", qPrintable(AdapterName), qPrintable(m_Socket.Error()));
        return false;
    }
    // Port is replaced by what the opened socket reports, so callers reading it afterwards see the
    // socket's value, not the one asked for.
    Port = m_Socket.Port();
    m_Notifier = new QSocketNotifier(m_Socket.Descriptor(), QSocketNotifier::Read, this);
    connect(m_Notifier, &QSocketNotifier::activated, this, &CUDPSocket::Activated);
    if (!m_Notifier->isEnabled()) {
        WireLog("WSAAsyncSelect() failed.");
        // Close deletes the notifier and closes the socket, leaving the object ready for another
        // Open.
        Close();
        return false;
    }
    WireLog("WSAAsyncSelect() OK");
    return true;
}

void CUDPSocket::Close() {
    delete m_Notifier;
    m_Notifier = nullptr;
    m_Socket.Close();
}

bool CUDPSocket::SendTo(const uint8_t* data, std::size_t length, uint16_t port, const QString& address) {
    const bool sent = m_Socket.IsOpen() && m_Socket.SendTo(data, length, IPv4FromText(address), port);
    // Every attempt lands in exactly one counter; a send on a closed socket counts as a failure.
    ++(sent ? SentCount : SendFailures);
    return sent;
}

// Gives 0 when closed, -1 when receiving throws, otherwise the socket's result; the sender fields
// are written only for a non-negative length.
long CUDPSocket::Recv(uint8_t* buffer, std::size_t size, uint16_t& senderPort, QString& senderAddress) {
    if (!m_Socket.IsOpen())
        return 0;
    try {
        CBroadcastSocket::Sender sender;
        const long length = m_Socket.Receive(buffer, size, sender);
        if (length >= 0) {
            senderPort = sender.Port;
            senderAddress = IPv4ToText(sender.Address);
        }
        return length;
    } catch (const std::exception&) {
        WireLog("CUDPSocket::Recv() exception");
        return -1;
    }
}

void CUDPSocket::Activated() {
    const WPARAM socket = static_cast<WPARAM>(m_Socket.Descriptor());
    WireLog("CUDPSocket::WndProc()aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa %d, "
            "%d, %d, %d",
            UM_SOCKET, UM_SOCKET, int(socket), FD_READ);
    OnUMSocket(socket, FD_READ);
}

void CUDPSocket::Notify(bool on) {
    if (m_Notifier)
        m_Notifier->setEnabled(on);
}

void CUDPSocket::OnUMSocket(WPARAM wParam, LPARAM lParam) {
    WireLog("CUDPSocket::OnUMSocket(%s) %x %x", qPrintable(MACText(MAC)), unsigned(wParam), unsigned(lParam));
    // Ignores notifications for any descriptor other than the one currently open.
    if (!m_Socket.IsOpen() || wParam != static_cast<WPARAM>(m_Socket.Descriptor())) {
        WireLog("  socket doesn't match");
        return;
    }
    // Only the low 16 bits are compared, and only FD_READ is acted on.
    if ((lParam & 0xFFFF) != FD_READ)
        return;
    // Everything waiting is read now: a burst of replies would otherwise pile up in the kernel's buffer
    // until it overflows. The owner may close this socket while it handles a datagram.
    QPointer<CUDPSocket> self(this);
    // Notifications stay off while draining so they cannot fire again in the middle; they are
    // turned back on only if this object still exists.
    Notify(false);
    for (int n = 0; n < kMaxReadsPerNotification && self && m_Socket.HasPending(); ++n)
        SendMessage(m_Owner, m_OwnerMessage, 1, reinterpret_cast<LPARAM>(this));
    if (self)
        Notify(true);
}
