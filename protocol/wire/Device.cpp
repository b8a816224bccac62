/*
 * Serves code that answers as a device in this protocol. ReadRequest checks and decrypts an
 * incoming request, and KindOf classifies it, looking into the TLV items to tell set-config and
 * get-config requests apart. LoginAccepted, ApplySettingItems and PinTextOf interpret the
 * request's items against the device's own state. The Build functions produce the replies and
 * events, each through a PacketWriter stamped with the device MAC and finished into a Datagram.
 */
#include "protocol/wire/Device.h"

#include "protocol/wire/Replies.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

const char* RequestKindName(RequestKind kind) {
    // Indexed by the enum's value, so the names must follow RequestKind's declared order.
    static const char* const names[] = {
        "Discover",  "Login",  "Logout", "GetConfig",  "GetMode",          "SetMode",          "IPSetting",
        "WlSetting", "WPSPBC", "WPSPIN", "SiteSurvey", "StationGetConfig", "StationSetConfig", "Unknown"};
    return names[static_cast<int>(kind)];
}

std::optional<DatagramView> ReadRequest(uint8_t* data, std::size_t length, std::string_view password,
                                        RecvCheck* why) {
    // Checked without a receive filter, so no sender MAC is rejected. The outcome is reported
    // through why whenever it is given, success included.
    const RecvCheck check = CheckDatagram(data, length, nullptr);
    if (why)
        *why = check;
    if (check != RecvCheck::Ok)
        return std::nullopt;
    return OpenDatagram(data, length, password);
}

namespace {
RequestKind SetConfigKind(const DatagramView& request) {
    // The first item of a listed type decides, e.g. an unlisted item followed by IP_MODE gives
    // IPSetting. A payload with none of the listed types gives Unknown.
    TlvReader reader(request.Payload, request.PayloadLength);
    for (TlvItem item; reader.Next(item);) {
        switch (item.Type) {
        case DEVICE_MODE:
            return RequestKind::SetMode;
        case IP_MODE:
            return RequestKind::IPSetting;
        case WL_WPS_PBC:
            return RequestKind::WPSPBC;
        case WL_WPS_PIN:
            return RequestKind::WPSPIN;
        case WL_SSID:
            return RequestKind::WlSetting;
        default:
            break;
        }
    }
    return RequestKind::Unknown;
}

RequestKind GetConfigKind(const DatagramView& request) {
    TlvReader reader(request.Payload, request.PayloadLength);
    TlvItem item;
    // Only the first item counts. A request that opens with DEVICE_MODE is a mode query; anything
    // else, an empty payload included, is a full configuration query.
    return reader.Next(item) && item.Type == DEVICE_MODE ? RequestKind::GetMode : RequestKind::GetConfig;
}

template <std::size_t N> void StoreText(char (&field)[N], const TlvItem& item) {
    CopyText(field, TextOf(item));
}

// Returns true for every IP item even when nothing is stored, e.g. an empty IP_MODE or an address
// for which Be32Of yields nothing. Such an item is therefore never passed on to the profile. Any
// nonzero first byte of IP_MODE means DHCP.
bool ApplyIPItem(const TlvItem& item, IPSetting& ip) {
    switch (item.Type) {
    case IP_MODE:
        if (item.Length)
            ip.DHCP = item.Value[0] ? 1 : 0;
        return true;
    case LAN_IP:
    case LAN_NETMASK:
    case LAN_GATEWAY: {
        const auto value = Be32Of(item);
        uint32_t& field = item.Type == LAN_IP ? ip.IP : item.Type == LAN_NETMASK ? ip.Mask : ip.Gateway;
        if (value)
            field = *value;
        return true;
    }
    default:
        return false;
    }
}

void ApplyProfileItem(const TlvItem& item, _tag_AP_ROFIILE& p) {
    static const std::pair<uint8_t, int32_t _tag_AP_ROFIILE::*> codes[] = {
        {WL_MODE, &_tag_AP_ROFIILE::WlMode},
        {WL_SECURITY_MODE, &_tag_AP_ROFIILE::Security},
        {WL_AUTH_MODE, &_tag_AP_ROFIILE::Auth},
        {WL_WEPKEY_LEN, &_tag_AP_ROFIILE::WEPKeyLen},
        {WL_WEPKEY_INDEX, &_tag_AP_ROFIILE::WEPKeyIndex},
        {WL_WPA_MODE, &_tag_AP_ROFIILE::WPAMode},
        {WL_WPA_CIPHER, &_tag_AP_ROFIILE::WPACipher}};
    switch (item.Type) {
    case WL_SSID:
        return StoreText(p.SSID, item);
    case WL_WEPKEY:
        return StoreText(p.WEPKey, item);
    case WL_WPA_PSK:
        return StoreText(p.PassPhrase, item);
    case WL_CH_LIST:
        // The buffer is cleared first, so a shorter list leaves none of the old channels behind.
        std::memset(p.ChannelList, 0, sizeof p.ChannelList);
        std::memcpy(p.ChannelList, item.Value, item.Length);
        return;
    }
    // Every remaining type takes a single byte and is ignored when ByteOf yields nothing. The two
    // channels have their own fields, and the table maps the rest to int32 members.
    const auto value = ByteOf(item);
    if (!value)
        return;
    if (item.Type == WL_STD_CH)
        p.StdChannel = *value;
    else if (item.Type == WL_EXT_CH)
        p.ExtChannel = *value;
    for (const auto& [type, field] : codes)
        if (type == item.Type)
            p.*field = *value;
}
} // namespace

RequestKind KindOf(const DatagramView& request) {
    switch (request.Command) {
    case CMD_DISCOVER:
        return RequestKind::Discover;
    case CMD_LOGIN:
        return RequestKind::Login;
    case CMD_LOGOUT:
        return RequestKind::Logout;
    case CMD_GET_CONFIG:
        return GetConfigKind(request);
    case CMD_SET_CONFIG:
        return SetConfigKind(request);
    case CMD_SITE_SURVEY:
        return RequestKind::SiteSurvey;
    case CMD_STATION_GET_CONFIG:
        return RequestKind::StationGetConfig;
    case CMD_STATION_SET_CONFIG:
        return RequestKind::StationSetConfig;
    default:
        return RequestKind::Unknown;
    }
}

bool LoginAccepted(const DatagramView& request, const MacAddress& own) {
    // Both items must be present: a DEVICE_MAC of exactly the own MAC's length and bytes, and the
    // client greeting. If an item repeats, its last occurrence decides.
    bool macOk = false;
    bool greetingOk = false;
    TlvReader reader(request.Payload, request.PayloadLength);
    for (TlvItem item; reader.Next(item);) {
        if (item.Type == DEVICE_MAC)
            macOk = item.Length == own.size() && std::equal(own.begin(), own.end(), item.Value);
        else if (item.Type == TLVTYPE_OTHER_AUTH)
            greetingOk = TextOf(item) == CLIENT_GREETING;
    }
    return macOk && greetingOk;
}

bool ApplySettingItems(const DatagramView& request, int32_t& mode, IPSetting& ip, _tag_AP_ROFIILE& profile) {
    TlvReader reader(request.Payload, request.PayloadLength);
    for (TlvItem item; reader.Next(item);) {
        // Fields with no item keep the values the caller passed in. Any item that is neither the
        // mode nor an IP item is offered to the profile.
        if (item.Type == DEVICE_MODE) {
            if (item.Length)
                mode = item.Value[0];
        } else if (!ApplyIPItem(item, ip)) {
            ApplyProfileItem(item, profile);
        }
    }
    // False when the reader stopped at a truncated item. Items before it have already been
    // applied.
    return !reader.Truncated();
}

std::string_view PinTextOf(const DatagramView& request) {
    TlvReader reader(request.Payload, request.PayloadLength);
    for (TlvItem item; reader.Next(item);)
        if (item.Type == WL_WPS_PIN)
            return TextOf(item);
    // An empty view when the request has no WPS PIN item.
    return {};
}

Datagram BuildDiscoverReply(const MacAddress& device, std::string_view name) {
    PacketWriter w(CMD_DISCOVER, device);
    w.AddText(DEVICE_NAME, name);
    return w.Finish();
}

Datagram BuildResultReply(uint8_t command, const MacAddress& device, uint8_t result) {
    PacketWriter w(command, device);
    w.AddByte(TLVTYPE_OTHER_RESULT, result);
    return w.Finish();
}

Datagram BuildLoginReply(const MacAddress& device, uint8_t result, std::optional<uint16_t> port) {
    PacketWriter w(CMD_LOGIN, device);
    w.AddByte(TLVTYPE_OTHER_RESULT, result);
    if (port)
        w.AddBe16(TLVTYPE_OTHER_PORT, *port);
    return w.Finish();
}

Datagram BuildConfigReply(const MacAddress& device, const DeviceConfig& config) {
    const _tag_AP_ROFIILE& p = config.Profile;
    PacketWriter w(CMD_GET_CONFIG, device);
    w.AddByte(DEVICE_MODE, static_cast<uint8_t>(config.DeviceMode));
    w.AddByte(IP_MODE, config.IP.DHCP ? 1 : 0);
    w.AddBe32(LAN_IP, config.IP.IP);
    w.AddBe32(LAN_NETMASK, config.IP.Mask);
    w.AddBe32(LAN_GATEWAY, config.IP.Gateway);
    w.AddText(WL_SSID, TextOf(p.SSID));
    // The channel list is sent up to its first zero byte, at most 255 bytes.
    w.AddItem(WL_CH_LIST, p.ChannelList, strnlen(reinterpret_cast<const char*>(p.ChannelList), 255));
    w.AddByte(WL_STD_CH, p.StdChannel);
    w.AddByte(WL_EXT_CH, p.ExtChannel);
    w.AddByte(WL_MODE, static_cast<uint8_t>(p.WlMode));
    w.AddByte(WL_SECURITY_MODE, static_cast<uint8_t>(p.Security));
    w.AddByte(WL_AUTH_MODE, static_cast<uint8_t>(p.Auth));
    w.AddByte(WL_WEPKEY_LEN, static_cast<uint8_t>(p.WEPKeyLen));
    w.AddByte(WL_WEPKEY_INDEX, static_cast<uint8_t>(p.WEPKeyIndex));
    w.AddByte(WL_WPA_MODE, static_cast<uint8_t>(p.WPAMode));
    w.AddByte(WL_WPA_CIPHER, static_cast<uint8_t>(p.WPACipher));
    w.AddBe32(WL_WPS_PIN, static_cast<uint32_t>(p.WPSPin));
    return w.Finish();
}

Datagram BuildModeReply(const MacAddress& device, int32_t mode) {
    PacketWriter w(CMD_GET_CONFIG, device);
    w.AddByte(DEVICE_MODE, static_cast<uint8_t>(mode));
    return w.Finish();
}

Datagram BuildWPSStatusEvent(const MacAddress& device, int32_t status) {
    PacketWriter w(CMD_EVENT, device);
    w.AddBe32(TLVTYPE_OTHER_WPS_STATUS, static_cast<uint32_t>(status));
    return w.Finish();
}

Datagram BuildConnectTimeoutEvent(const MacAddress& device) {
    PacketWriter w(CMD_EVENT, device);
    w.AddByte(TLVTYPE_OTHER_CONNECTTIMEOUT, 0);
    return w.Finish();
}

void WriteSurveyRecord(const SurveyRecord& s, uint8_t* out) {
    // Fixed layout, zero-filled first. A flag sits at 0 and the SSID at 1, cut to 32 bytes and
    // unterminated when full. The BSSID starts at 33, and signal and channel follow as three ASCII
    // digits at 39 and 42. Four single-byte fields fill 45 to 48.
    std::memset(out, 0, SURVEY_RECORD_SIZE);
    out[0] = s.Marked ? 1 : 0;
    const std::string_view ssid = TextOf(s.SSID);
    std::memcpy(out + 1, ssid.data(), std::min<std::size_t>(ssid.size(), 32));
    std::memcpy(out + 33, s.BSSID, sizeof s.BSSID);
    char digits[8];
    // Values are clamped before formatting, e.g. 7 becomes "007", -5 becomes "000" and 1200
    // becomes "999".
    std::snprintf(digits, sizeof digits, "%03d", std::clamp<int>(s.Signal, 0, 999));
    std::memcpy(out + 39, digits, 3);
    std::snprintf(digits, sizeof digits, "%03d", std::clamp<int>(s.Channel, 0, 999));
    std::memcpy(out + 42, digits, 3);
    out[45] = s.Encryption;
    out[46] = s.Auth;
    out[47] = s.Extra;
    out[48] = s.WPS ? 1 : 0;
}

Datagram BuildSurveyReply(const MacAddress& device, std::span<const SurveyRecord> records) {
    // Records are added until AddRaw refuses one. A long survey is thus cut to the whole records
    // that fit within MAX_DATAGRAM_SIZE rather than failing.
    PacketWriter w(CMD_SITE_SURVEY, device, MAX_DATAGRAM_SIZE);
    uint8_t raw[SURVEY_RECORD_SIZE];
    for (const SurveyRecord& record : records) {
        WriteSurveyRecord(record, raw);
        if (!w.AddRaw(raw, sizeof raw))
            break;
    }
    return w.Finish();
}

Datagram BuildStationConfigReply(const MacAddress& device, std::string_view pinText) {
    PacketWriter w(CMD_STATION_GET_CONFIG, device);
    w.AddText(WL_WPS_PIN, pinText);
    return w.Finish();
}
