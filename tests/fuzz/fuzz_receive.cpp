// Fuzzes the whole receive path on both sides: the host's checks, deciphering and every reply reader
// into records and settings, and the device's request reader. Round trips that must hold are checked.
#include "FuzzInput.h"

#include "protocol/wire/Device.h"
#include "protocol/wire/Replies.h"
#include "protocol/wire/WireLog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr MacAddress kHost{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
constexpr MacAddress kAdapter{0x00, 0x50, 0x56, 0x00, 0x00, 0x01};
constexpr MacAddress kPeer{0x00, 0x0C, 0x43, 0x11, 0x22, 0x33};

// Reads every log line to the end, so a line built from an unterminated field shows up under ASan.
volatile std::size_t g_logBytes = 0;
void TouchLine(const char* text) {
    g_logBytes = g_logBytes + std::strlen(text);
}

void Require(bool condition) {
    if (!condition)
        std::abort();
}

template <std::size_t N> void RequireTerminated(const char (&field)[N]) {
    Require(strnlen(field, N) < N);
}

struct HostState {
    int32_t DeviceMode = 0;
    IPSetting CurIP;
    _tag_AP_ROFIILE CurProfile;
    char ClientPIN[12] = {};
};

// The reader of one command, as the engine's handlers call them.
void ParseReply(const DatagramView& view, HostState& host) {
    const uint8_t* p = view.Payload;
    const std::size_t n = view.PayloadLength;
    switch (view.Command) {
    case CMD_DISCOVER: {
        DeviceRecord record;
        ParseDiscoverReply(p, n, record);
        RequireTerminated(record.Name);
        break;
    }
    case CMD_LOGIN:
        ParseLoginReply(p, n);
        break;
    case CMD_LOGOUT:
    case CMD_SET_CONFIG:
    case CMD_STATION_SET_CONFIG:
        ParseResultReply(p, n);
        break;
    case CMD_GET_CONFIG:
        ParseConfigReply(p, n, {host.DeviceMode, host.CurIP, host.CurProfile});
        RequireTerminated(host.CurProfile.SSID);
        Require(host.CurProfile.ChannelList[255] == 0);
        break;
    case CMD_EVENT:
        ParseEvent(p, n);
        break;
    case CMD_SITE_SURVEY: {
        const auto records = ParseSurveyReply(p, n);
        Require(records.size() == n / SURVEY_RECORD_SIZE);
        for (const SurveyRecord& r : records)
            Require(strnlen(r.SSID, sizeof r.SSID) <= 32 && r.Signal <= 999 && r.Channel <= 999);
        break;
    }
    case CMD_STATION_GET_CONFIG:
        ParseStationConfigReply(p, n, host.ClientPIN);
        RequireTerminated(host.ClientPIN);
        break;
    default:
        break;
    }
}

void HostSide(std::vector<uint8_t> buffer, uint8_t flags) {
    const std::size_t size = buffer.size();
    const MacAddress adapters[] = {kAdapter};
    const ReceiveFilter filter{adapters, kHost, flags & FUZZ_LOGGED_IN ? kPeer : BROADCAST_MAC};
    const auto view = AcceptDatagram(buffer.data(), buffer.size(), filter, FuzzPassword(flags));
    if (!view)
        return;
    Require(view->PayloadLength + HEADER_SIZE == size);
    DumpRx("10.0.0.2", 5432, buffer.data(), buffer.size());
    HostState host;
    ParseReply(*view, host);
    // Every reader over every payload: a device may send anything under any command.
    for (uint8_t command : {CMD_DISCOVER, CMD_LOGIN, CMD_LOGOUT, CMD_GET_CONFIG, CMD_EVENT, CMD_SITE_SURVEY,
                            CMD_STATION_GET_CONFIG}) {
        DatagramView other = *view;
        other.Command = command;
        ParseReply(other, host);
    }
}

// What a device stores must come back unchanged through its own configuration reply.
void RequireConfigRoundTrip(const DeviceConfig& device) {
    const Datagram reply = BuildConfigReply(kPeer, device);
    HostState host;
    ParseConfigReply(reply.data() + HEADER_SIZE, reply.size() - HEADER_SIZE,
                     {host.DeviceMode, host.CurIP, host.CurProfile});
    Require(host.DeviceMode == static_cast<uint8_t>(device.DeviceMode));
    Require(host.CurIP.DHCP == (device.IP.DHCP ? 1 : 0) && host.CurIP.IP == device.IP.IP &&
            host.CurIP.Mask == device.IP.Mask && host.CurIP.Gateway == device.IP.Gateway);
    Require(std::strcmp(host.CurProfile.SSID, device.Profile.SSID) == 0);
    // The list is zero-terminated on both sides: what follows a zero channel is not reported.
    Require(std::strcmp(reinterpret_cast<const char*>(host.CurProfile.ChannelList),
                        reinterpret_cast<const char*>(device.Profile.ChannelList)) == 0);
    Require(host.CurProfile.StdChannel == device.Profile.StdChannel);
    Require(host.CurProfile.Security == static_cast<uint8_t>(device.Profile.Security));
}

void DeviceSide(std::vector<uint8_t> buffer, uint8_t flags) {
    const auto request = ReadRequest(buffer.data(), buffer.size(), FuzzPassword(flags));
    if (!request)
        return;
    Require(RequestKindName(KindOf(*request)) != nullptr);
    LoginAccepted(*request, kPeer);
    const std::string_view pin = PinTextOf(*request);
    Require(pin.size() <= 255);
    DeviceConfig device;
    ApplySettingItems(*request, device.DeviceMode, device.IP, device.Profile);
    RequireTerminated(device.Profile.SSID);
    RequireTerminated(device.Profile.WEPKey);
    RequireTerminated(device.Profile.PassPhrase);
    RequireConfigRoundTrip(device);
}
} // namespace

// libFuzzer tries inputs of at most 4096 bytes unless told otherwise; a datagram may fill the whole receive
// buffer (plus the flags byte), so that is the default here. A -max_len of the caller's wins.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    SetWireLogSink(TouchLine);
    static std::vector<char*> args(*argv, *argv + *argc);
    const bool given = std::any_of(args.begin() + 1, args.end(),
                                   [](const char* arg) { return std::strncmp(arg, "-max_len=", 9) == 0; });
    if (!given) {
        static std::string maxLen = "-max_len=" + std::to_string(RECEIVE_BUFFER_SIZE + 1);
        args.insert(args.begin() + 1, maxLen.data());
        args.push_back(nullptr);
        *argc = static_cast<int>(args.size()) - 1;
        *argv = args.data();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1 || size > RECEIVE_BUFFER_SIZE + 1)
        return 0;
    const uint8_t flags = data[0];
    Datagram datagram(data + 1, data + size);
    if (flags & FUZZ_PLAIN_PAYLOAD && datagram.size() >= HEADER_SIZE)
        SealDatagram(datagram, FuzzPassword(flags));
    HostSide(datagram, flags);
    DeviceSide(datagram, flags);
    return 0;
}
