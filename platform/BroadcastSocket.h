#pragma once
// A UDP socket tied to one network adapter, able to broadcast out of it and to hear both the broadcast and
// the unicast replies that arrive on it.
//
// Linux differs from Windows here: a socket bound to the adapter's own address hears no broadcasts, and a
// socket bound to 0.0.0.0 broadcasts out of one adapter only. So the socket is tied to the adapter by name
// (SO_BINDTODEVICE, set before binding, which needs no privileges) and bound to 0.0.0.0:port; SO_REUSEADDR
// lets every adapter's socket share the port.
#include <QString>
#include <cstddef>
#include <cstdint>

class CBroadcastSocket {
public:
    // Room for a burst of replies: hundreds of devices answer one Discover at once, and the user interface
    // thread reads them only after the last one has arrived.
    static constexpr int kReceiveBufferBytes = 2 * 1024 * 1024;

    CBroadcastSocket() = default;
    ~CBroadcastSocket();
    CBroadcastSocket(const CBroadcastSocket&) = delete;
    CBroadcastSocket& operator=(const CBroadcastSocket&) = delete;

    // Creates, configures and binds the socket (non-blocking). Port 0 picks a free port. On failure the
    // socket stays closed and Error() says which step failed.
    bool Open(const QString& adapterName, uint16_t port);
    void Close();

    bool IsOpen() const { return m_Fd >= 0; }
    int Descriptor() const { return m_Fd; }
    // The port actually bound.
    uint16_t Port() const { return m_Port; }
    // The receive buffer the kernel granted (bytes it accounts, about twice what was asked).
    int ReceiveBufferBytes() const;
    const QString& Error() const { return m_Error; }

    // Address in host order. True when the system took the datagram.
    bool SendTo(const uint8_t* data, std::size_t length, uint32_t address, uint16_t port);

    struct Sender {
        uint32_t Address = 0; // host order
        uint16_t Port = 0;
    };
    // Reads one waiting datagram without blocking. Returns its length, or -1 when none is waiting or the
    // read failed; a datagram that arrived on another adapter is read and dropped (-1).
    long Receive(uint8_t* buffer, std::size_t size, Sender& sender);
    // Whether a datagram is waiting.
    bool HasPending() const;

private:
    bool Fail(const char* step);

    int m_Fd = -1;
    int m_IfIndex = 0;
    uint16_t m_Port = 0;
    QString m_Error;
};
