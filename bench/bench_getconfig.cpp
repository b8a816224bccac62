// Cost of one received GetConfig reply on the host: receive checks, deciphering and reading every item
// into the current settings. Run under callgrind (bench/run) to count instructions; the loop count is
// the argument, so two runs give the cost per reply without the start-up.
//   bench_getconfig [N] [--log]   --log: with a log sink, as when the diagnostic log is on
#include "protocol/wire/Device.h"
#include "protocol/wire/Replies.h"
#include "protocol/wire/WireLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {
constexpr MacAddress kHost{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
constexpr MacAddress kDevice{0x00, 0x0C, 0x43, 0x11, 0x22, 0x33};
constexpr std::string_view kPassword = "admin1234";

// A full configuration as a device reports it: 13 channels, WPA-PSK, a 12-character SSID.
Datagram SealedReply() {
    DeviceConfig config;
    config.DeviceMode = DEVICE_AP;
    config.IP = {0, 0xC0A80102, 0xFFFFFF00, 0xC0A801FE, 0, 0};
    CopyText(config.Profile.SSID, "Office-5GHz1");
    for (uint8_t n = 0; n < 13; ++n)
        config.Profile.ChannelList[n] = static_cast<uint8_t>(n + 1);
    config.Profile.StdChannel = 6;
    config.Profile.Security = SECURITY_WPAPSK;
    config.Profile.WPAMode = 2;
    config.Profile.WPACipher = 2;
    config.Profile.WPSPin = 12345670;
    Datagram reply = BuildConfigReply(kDevice, config);
    SealDatagram(reply, kPassword);
    return reply;
}

std::size_t g_logged = 0;
void FormatSink(const char* text) {
    g_logged += std::strlen(text);
}
} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 1;
    if (argc > 2 && std::string_view(argv[2]) == "--log")
        SetWireLogSink(FormatSink);

    const Datagram sealed = SealedReply();
    const MacAddress adapters[] = {kHost};
    const ReceiveFilter filter{adapters, kHost, kDevice};
    std::vector<uint8_t> receive(RECEIVE_BUFFER_SIZE);
    int32_t mode = 0;
    IPSetting ip;
    _tag_AP_ROFIILE profile;
    long accepted = 0;
    for (long n = 0; n < count; ++n) {
        std::memcpy(receive.data(), sealed.data(), sealed.size()); // what the socket read hands over
        const auto view = AcceptDatagram(receive.data(), sealed.size(), filter, kPassword);
        if (!view)
            continue;
        DumpRx("192.168.1.2", 5432, receive.data(), sealed.size());
        ParseConfigReply(view->Payload, view->PayloadLength, {mode, ip, profile});
        ++accepted;
    }
    const bool right = accepted == count && std::strcmp(profile.SSID, "Office-5GHz1") == 0 &&
                       profile.ChannelList[12] == 13 && ip.Gateway == 0xC0A801FE &&
                       profile.WPSPin == 12345670;
    std::printf("%ld replies of %zu bytes read, %s, %zu log bytes\n", accepted, sealed.size(),
                right ? "settings right" : "SETTINGS WRONG", g_logged);
    return right ? 0 : 1;
}
