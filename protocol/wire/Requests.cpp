/*
 * Builds every request datagram the host sends. Each builder opens a PacketWriter with a command
 * code and the host MAC, adds typed items, and returns what Finish gives. Empty and OneByte cover
 * requests with no items or with one byte item. AddSecurityItems adds the security items shared by
 * the access-point and station wireless settings. The builders keep no state of their own, so they
 * can be called in any order.
 */
#include "protocol/wire/Requests.h"

#include <cstdio>

namespace {
Datagram Empty(uint8_t command, const MacAddress& host) {
    return PacketWriter(command, host).Finish();
}

Datagram OneByte(uint8_t command, const MacAddress& host, uint8_t type, uint8_t value) {
    PacketWriter w(command, host);
    w.AddByte(type, value);
    return w.Finish();
}

// The security mode is always sent; the items that follow depend on it. WEP adds auth mode, key
// and a fixed key index 0, and WPA-PSK adds mode, cipher and passphrase. Any other mode sends the
// mode byte alone.
void AddSecurityItems(PacketWriter& w, const _tag_AP_ROFIILE& p) {
    w.AddByte(WL_SECURITY_MODE, static_cast<uint8_t>(p.Security));
    if (p.Security == SECURITY_WEP) {
        w.AddByte(WL_AUTH_MODE, static_cast<uint8_t>(p.Auth));
        w.AddText(WL_WEPKEY, TextOf(p.WEPKey));
        w.AddByte(WL_WEPKEY_INDEX, 0);
    } else if (p.Security == SECURITY_WPAPSK) {
        w.AddByte(WL_WPA_MODE, static_cast<uint8_t>(p.WPAMode));
        w.AddByte(WL_WPA_CIPHER, static_cast<uint8_t>(p.WPACipher));
        w.AddText(WL_WPA_PSK, TextOf(p.PassPhrase));
    }
}
} // namespace

// Discover alone passes a buffer size to the writer; every other request uses the writer's
// default.
Datagram BuildDiscover(const MacAddress& host) {
    return PacketWriter(CMD_DISCOVER, host, DISCOVER_BUFFER_SIZE).Finish();
}

Datagram BuildLogin(const MacAddress& host, const MacAddress& device) {
    PacketWriter w(CMD_LOGIN, host);
    // The device's MAC goes in as raw bytes, device.size() long, not as text.
    w.AddItem(DEVICE_MAC, device.data(), device.size());
    w.AddText(TLVTYPE_OTHER_AUTH, CLIENT_GREETING);
    return w.Finish();
}

Datagram BuildLogout(const MacAddress& host) {
    return Empty(CMD_LOGOUT, host);
}
Datagram BuildGetConfig(const MacAddress& host) {
    // The value byte is 0 here; the item type alone says what is asked for.
    return OneByte(CMD_GET_CONFIG, host, TLVTYPE_OTHER_GET_ALL, 0);
}
// Same command as BuildGetConfig, but it asks only for the device mode item.
Datagram BuildGetMode(const MacAddress& host) {
    return OneByte(CMD_GET_CONFIG, host, DEVICE_MODE, 0);
}

Datagram BuildSetMode(const MacAddress& host, int mode) {
    return OneByte(CMD_SET_CONFIG, host, DEVICE_MODE, static_cast<uint8_t>(mode));
}

Datagram BuildIPSetting(const MacAddress& host, const IPSetting& ip) {
    PacketWriter w(CMD_SET_CONFIG, host);
    // With DHCP on, only the mode byte is sent and the address fields of ip are ignored.
    w.AddByte(IP_MODE, ip.DHCP ? 1 : 0);
    if (!ip.DHCP) {
        w.AddBe32(LAN_IP, ip.IP);
        w.AddBe32(LAN_NETMASK, ip.Mask);
        w.AddBe32(LAN_GATEWAY, ip.Gateway);
    }
    return w.Finish();
}

Datagram BuildWlSetting(const MacAddress& host, const _tag_AP_ROFIILE& profile) {
    PacketWriter w(CMD_SET_CONFIG, host);
    w.AddText(WL_SSID, TextOf(profile.SSID));
    w.AddByte(WL_STD_CH, profile.StdChannel);
    // A standard channel of 0 sends no extension-channel item at all.
    if (profile.StdChannel != 0)
        w.AddByte(WL_EXT_CH, profile.ExtChannel);
    w.AddByte(WL_MODE, static_cast<uint8_t>(profile.WlMode));
    AddSecurityItems(w, profile);
    return w.Finish();
}

Datagram BuildWlStationSetting(const MacAddress& host, const _tag_AP_ROFIILE& profile) {
    PacketWriter w(CMD_STATION_SET_CONFIG, host);
    w.AddText(WL_SSID, TextOf(profile.SSID));
    w.AddByte(WL_STATION_ENABLE, 1);
    w.AddByte(WL_MODE, static_cast<uint8_t>(profile.WlMode));
    AddSecurityItems(w, profile);
    return w.Finish();
}

Datagram BuildWPSPBC(const MacAddress& host) {
    PacketWriter w(CMD_SET_CONFIG, host);
    // Push-button WPS carries an item with no value: null data and length 0.
    w.AddItem(WL_WPS_PBC, nullptr, 0);
    return w.Finish();
}

Datagram BuildWPSPIN(const MacAddress& host, int32_t peerPin) {
    char digits[16];
    // The 16-byte buffer holds any int, since "%08d" is 8 digits for 0..99999999 and at most 11
    // characters for a negative int. For example, 1234 becomes "00001234", and n is the count
    // written, not counting the terminator.
    const int n = std::snprintf(digits, sizeof digits, "%08d", static_cast<int>(peerPin));
    PacketWriter w(CMD_SET_CONFIG, host);
    w.AddText(WL_WPS_PIN, std::string_view(digits, static_cast<std::size_t>(n)));
    return w.Finish();
}

Datagram BuildStationWPSPIN(const MacAddress& host, std::string_view ssid) {
    PacketWriter w(CMD_SET_CONFIG, host);
    w.AddText(WL_WPS_PIN, ssid);
    return w.Finish();
}

Datagram BuildSiteSurvey(const MacAddress& host) {
    return Empty(CMD_SITE_SURVEY, host);
}
Datagram BuildStationGetConfig(const MacAddress& host) {
    return Empty(CMD_STATION_GET_CONFIG, host);
}
