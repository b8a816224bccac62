#pragma once
// One UDP endpoint of the engine, tied to one local adapter. Readiness reaches the owner as UM_UDP_READ,
// sent (not posted) with the socket as lParam, so each datagram is read and handled before the next one.
#include "platform/BroadcastSocket.h"
#include "platform/Messages.h"
#include "protocol/wire/Packet.h"

#include <QObject>
#include <QString>

class QSocketNotifier;

// The readiness notification the socket handles, and its read event.
enum : int { UM_SOCKET = 0x8001, FD_READ = 1 };

class CUDPSocket : public QObject {
    Q_OBJECT
public:
    CUDPSocket();
    ~CUDPSocket() override;

    // Creates the socket on AdapterName, bound to Port, and reports readiness to `owner` with `ownerMessage`.
    // Afterwards Port is the port actually bound; IPText stays the adapter's address.
    bool Open(QObject* owner, int ownerMessage);
    void Close();
    bool IsOpen() const { return m_Socket.IsOpen(); }

    // False when closed or when the system refused the datagram.
    bool SendTo(const uint8_t* data, std::size_t length, uint16_t port, const QString& address);
    // One datagram: its length, 0 when closed, -1 on a socket error or when nothing is waiting.
    long Recv(uint8_t* buffer, std::size_t size, uint16_t& senderPort, QString& senderAddress);

    MacAddress MAC{};
    QString IPText;
    QString MaskText;
    uint16_t Port = 0;
    QString AdapterName; // the interface the socket is tied to
    // Datagrams the system took and refused, since the socket was made.
    unsigned SentCount = 0;
    unsigned SendFailures = 0;

private:
    void Activated();
    void OnUMSocket(WPARAM wParam, LPARAM lParam);
    void Notify(bool on);

    CBroadcastSocket m_Socket;
    QSocketNotifier* m_Notifier = nullptr;
    QObject* m_Owner = nullptr;
    int m_OwnerMessage = 0;
};
