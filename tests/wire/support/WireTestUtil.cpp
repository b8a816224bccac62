/*
 * Test helpers that convert between QByteArray and Datagram and write an 18-byte header without
 * the protocol code. They also collect WireLog lines into one list that every LogCapture shares. A
 * LogCapture installs the collecting sink when constructed and removes it when destroyed.
 */
#include "WireTestUtil.h"

#include "protocol/wire/WireLog.h"

namespace {
QStringList g_lines;
void Collect(const char* text) {
    g_lines << QString::fromLatin1(text);
}
} // namespace

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray Bytes(const Datagram& datagram) {
    return QByteArray(reinterpret_cast<const char*>(datagram.data()),
                      static_cast<qsizetype>(datagram.size()));
}

Datagram ToDatagram(const QByteArray& bytes) {
    return Datagram(bytes.begin(), bytes.end());
}

// Layout: eight magic bytes, version 2, six sender bytes, the command, then the payload length
// big-endian; 258 gives bytes 01 02.
QByteArray HeaderHex(uint8_t command, const MacAddress& sender, int payloadLength) {
    QByteArray header("SWP12345");
    header.append(char(2));
    header.append(reinterpret_cast<const char*>(sender.data()), 6);
    header.append(char(command));
    header.append(char(payloadLength >> 8));
    header.append(char(payloadLength & 0xFF));
    return header;
}

LogCapture::LogCapture() {
    g_lines.clear();
    SetWireLogSink(Collect);
}

LogCapture::~LogCapture() {
    SetWireLogSink(nullptr);
}

QStringList LogCapture::Lines() const {
    return g_lines;
}

void LogCapture::Clear() {
    g_lines.clear();
}
