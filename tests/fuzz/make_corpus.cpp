// Writes the seed corpus: every request the host sends and every reply and event a device sends,
// each behind the flag byte of the fuzz input, once sealed as it travels and once in plain.
#include "FuzzInput.h"

#include "protocol/wire/Device.h"
#include "protocol/wire/Requests.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {
// Fixed addresses make every seed the same on each run: requests carry the host's address, replies
// and events the device's.
constexpr MacAddress kHost{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
constexpr MacAddress kDevice{0x00, 0x0C, 0x43, 0x11, 0x22, 0x33};

// Every field is filled so the encoders write no empty parts; only `security` varies, so the WEP
// and WPA-PSK requests differ.
_tag_AP_ROFIILE SampleProfile(int32_t security) {
    _tag_AP_ROFIILE p;
    CopyText(p.SSID, "HomeNet");
    const uint8_t channels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // ChannelList must hold at least the 11 values copied here.
    std::copy(std::begin(channels), std::end(channels), p.ChannelList);
    p.StdChannel = 6;
    p.ExtChannel = 1;
    p.WlMode = 9;
    p.Security = security;
    p.Auth = 1;
    CopyText(p.WEPKey, "abcde");
    CopyText(p.PassPhrase, "secret12");
    p.WPSPin = 12345670;
    return p;
}

std::vector<SurveyRecord> SampleSurvey() {
    // Each record differs: n = 1 gives SSID "AP-1", last BSSID byte 1, Signal 60, Channel 6,
    // Encryption 1 and WPS set; n = 2 gives Signal 80 and Channel 11.
    std::vector<SurveyRecord> aps(3);
    for (std::size_t n = 0; n < aps.size(); ++n) {
        CopyText(aps[n].SSID, "AP-" + std::to_string(n));
        aps[n].BSSID[5] = static_cast<uint8_t>(n);
        aps[n].Signal = 40 + 20 * static_cast<int>(n);
        aps[n].Channel = 1 + 5 * static_cast<int>(n);
        aps[n].Encryption = static_cast<uint8_t>(n);
        aps[n].WPS = n == 1;
    }
    return aps;
}

// The "req_" or "rep_" prefix of each name chooses the flags main writes before the datagram.
std::vector<std::pair<std::string, Datagram>> Seeds() {
    DeviceConfig config;
    config.IP = {0, 0xC0A80102, 0xFFFFFF00, 0xC0A801FE, 0, 0};
    config.Profile = SampleProfile(SECURITY_WPAPSK);
    // The static IP request reuses the configuration's addresses; the DHCP request below sends a
    // value-initialised IPSetting instead.
    IPSetting fixed = config.IP;
    const auto survey = SampleSurvey();
    return {
        {"req_discover", BuildDiscover(kHost)},
        {"req_login", BuildLogin(kHost, kDevice)},
        {"req_logout", BuildLogout(kHost)},
        {"req_get_config", BuildGetConfig(kHost)},
        {"req_get_mode", BuildGetMode(kHost)},
        {"req_set_mode", BuildSetMode(kHost, DEVICE_WBRIDGE)},
        {"req_ip_dhcp", BuildIPSetting(kHost, IPSetting{})},
        {"req_ip_static", BuildIPSetting(kHost, fixed)},
        {"req_wl_wep", BuildWlSetting(kHost, SampleProfile(SECURITY_WEP))},
        {"req_wl_psk", BuildWlSetting(kHost, SampleProfile(SECURITY_WPAPSK))},
        {"req_station_psk", BuildWlStationSetting(kHost, SampleProfile(SECURITY_WPAPSK))},
        {"req_wps_pbc", BuildWPSPBC(kHost)},
        {"req_wps_pin", BuildWPSPIN(kHost, 1234)},
        {"req_station_wps_pin", BuildStationWPSPIN(kHost, "Neighbour")},
        {"req_site_survey", BuildSiteSurvey(kHost)},
        {"req_station_get_config", BuildStationGetConfig(kHost)},
        {"rep_discover", BuildDiscoverReply(kDevice, "AP-300")},
        {"rep_login", BuildLoginReply(kDevice, 1, 6000)},
        {"rep_login_refused", BuildLoginReply(kDevice, 0, std::nullopt)},
        {"rep_logout", BuildResultReply(CMD_LOGOUT, kDevice, 1)},
        {"rep_set_config", BuildResultReply(CMD_SET_CONFIG, kDevice, 1)},
        {"rep_station_set_config", BuildResultReply(CMD_STATION_SET_CONFIG, kDevice, 1)},
        {"rep_get_config", BuildConfigReply(kDevice, config)},
        {"rep_get_mode", BuildModeReply(kDevice, DEVICE_AP)},
        {"rep_event_wps", BuildWPSStatusEvent(kDevice, 34)},
        {"rep_event_timeout", BuildConnectTimeoutEvent(kDevice)},
        {"rep_site_survey", BuildSurveyReply(kDevice, survey)},
        {"rep_station_get_config", BuildStationConfigReply(kDevice, "12345670")},
    };
}

// The file is one flag byte followed by the datagram. It fails on an open error, a short write or
// a failed close; the datagram is not written if the flag byte was not.
bool Write(const std::string& path, uint8_t flags, const Datagram& datagram) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(&flags, 1, 1, f) == 1 &&
                    std::fwrite(datagram.data(), 1, datagram.size(), f) == datagram.size();
    // fclose is evaluated before `ok`, so the file is closed even after a failed write.
    return std::fclose(f) == 0 && ok;
}
} // namespace

// Returns 2 when no single directory is given, 1 at the first failed write, otherwise the result
// of the last write.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    // `auto` copies each pair, so sealing changes only the copy.
    for (auto [name, datagram] : Seeds()) {
        // Replies come from the peer while logged in; requests are read by the device.
        const uint8_t flags = name.starts_with("rep_") ? FUZZ_LOGGED_IN : 0;
        // The plain copy is written first because SealDatagram changes `datagram` in place. For
        // example, "rep_login" goes to "plain_rep_login" with FUZZ_LOGGED_IN | FUZZ_PLAIN_PAYLOAD.
        if (!Write(std::string(argv[1]) + "/plain_" + name, flags | FUZZ_PLAIN_PAYLOAD, datagram))
            return 1;
        // The password comes from the same flags the sealed file carries, so a reader of the input
        // can pick the matching password.
        SealDatagram(datagram, FuzzPassword(flags));
        if (!Write(std::string(argv[1]) + "/" + name, flags, datagram))
            return 1;
    }
    // The same GetConfig reply under the built-in key.
    Datagram builtIn = BuildModeReply(kDevice, DEVICE_WBRIDGE);
    // This seed carries FUZZ_EMPTY_PASSWORD alone, without FUZZ_LOGGED_IN, and is sealed with the
    // password that flag selects.
    SealDatagram(builtIn, FuzzPassword(FUZZ_EMPTY_PASSWORD));
    return Write(std::string(argv[1]) + "/rep_get_mode_builtin_key", FUZZ_EMPTY_PASSWORD, builtIn) ? 0 : 1;
}
