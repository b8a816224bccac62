#pragma once
// Helpers shared by the packet tests: hex literals, datagram headers written out by hand, and a log
// sink that collects the protocol code's lines.
#include "protocol/wire/Packet.h"

#include <QByteArray>
#include <QStringList>

inline constexpr MacAddress kHostMac{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
inline constexpr MacAddress kDeviceMac{0x00, 0x0C, 0x43, 0x11, 0x22, 0x33};

// "53 57 50" -> bytes; spaces are ignored.
QByteArray Hex(const char* text);
QByteArray Bytes(const Datagram& datagram);
Datagram ToDatagram(const QByteArray& bytes);

// The 18-byte header as the format fixes it, written without the code under test.
QByteArray HeaderHex(uint8_t command, const MacAddress& sender, int payloadLength);

// Collects WireLog lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList Lines() const;
    void Clear();
};
