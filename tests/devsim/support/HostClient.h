#pragma once
// A scripted host for the simulator tests: sends the wizard's requests built by the protocol code
// and reads replies through the host's own checks, on the Qt event loop the simulator shares.
#include "protocol/wire/Device.h"
#include "protocol/wire/Requests.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <memory>
#include <optional>

class QUdpSocket;

inline constexpr MacAddress kHostMac{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
// The simulator's default MAC.
inline constexpr MacAddress kSimMac{0x00, 0x0C, 0x43, 0x5A, 0x00, 0x01};

struct HostReply {
    uint8_t Command = 0;
    MacAddress Sender{};
    QByteArray Payload; // deciphered
    QHostAddress From;
    quint16 FromPort = 0;

    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(Payload.constData()); }
    std::size_t Size() const { return std::size_t(Payload.size()); }
};

class HostClient {
public:
    // Bound to 0.0.0.0 on a free port of iface, so broadcasts to that port on iface reach it too.
    explicit HostClient(const QString& iface = QStringLiteral("lo"));
    ~HostClient();

    quint16 Port() const;
    std::string Password = "admin";
    MacAddress PeerMAC = BROADCAST_MAC; // set after a login, as the engine does

    // Seals the request with Password and sends it to address:port.
    void Send(Datagram request, quint16 port, const QHostAddress& to = QHostAddress::LocalHost);
    // The next datagram as it came, waiting up to timeoutMs on the event loop.
    std::optional<QByteArray> NextRaw(int timeoutMs = 5000);
    // The next datagram that passes the host's checks, deciphered; failing ones are skipped.
    std::optional<HostReply> Next(int timeoutMs = 5000);
    // Sends a request and returns the next accepted reply.
    std::optional<HostReply> Ask(Datagram request, quint16 port);
    // Logs in and keeps the device's MAC as the peer filter; returns the result byte (-1: no reply).
    int Login(const MacAddress& device, quint16 port);
    // Sends a Discover and checks that its reply is the next datagram: proof that nothing was sent
    // for the requests before it, without waiting for an absence.
    bool NextIsDiscoverReply(quint16 port);

private:
    std::unique_ptr<QUdpSocket> socket_;
    QHostAddress lastFrom_;
    quint16 lastPort_ = 0;
};

// A reply's single result byte (-1 when the reply has none).
int ResultOf(const std::optional<HostReply>& reply);

class DevSim;
struct DevSimOptions;

// Starts a simulator on loopback, on a free port, broadcasting its replies to the client's port
// (or answering by unicast when options.Unicast is set). Logging of the simulator is off.
std::unique_ptr<DevSim> StartSim(DevSimOptions options, const HostClient& client);
