#pragma once
// The datagram format of the device management protocol: an 18-byte header, then a payload of
// type-length-value items (or, in a site-survey reply, fixed-size records). Numbers are big-endian.
#include "protocol/wire/WireLog.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

using MacAddress = std::array<uint8_t, 6>;
using Datagram = std::vector<uint8_t>;
inline constexpr MacAddress BROADCAST_MAC{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

inline constexpr char PACKET_MAGIC[8] = {'S', 'W', 'P', '1', '2', '3', '4', '5'};
inline constexpr uint8_t PACKET_VERSION = 2;
inline constexpr std::size_t HEADER_SIZE = 18;
inline constexpr std::size_t REQUEST_BUFFER_SIZE = 1024;
inline constexpr std::size_t DISCOVER_BUFFER_SIZE = 256;
inline constexpr std::size_t RECEIVE_BUFFER_SIZE = 65536;
// The largest UDP payload over IPv4; the largest reply a device can send.
inline constexpr std::size_t MAX_DATAGRAM_SIZE = 65507;
inline constexpr uint16_t DEVICE_PORT = 5432;
inline constexpr uint16_t HOST_PORT = 5433;

enum : uint8_t {
    OFFSET_MAGIC = 0,
    OFFSET_VERSION = 8,
    OFFSET_SENDER_MAC = 9,
    OFFSET_COMMAND = 15,
    OFFSET_PAYLOAD_LENGTH = 16,
};

enum : uint8_t {
    CMD_DISCOVER = 0,
    CMD_LOGIN = 1,
    CMD_LOGOUT = 2,
    CMD_GET_CONFIG = 3,
    CMD_SET_CONFIG = 4,
    CMD_EVENT = 6,
    CMD_SITE_SURVEY = 7,
    CMD_STATION_GET_CONFIG = 8,
    CMD_STATION_SET_CONFIG = 9,
};

enum : uint8_t {
    DEVICE_MODE = 0x00,
    DEVICE_NAME = 0x01,
    DEVICE_MAC = 0x02,
    IP_MODE = 0x30,
    LAN_IP = 0x31,
    LAN_NETMASK = 0x32,
    LAN_GATEWAY = 0x33,
    WL_SSID = 0x50,
    WL_CH_LIST = 0x51,
    WL_EXT_CH = 0x52,
    WL_STD_CH = 0x53,
    WL_MODE = 0x54,
    WL_STATION_ENABLE = 0x59,
    WL_SECURITY_MODE = 0x60,
    WL_AUTH_MODE = 0x61,
    WL_WEPKEY_LEN = 0x62,
    WL_WEPKEY = 0x63,
    WL_WEPKEY_INDEX = 0x67,
    WL_WPA_MODE = 0x68,
    WL_WPA_CIPHER = 0x69,
    WL_WPA_PSK = 0x6A,
    WL_WPS_PBC = 0x6B,
    WL_WPS_PIN = 0x6C,
    TLVTYPE_OTHER_AUTH = 0x90,
    TLVTYPE_OTHER_RESULT = 0x91,
    TLVTYPE_OTHER_PORT = 0x92,
    TLVTYPE_OTHER_GET_ALL = 0x93,
    TLVTYPE_OTHER_CONNECTTIMEOUT = 0x95,
    TLVTYPE_OTHER_WPS_STATUS = 0x96,
};

enum : uint8_t { SECURITY_NONE = 0, SECURITY_WEP = 1, SECURITY_WPAPSK = 2, SECURITY_WPA = 3 };

// The login greeting; a device can read it only when host and device share the password.
inline constexpr std::string_view CLIENT_GREETING =
    "Setup client greeting: this host runs the configuration wizard and asks the unit to answer.";
static_assert(CLIENT_GREETING.size() == 91);

// Writes one datagram into a zero-filled buffer of a fixed capacity. Items that would not fit are
// refused whole, so the result is always a well-formed datagram.
class PacketWriter {
public:
    PacketWriter(uint8_t command, const MacAddress& sender, std::size_t capacity = REQUEST_BUFFER_SIZE);

    bool AddItem(uint8_t type, const uint8_t* value, std::size_t length);
    bool AddByte(uint8_t type, uint8_t value) { return AddItem(type, &value, 1); }
    bool AddBe16(uint8_t type, uint16_t value);
    bool AddBe32(uint8_t type, uint32_t value);
    // Texts longer than an item can carry (255 bytes) are cut.
    bool AddText(uint8_t type, std::string_view text);
    // Raw payload bytes without an item header (site-survey records).
    bool AddRaw(const uint8_t* data, std::size_t length);

    std::size_t PayloadLength() const { return offset_; }
    std::size_t Room() const { return buffer_.size() - HEADER_SIZE - offset_; }
    // Writes the payload length and returns the datagram: exactly 18 + payload length bytes.
    Datagram Finish();

private:
    Datagram buffer_;
    uint16_t offset_ = 0;
};

// A received datagram that passed its checks; the payload points into the caller's buffer.
struct DatagramView {
    uint8_t Command = 0;
    MacAddress SenderMAC{};
    uint8_t* Payload = nullptr;
    std::size_t PayloadLength = 0;
};

// One item of a TLV run; Value points into the payload.
struct TlvItem {
    uint8_t Type = 0;
    uint8_t Length = 0;
    const uint8_t* Value = nullptr;
};

// Walks a TLV run. Next() yields whole items only; an item running past the end ends the walk with
// the log line "  not enough bytes in buffer" and sets Truncated().
class TlvReader {
public:
    TlvReader(const uint8_t* payload, std::size_t length) : data_(payload), length_(length) {}
    // Inline: it runs once per received item.
    bool Next(TlvItem& item) {
        if (truncated_ || offset_ >= length_ || length_ - offset_ < 2)
            return false;
        const uint8_t length = data_[offset_ + 1];
        if (2u + length > length_ - offset_) {
            WireLog("  not enough bytes in buffer");
            truncated_ = true;
            return false;
        }
        item.Type = data_[offset_];
        item.Length = length;
        item.Value = data_ + offset_ + 2;
        offset_ += 2u + length;
        ++items_;
        return true;
    }
    bool Truncated() const { return truncated_; }
    int ItemsRead() const { return items_; }

private:
    const uint8_t* data_;
    std::size_t length_;
    std::size_t offset_ = 0;
    int items_ = 0;
    bool truncated_ = false;
};

inline uint16_t ReadBe16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
inline uint32_t ReadBe32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Value readers: an item shorter than the value it must carry yields nothing.
inline std::optional<uint8_t> ByteOf(const TlvItem& item) {
    if (item.Length < 1)
        return std::nullopt;
    return item.Value[0];
}
inline std::optional<uint16_t> Be16Of(const TlvItem& item) {
    if (item.Length < 2)
        return std::nullopt;
    return ReadBe16(item.Value);
}
inline std::optional<uint32_t> Be32Of(const TlvItem& item) {
    if (item.Length < 4)
        return std::nullopt;
    return ReadBe32(item.Value);
}
inline std::string_view TextOf(const TlvItem& item) {
    return {reinterpret_cast<const char*>(item.Value), item.Length};
}

void WriteBe16(uint8_t* p, uint16_t v);
void WriteBe32(uint8_t* p, uint32_t v);

// Header fields of a datagram of at least HEADER_SIZE bytes.
MacAddress SenderMACOf(const uint8_t* datagram);
void SetSenderMAC(uint8_t* datagram, const MacAddress& mac);
inline void SetSenderMAC(Datagram& datagram, const MacAddress& mac) {
    SetSenderMAC(datagram.data(), mac);
}

// Enciphers (or deciphers) the payload of a whole datagram in place with the password; an empty
// password selects the built-in key.
void CryptPayload(uint8_t* datagram, std::size_t length, std::string_view password);
// Enciphers a datagram about to be sent: every payload but a Discover reply's.
void SealDatagram(Datagram& datagram, std::string_view password);

// Receive checks, in the order they are run.
enum class RecvCheck {
    Ok,
    FailLength,
    FailMagic,
    FailVersion,
    FailOwnRequest,
    FailPeer,
    FailTotalLength,
};

// What the host knows when it checks a datagram. A device passes none of it and gets only the
// structural checks.
struct ReceiveFilter {
    std::span<const MacAddress> LocalMACs; // adapters with an open socket
    MacAddress HostMAC{};                  // the host's identity MAC
    MacAddress PeerMAC = BROADCAST_MAC;    // the device logged in to; all FF while none
};

RecvCheck CheckDatagram(const uint8_t* data, std::size_t length, const ReceiveFilter* filter);
// The host's log line for a failed check ("" for Ok).
const char* RecvCheckText(RecvCheck check);

// A view of a checked datagram; the payload of every command but Discover is deciphered in place.
DatagramView OpenDatagram(uint8_t* data, std::size_t length, std::string_view password);

// The host's receive path: checks (a failure is logged and yields nothing), then the payload of
// every command but Discover is deciphered in place.
std::optional<DatagramView> AcceptDatagram(uint8_t* data, std::size_t length, const ReceiveFilter& filter,
                                           std::string_view password);
