/*
 * Builds outgoing datagrams and checks and opens incoming ones. A PacketWriter writes the fixed
 * header when constructed, appends items while they fit, and Finish stamps the payload length and
 * returns a trimmed copy; SealDatagram then enciphers it. On receipt, CheckDatagram runs the
 * structural checks and, given a filter, the address checks, and OpenDatagram deciphers the
 * payload in place. AcceptDatagram chains these with logging for the host. The header always stays
 * plain, so the receive checks and the Discover test can read it before anything is deciphered.
 */
#include "protocol/wire/Packet.h"

#include "protocol/wire/RC4.h"
#include "protocol/wire/WireLog.h"

#include <algorithm>
#include <cstring>

void WriteBe16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

void WriteBe32(uint8_t* p, uint32_t v) {
    WriteBe16(p, static_cast<uint16_t>(v >> 16));
    WriteBe16(p + 2, static_cast<uint16_t>(v));
}

MacAddress SenderMACOf(const uint8_t* datagram) {
    MacAddress mac;
    std::memcpy(mac.data(), datagram + OFFSET_SENDER_MAC, mac.size());
    return mac;
}

void SetSenderMAC(uint8_t* datagram, const MacAddress& mac) {
    std::memcpy(datagram + OFFSET_SENDER_MAC, mac.data(), mac.size());
}

// The capacity is clamped to between 18 and 18 + 0xFFFF bytes, so Room() never exceeds 65535 and
// the 16-bit offset_ cannot wrap. For example, 1024 gives 1006 bytes of payload, and 10 gives an
// 18-byte buffer with no room at all.
PacketWriter::PacketWriter(uint8_t command, const MacAddress& sender, std::size_t capacity)
    : buffer_(std::clamp(capacity, HEADER_SIZE, HEADER_SIZE + 0xFFFF), 0) {
    std::memcpy(buffer_.data() + OFFSET_MAGIC, PACKET_MAGIC, sizeof PACKET_MAGIC);
    buffer_[OFFSET_VERSION] = PACKET_VERSION;
    SetSenderMAC(buffer_.data(), sender);
    buffer_[OFFSET_COMMAND] = command;
}

// Raw bytes are refused whole when they do not fit. A zero length succeeds and skips memcpy, so a
// null pointer with zero length is never copied from.
bool PacketWriter::AddRaw(const uint8_t* data, std::size_t length) {
    if (length > Room())
        return false;
    if (length)
        std::memcpy(buffer_.data() + HEADER_SIZE + offset_, data, length);
    // The sum is at most the buffer size minus the header, at most 0xFFFF, so the narrowing keeps
    // the exact value.
    offset_ = static_cast<uint16_t>(offset_ + length);
    return true;
}

// Both the 2-byte head and the value are checked against Room before either is written, so the two
// AddRaw calls below cannot fail and a refused item leaves no partial bytes. Lengths over 255
// cannot be expressed in the one-byte length field.
bool PacketWriter::AddItem(uint8_t type, const uint8_t* value, std::size_t length) {
    if (length > 0xFF || 2 + length > Room())
        return false;
    const uint8_t head[2] = {type, static_cast<uint8_t>(length)};
    AddRaw(head, 2);
    return AddRaw(value, length);
}

bool PacketWriter::AddBe16(uint8_t type, uint16_t value) {
    uint8_t bytes[2];
    WriteBe16(bytes, value);
    return AddItem(type, bytes, sizeof bytes);
}

bool PacketWriter::AddBe32(uint8_t type, uint32_t value) {
    uint8_t bytes[4];
    WriteBe32(bytes, value);
    return AddItem(type, bytes, sizeof bytes);
}

bool PacketWriter::AddText(uint8_t type, std::string_view text) {
    return AddItem(type, reinterpret_cast<const uint8_t*>(text.data()),
                   std::min<std::size_t>(text.size(), 0xFF));
}

// Finish writes the payload length big-endian at offset 16 and copies the first 18 + offset_
// bytes. One AddByte, for example, gives a 21-byte datagram with length bytes 00 03. The buffer is
// left unchanged.
Datagram PacketWriter::Finish() {
    WriteBe16(buffer_.data() + OFFSET_PAYLOAD_LENGTH, offset_);
    return {buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(HEADER_SIZE + offset_)};
}

// Datagrams of 18 bytes or fewer have no payload to cipher. Each call starts the key stream
// afresh, so the same call enciphers and deciphers.
void CryptPayload(uint8_t* datagram, std::size_t length, std::string_view password) {
    if (length > HEADER_SIZE)
        RC4Crypt(password.data(), static_cast<int>(password.size()), datagram + HEADER_SIZE,
                 length - HEADER_SIZE);
}

// The size test keeps the command read inside the datagram.
void SealDatagram(Datagram& datagram, std::string_view password) {
    if (datagram.size() > OFFSET_COMMAND && datagram[OFFSET_COMMAND] != CMD_DISCOVER)
        CryptPayload(datagram.data(), datagram.size(), password);
}

namespace {
bool IsOwnMAC(const MacAddress& sender, const ReceiveFilter& filter) {
    return sender == filter.HostMAC ||
           std::find(filter.LocalMACs.begin(), filter.LocalMACs.end(), sender) != filter.LocalMACs.end();
}
} // namespace

// The checks run in a set order: length first, so every header read is in bounds, and total length
// last. A null filter skips the address checks, and an all-FF PeerMAC accepts any sender. A
// 20-byte datagram whose length field is 2 passes; with 3 it fails.
RecvCheck CheckDatagram(const uint8_t* data, std::size_t length, const ReceiveFilter* filter) {
    if (length < HEADER_SIZE)
        return RecvCheck::FailLength;
    if (std::memcmp(data + OFFSET_MAGIC, PACKET_MAGIC, sizeof PACKET_MAGIC) != 0)
        return RecvCheck::FailMagic;
    if (data[OFFSET_VERSION] != PACKET_VERSION)
        return RecvCheck::FailVersion;
    if (filter) {
        const MacAddress sender = SenderMACOf(data);
        if (IsOwnMAC(sender, *filter))
            return RecvCheck::FailOwnRequest;
        if (filter->PeerMAC != BROADCAST_MAC && sender != filter->PeerMAC)
            return RecvCheck::FailPeer;
    }
    // The 16-bit length is widened before the add, so 18 + 0xFFFF cannot wrap.
    if (HEADER_SIZE + ReadBe16(data + OFFSET_PAYLOAD_LENGTH) != length)
        return RecvCheck::FailTotalLength;
    return RecvCheck::Ok;
}

const char* RecvCheckText(RecvCheck check) {
    switch (check) {
    case RecvCheck::Ok:
        return "";
    case RecvCheck::FailLength:
        return "TFormUDP::ProcRecvData() FAIL length";
    case RecvCheck::FailMagic:
        return "TFormUDP::ProcRecvData() FAIL magic word";
    case RecvCheck::FailVersion:
        return "TFormUDP::ProcRecvData() FAIL version";
    case RecvCheck::FailOwnRequest:
        return "TFormUDP::ProcRecvData() FAIL received a request";
    case RecvCheck::FailPeer:
        return "TFormUDP::ProcRecvData() FAIL destination address doesn't match";
    case RecvCheck::FailTotalLength:
        return "TFormUDP::ProcRecvData() FAIL total length";
    }
    // This is reached only for values outside the enumerators.
    return "";
}

// The datagram must already have passed CheckDatagram: nothing here checks the length, and below
// 18 bytes the subtraction would wrap. The view points into data, which is deciphered in place, so
// opening the same buffer twice enciphers it again.
DatagramView OpenDatagram(uint8_t* data, std::size_t length, std::string_view password) {
    DatagramView view;
    view.Command = data[OFFSET_COMMAND];
    view.SenderMAC = SenderMACOf(data);
    view.Payload = data + HEADER_SIZE;
    view.PayloadLength = length - HEADER_SIZE;
    if (view.Command != CMD_DISCOVER)
        CryptPayload(data, length, password);
    return view;
}

// The payload is deciphered only after every check passes; a rejected buffer is left untouched.
std::optional<DatagramView> AcceptDatagram(uint8_t* data, std::size_t length, const ReceiveFilter& filter,
                                           std::string_view password) {
    const RecvCheck check = CheckDatagram(data, length, &filter);
    if (check != RecvCheck::Ok) {
        WireLog("%s", RecvCheckText(check));
        return std::nullopt;
    }
    return OpenDatagram(data, length, password);
}
