/*
 * Wraps one UDP socket as the host side of the wire protocol for tests. Send seals a request with
 * Password and writes it. NextRaw waits on a local event loop for a datagram and records who sent
 * it. Next passes those datagrams through AcceptDatagram until one is accepted and turns it into a
 * HostReply. Ask, Login and NextIsDiscoverReply are built on Send and Next, and Login sets
 * PeerMAC, which every later Next puts into its receive filter. StartSim points a simulator's
 * replies at this socket's port.
 */
#include "HostClient.h"

#include "protocol/wire/Replies.h"
#include "tools/devsim/DevSim.h"
#include "tools/devsim/DevSocket.h"

#include <QEventLoop>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

// A socket that cannot be opened ends the test process through qFatal, so the other methods use
// socket_ without checking it.
HostClient::HostClient(const QString& iface) {
    QString error;
    socket_.reset(OpenInterfaceSocket(iface, 0, &error));
    if (!socket_)
        qFatal("host socket on %s: %s", qPrintable(iface), qPrintable(error));
}

HostClient::~HostClient() = default;

quint16 HostClient::Port() const {
    return socket_->localPort();
}

void HostClient::Send(Datagram request, quint16 port, const QHostAddress& to) {
    SealDatagram(request, Password);
    socket_->writeDatagram(reinterpret_cast<const char*>(request.data()), qint64(request.size()), to, port);
}

// The local loop quits on the first readyRead or when the timer fires, whichever comes first. It
// runs only when nothing is already queued, so a waiting datagram is returned at once. While it
// runs it also delivers this thread's other events, which is how a simulator sharing the thread
// gets to answer.
std::optional<QByteArray> HostClient::NextRaw(int timeoutMs) {
    if (!socket_->hasPendingDatagrams()) {
        QEventLoop loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        QObject::connect(socket_.get(), &QUdpSocket::readyRead, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The loop ends the same way on a timeout and on an arrival, so this second check tells the
    // two apart.
    if (!socket_->hasPendingDatagrams())
        return std::nullopt;
    const QNetworkDatagram datagram = socket_->receiveDatagram();
    // The sender's address and port are kept for Next, which copies them into the reply it builds.
    lastFrom_ = datagram.senderAddress();
    lastPort_ = quint16(datagram.senderPort());
    return datagram.data();
}

std::optional<HostReply> HostClient::Next(int timeoutMs) {
    // Each rejected datagram starts a fresh wait of timeoutMs, so a run of rejected datagrams can
    // keep Next waiting longer than timeoutMs in total; Next gives up only when NextRaw times out.
    while (auto raw = NextRaw(timeoutMs)) {
        // The filter is built from kHostMac and PeerMAC, and PeerMAC stays BROADCAST_MAC until a
        // login succeeds.
        const ReceiveFilter filter{{}, kHostMac, PeerMAC};
        // AcceptDatagram works on raw's bytes in place, so the payload is copied into the reply
        // before raw goes out of scope.
        const auto view = AcceptDatagram(reinterpret_cast<uint8_t*>(raw->data()), std::size_t(raw->size()),
                                         filter, Password);
        if (!view)
            continue;
        HostReply reply;
        reply.Command = view->Command;
        reply.Sender = view->SenderMAC;
        reply.Payload =
            QByteArray(reinterpret_cast<const char*>(view->Payload), qsizetype(view->PayloadLength));
        reply.From = lastFrom_;
        reply.FromPort = lastPort_;
        return reply;
    }
    return std::nullopt;
}

std::optional<HostReply> HostClient::Ask(Datagram request, quint16 port) {
    Send(std::move(request), port);
    return Next();
}

int HostClient::Login(const MacAddress& device, quint16 port) {
    const auto reply = Ask(BuildLogin(kHostMac, device), port);
    // No reply, or a reply to another command, gives -1, which keeps it apart from any result
    // byte.
    if (!reply || reply->Command != CMD_LOGIN)
        return -1;
    const LoginReply login = ParseLoginReply(reply->Data(), reply->Size());
    // PeerMAC changes only on a non-zero result, so a refused login keeps the earlier filter.
    if (login.Result)
        PeerMAC = reply->Sender;
    return login.Result;
}

bool HostClient::NextIsDiscoverReply(quint16 port) {
    Send(BuildDiscover(kHostMac), port);
    const auto reply = Next();
    return reply && reply->Command == CMD_DISCOVER;
}

int ResultOf(const std::optional<HostReply>& reply) {
    return reply ? ParseResultReply(reply->Data(), reply->Size()) : -1;
}

std::unique_ptr<DevSim> StartSim(DevSimOptions options, const HostClient& client) {
    // Turns off the simulator's info logging for the whole test process.
    QLoggingCategory::setFilterRules(QStringLiteral("devsim.info=false"));
    // Binds to loopback on port 0 so the system picks a free port, which the tests read back
    // through ListenPort, and sends replies to the client's own port.
    options.Iface = QStringLiteral("lo");
    options.ListenPort = 0;
    options.ReplyPort = client.Port();
    auto sim = std::make_unique<DevSim>(std::move(options));
    QString error;
    if (!sim->Start(&error))
        qFatal("devsim: %s", qPrintable(error));
    return sim;
}
