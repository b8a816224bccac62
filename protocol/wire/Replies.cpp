/*
 * Reads deciphered reply payloads. Most readers walk TLV items with a TlvReader and pick items by
 * type; config replies go through StoreConfigItem, which tries the device mode, then the IP
 * fields, then the profile fields, and the first that claims an item stores it. Items that no
 * store claims, including known types with too-short values, are logged by type only. Site-survey
 * replies are not TLV but a run of fixed 49-byte records.
 */
#include "protocol/wire/Replies.h"

#include "protocol/wire/WireLog.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
void LogOther(const TlvItem& item) {
    WireLog("  TLV=0x%X", item.Type);
}

// Reads the TLVTYPE_OTHER_RESULT item; false for any other item.
bool ReadResult(const TlvItem& item, int& result) {
    // The value is read before the type test; a zero-length result item yields false, and
    // ParseLoginReply then ignores it.
    const auto value = ByteOf(item);
    if (item.Type != TLVTYPE_OTHER_RESULT || !value)
        return false;
    result = *value;
    WireLog("  Result=%d", result);
    return true;
}

// This is CopyText for a span sized at run time. An empty span gets nothing, and the tail is
// zero-filled. With 9 chars of room, a 10-char source keeps 8 chars and a NUL.
void CopyTextTo(std::span<char> dst, std::string_view src) {
    if (dst.empty())
        return;
    const std::size_t n = std::min(src.size(), dst.size() - 1);
    std::memcpy(dst.data(), src.data(), n);
    std::fill(dst.begin() + static_cast<std::ptrdiff_t>(n), dst.end(), '\0');
}

// Leading spaces are skipped, then digits are read until a non-digit or the width ends; no digits
// yields 0. For example, " 42" gives 42 and " 7x" gives 7.
int ReadDecimal(const uint8_t* p, std::size_t width) {
    std::size_t n = 0;
    while (n < width && p[n] == ' ')
        ++n;
    int value = 0;
    for (; n < width && p[n] >= '0' && p[n] <= '9'; ++n)
        value = value * 10 + (p[n] - '0');
    return value;
}

// False means not handled, whether the type is not an IP type or the value is too short; the
// caller then tries the profile items. Any nonzero IP_MODE byte selects DHCP.
bool StoreIPItem(const TlvItem& item, IPSetting& ip) {
    if (item.Type == IP_MODE) {
        const auto mode = ByteOf(item);
        if (!mode)
            return false;
        ip.DHCP = *mode ? 1 : 0;
        WireLog("  IP_MODE=%d", *mode);
        return true;
    }
    struct Address {
        uint8_t type;
        uint32_t IPSetting::*field;
        const char* format;
    };
    static const Address addresses[] = {{LAN_IP, &IPSetting::IP, "  LAN_IP=%X"},
                                        {LAN_NETMASK, &IPSetting::Mask, "  LAN_NETMASK=%X"},
                                        {LAN_GATEWAY, &IPSetting::Gateway, "  LAN_GATEWAY=%X"}};
    for (const Address& a : addresses) {
        if (a.type != item.Type)
            continue;
        const auto value = Be32Of(item);
        if (!value)
            return false;
        ip.*a.field = *value;
        WireLog(a.format, *value);
        return true;
    }
    return false;
}

// The whole list is cleared first, so a shorter list leaves no old channels behind; since at most
// 255 bytes are copied, the last byte stays zero. The log text is built only when logging is on.
void StoreChannelList(const TlvItem& item, _tag_AP_ROFIILE& profile) {
    std::memset(profile.ChannelList, 0, sizeof profile.ChannelList);
    std::memcpy(profile.ChannelList, item.Value, item.Length); // at most 255 of 256
    if (!WireLogEnabled())
        return;
    std::string channels;
    for (int n = 0; n < item.Length; ++n) {
        channels += ' ';
        channels += std::to_string(item.Value[n]);
    }
    WireLog("  WL_CH_LIST=(%d) %s", item.Length, channels.c_str());
}

// One-byte profile items: which field and how the item is logged.
template <typename T> struct ByteField {
    uint8_t type;
    T _tag_AP_ROFIILE::*field;
    const char* format;
};

// A short item returns false before the type is looked at, for any type. The single byte is
// widened into the int32_t fields.
bool StoreProfileByte(const TlvItem& item, _tag_AP_ROFIILE& p) {
    static const ByteField<uint8_t> channels[] = {
        {WL_EXT_CH, &_tag_AP_ROFIILE::ExtChannel, "  WL_EXT_CH=%d"},
        {WL_STD_CH, &_tag_AP_ROFIILE::StdChannel, "  WL_STD_CH=%d"}};
    static const ByteField<int32_t> codes[] = {
        {WL_SECURITY_MODE, &_tag_AP_ROFIILE::Security, "  WL_SECURITY_MODE=%d"},
        {WL_AUTH_MODE, &_tag_AP_ROFIILE::Auth, "  WL_AUTH_MODE=%d"},
        {WL_WEPKEY_LEN, &_tag_AP_ROFIILE::WEPKeyLen, "  WL_WEPKEY_LEN=%d"},
        {WL_WPA_MODE, &_tag_AP_ROFIILE::WPAMode, "  WL_WPA_MODE=%d"},
        {WL_WPA_CIPHER, &_tag_AP_ROFIILE::WPACipher, "  WL_WPA_CIPHER=%d"}};
    const auto value = ByteOf(item);
    if (!value)
        return false;
    // The lambda is generic, so one body serves both the uint8_t table and the int32_t table.
    auto store = [&](const auto& table) {
        for (const auto& f : table)
            if (f.type == item.Type) {
                p.*f.field = *value;
                WireLog(f.format, *value);
                return true;
            }
        return false;
    };
    if (store(channels) || store(codes))
        return true;
    if (item.Type == WL_WEPKEY_INDEX) {
        WireLog("  WL_WEPKEY_INDEX=%d", *value); // reported, never stored
        return true;
    }
    return false;
}

// CopyText cuts the SSID to 32 characters. The WPS PIN item must be exactly 4 bytes, read
// big-endian.
bool StoreProfileItem(const TlvItem& item, _tag_AP_ROFIILE& p) {
    switch (item.Type) {
    case WL_SSID:
        CopyText(p.SSID, TextOf(item));
        WireLog("  WL_SSID=%s", p.SSID);
        return true;
    case WL_CH_LIST:
        StoreChannelList(item, p);
        return true;
    case WL_WPS_PIN:
        if (item.Length != 4)
            return false;
        p.WPSPin = static_cast<int32_t>(ReadBe32(item.Value));
        WireLog("  WL_WPS_PIN=0x%08X", static_cast<uint32_t>(p.WPSPin));
        return true;
    default:
        return StoreProfileByte(item, p);
    }
}

// The target holds references, so each stored item lands directly in the caller's settings.
bool StoreConfigItem(const TlvItem& item, const ConfigTarget& target) {
    if (item.Type == DEVICE_MODE) {
        const auto mode = ByteOf(item);
        if (!mode)
            return false;
        target.DeviceMode = *mode;
        WireLog("  DEVICE_MODE=0x%02X", *mode);
        return true;
    }
    return StoreIPItem(item, target.IP) || StoreProfileItem(item, target.Profile);
}
} // namespace

// A later DEVICE_NAME overwrites an earlier one. The count includes items of every type.
int ParseDiscoverReply(const uint8_t* payload, std::size_t length, DeviceRecord& record) {
    TlvReader reader(payload, length);
    for (TlvItem item; reader.Next(item);) {
        if (item.Type != DEVICE_NAME)
            continue;
        CopyText(record.Name, TextOf(item));
        WireLog("  DevName=%s", record.Name);
    }
    return reader.ItemsRead();
}

// Result stays 0 and Port stays empty when the items are absent; for each, the last valid item
// wins.
LoginReply ParseLoginReply(const uint8_t* payload, std::size_t length) {
    LoginReply reply;
    TlvReader reader(payload, length);
    for (TlvItem item; reader.Next(item);) {
        if (ReadResult(item, reply.Result))
            continue;
        if (item.Type == TLVTYPE_OTHER_PORT && item.Length >= 2) {
            reply.Port = ReadBe16(item.Value);
            WireLog("  Port=%d", *reply.Port);
        }
    }
    return reply;
}

int ParseResultReply(const uint8_t* payload, std::size_t length) {
    int result = 0;
    TlvReader reader(payload, length);
    for (TlvItem item; reader.Next(item);)
        ReadResult(item, result);
    return result;
}

// Only the items present change the target; the other fields keep their values.
void ParseConfigReply(const uint8_t* payload, std::size_t length, const ConfigTarget& target) {
    TlvReader reader(payload, length);
    for (TlvItem item; reader.Next(item);)
        if (!StoreConfigItem(item, target))
            LogOther(item);
}

// A connect timeout counts whatever its length. A WPS status needs 4 bytes, or it is logged as an
// unknown item.
EventItems ParseEvent(const uint8_t* payload, std::size_t length) {
    EventItems events;
    TlvReader reader(payload, length);
    for (TlvItem item; reader.Next(item);) {
        if (item.Type == TLVTYPE_OTHER_CONNECTTIMEOUT) {
            events.ConnectTimeout = true;
            WireLog("  TLVTYPE_OTHER_CONNECTTIMEOUT");
        } else if (const auto status = Be32Of(item); item.Type == TLVTYPE_OTHER_WPS_STATUS && status) {
            events.WpsStatus.push_back(static_cast<int32_t>(*status));
            WireLog("  TLVTYPE_OTHER_WPS_STATUS %d", events.WpsStatus.back());
        } else {
            LogOther(item);
        }
    }
    return events;
}

// The 49 bytes must be readable. The layout is: byte 0 is the mark, 1–32 the SSID (NUL-terminated
// or not), 33–38 the BSSID, 39–41 and 42–44 the signal and channel as space-padded decimal text,
// and 45–48 single bytes.
SurveyRecord ReadSurveyRecord(const uint8_t* r) {
    SurveyRecord s;
    s.Marked = r[0] != 0;
    CopyText(s.SSID, std::string_view(reinterpret_cast<const char*>(r + 1),
                                      strnlen(reinterpret_cast<const char*>(r + 1), 32)));
    std::memcpy(s.BSSID, r + 33, sizeof s.BSSID);
    s.Signal = ReadDecimal(r + 39, 3);
    s.Channel = ReadDecimal(r + 42, 3);
    s.Encryption = r[45];
    s.Auth = r[46];
    s.Extra = r[47];
    s.WPS = r[48] != 0;
    return s;
}

// The offset advances only after a whole record fits, so it never passes length. A 100-byte
// payload gives 2 records, and its 2-byte tail is ignored.
std::vector<SurveyRecord> ParseSurveyReply(const uint8_t* payload, std::size_t length) {
    std::vector<SurveyRecord> records;
    for (std::size_t offset = 0; length - offset >= SURVEY_RECORD_SIZE; offset += SURVEY_RECORD_SIZE)
        records.push_back(ReadSurveyRecord(payload + offset));
    return records;
}

// pin keeps its content when no WL_WPS_PIN item arrives; a later item overwrites an earlier one.
void ParseStationConfigReply(const uint8_t* payload, std::size_t length, std::span<char> pin) {
    TlvReader reader(payload, length);
    for (TlvItem item; reader.Next(item);) {
        if (item.Type != WL_WPS_PIN) {
            LogOther(item);
            continue;
        }
        CopyTextTo(pin, TextOf(item));
        WireLog("  AP Client PIN Code = %s", pin.empty() ? "" : pin.data());
    }
}
