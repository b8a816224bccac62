/*
 * Simulates one device answering host requests and reports what it would send. Handle copies the
 * raw datagram and checks and deciphers it with the device password through ReadRequest. If that
 * fails, the request is dropped with a note. Otherwise Handle counts the request by kind, lets the
 * restart rule act first, then lets Answer choose a reply by kind. Send then applies the fault
 * rules, adds any malformed copies and seals everything. state_ and the reply and restart counters
 * persist across calls, so the fault and restart rules act on running totals rather than on single
 * requests.
 */
#include "tools/devsim/SimDevice.h"

#include <algorithm>
#include <cstring>

// Puts the device in AP mode at a fixed LAN address, fills the first eleven channel slots with 1
// to 11 and picks channel 6 as the standard channel.
DeviceConfig DeviceState::DefaultConfig() {
    DeviceConfig c;
    c.DeviceMode = DEVICE_AP;
    c.IP = {0, 0xC0A801F0, 0xFFFFFF00, 0xC0A80101, 0, 0}; // 192.168.1.240/24 via 192.168.1.1
    _tag_AP_ROFIILE& p = c.Profile;
    CopyText(p.SSID, "apwiz-sim");
    for (uint8_t n = 0; n < 11; ++n)
        p.ChannelList[n] = static_cast<uint8_t>(n + 1);
    p.StdChannel = 6;
    p.WlMode = 9;
    p.WPSPin = 12345670;
    return c;
}

// Gives one short word for each malformation, used for naming and logging.
const char* MalformationName(Malformation m) {
    switch (m) {
    case Malformation::BadMagic:
        return "magic";
    case Malformation::BadVersion:
        return "version";
    case Malformation::BadLength:
        return "length";
    case Malformation::TruncatedTlv:
        return "tlv";
    }
    return "";
}

namespace {
// Turns the reason ReadRequest refused a datagram into log text. Any check not listed here reads
// as "bad datagram".
const char* CheckName(RecvCheck check) {
    switch (check) {
    case RecvCheck::FailLength:
        return "too short";
    case RecvCheck::FailMagic:
        return "bad magic";
    case RecvCheck::FailVersion:
        return "bad version";
    case RecvCheck::FailTotalLength:
        return "bad total length";
    default:
        return "bad datagram";
    }
}

// A broken copy of a plain reply; the caller seals it.
Datagram Malformed(Datagram reply, Malformation m) {
    // The reply is taken by value, so the plain reply the caller still holds is untouched. Each
    // case breaks exactly one thing, and the caller seals the result afterwards.
    switch (m) {
    case Malformation::BadMagic:
        reply[0] = 'X';
        break;
    case Malformation::BadVersion:
        reply[OFFSET_VERSION] = PACKET_VERSION + 1;
        break;
    case Malformation::BadLength:
        // Claims one payload byte more than is present. For example, a reply of HEADER_SIZE plus
        // 20 bytes gets a length field of 21.
        WriteBe16(reply.data() + OFFSET_PAYLOAD_LENGTH,
                  static_cast<uint16_t>(reply.size() - HEADER_SIZE + 1));
        break;
    case Malformation::TruncatedTlv:
        // One byte short: the last item runs one byte past the payload, the lengths still agree.
        if (reply.size() > HEADER_SIZE) {
            // The length field is rewritten after the cut, so it matches the shorter payload: 20
            // bytes become 19, and the field says 19. A reply with an empty payload is left
            // unchanged.
            reply.pop_back();
            WriteBe16(reply.data() + OFFSET_PAYLOAD_LENGTH,
                      static_cast<uint16_t>(reply.size() - HEADER_SIZE));
        }
        break;
    }
    return reply;
}

// The host never sends the key length code; a device knows it from the key itself.
void DeriveWepKeyLength(_tag_AP_ROFIILE& p) {
    // Key lengths 5 or 10 give code 0, and 13 or 26 give code 1. Any other length leaves the
    // previous code in place.
    const std::size_t n = TextOf(p.WEPKey).size();
    if (n == 5 || n == 10)
        p.WEPKeyLen = 0;
    else if (n == 13 || n == 26)
        p.WEPKeyLen = 1;
}
} // namespace

SimDevice::SimDevice(DeviceState state, DeviceBehaviour behaviour)
    : state_(std::move(state)), behaviour_(std::move(behaviour)) {}

// Order matters here. The request is counted and Changed is set before the restart check, so even
// a request that triggers a restart shows up in the counts. The restart check comes before Answer,
// so that request never gets a reply.
Response SimDevice::Handle(const uint8_t* data, std::size_t length) {
    Response response;
    Datagram copy(data, data + length);
    RecvCheck why = RecvCheck::Ok;
    const auto request = ReadRequest(copy.data(), copy.size(), state_.Password, &why);
    if (!request) {
        response.Note = std::string("dropped: ") + CheckName(why);
        return response;
    }
    const RequestKind kind = KindOf(*request);
    // Counts are kept under the kind's text name, which is also the key the JSON dump shows.
    ++state_.Requests[RequestKindName(kind)];
    response.Changed = true; // the request counts are part of the state
    response.Note = RequestKindName(kind);
    if (RestartsOn(request->Command, kind, response))
        return response;
    if (auto reply = Answer(kind, *request, response))
        Send(std::move(*reply), request->Command, kind, response);
    return response;
}

// restartCount_ only advances when a rule exists and its target matches, because the conditions
// short-circuit. So Nth counts matching requests only. Because the test is equality, the restart
// fires once: with Nth 3 it fires on the third matching request and never again. An Nth of 0 or
// less never fires.
bool SimDevice::RestartsOn(uint8_t command, RequestKind kind, Response& response) {
    const auto& rule = behaviour_.Restart;
    if (!rule || !rule->Target.Matches(command, kind) || ++restartCount_ != rule->Nth)
        return false;
    state_.LoggedIn = false;
    ++state_.Restarts;
    response.RestartSilentMs = rule->SilentMs;
    response.Note += " -> device restarts (fault), session forgotten";
    return true;
}

// Discover and login are answered whether or not a session exists. Every other kind needs
// LoggedIn, and kinds without a case are ignored.
std::optional<Datagram> SimDevice::Answer(RequestKind kind, const DatagramView& request, Response& response) {
    const MacAddress& mac = state_.MAC;
    if (kind == RequestKind::Discover)
        return BuildDiscoverReply(mac, state_.Name);
    if (kind == RequestKind::Login)
        return AnswerLogin(request, response);
    if (!state_.LoggedIn) {
        response.Note += ": ignored, not logged in";
        return std::nullopt;
    }
    switch (kind) {
    case RequestKind::Logout:
        state_.LoggedIn = false;
        return BuildResultReply(CMD_LOGOUT, mac, 1);
    case RequestKind::GetConfig:
        return BuildConfigReply(mac, state_.Config);
    case RequestKind::GetMode:
        return BuildModeReply(mac, state_.Config.DeviceMode);
    case RequestKind::SetMode:
    case RequestKind::IPSetting:
    case RequestKind::WlSetting:
        return ApplySettings(request, false, response);
    case RequestKind::StationSetConfig:
        return ApplySettings(request, true, response);
    case RequestKind::WPSPBC:
    case RequestKind::WPSPIN:
        // Both WPS kinds are answered with a success result under CMD_SET_CONFIG. StartWps tells
        // the caller that the WPS sequence should begin.
        state_.LastWps = kind == RequestKind::WPSPBC ? "pbc" : "pin:" + std::string(PinTextOf(request));
        response.StartWps = true;
        return BuildResultReply(CMD_SET_CONFIG, mac, 1);
    case RequestKind::SiteSurvey:
        return BuildSurveyReply(mac, behaviour_.Survey);
    case RequestKind::StationGetConfig:
        return BuildStationConfigReply(mac, state_.StationPIN);
    default:
        response.Note += ": ignored";
        return std::nullopt;
    }
}

std::optional<Datagram> SimDevice::AnswerLogin(const DatagramView& request, Response& response) {
    // A successful login opens the session and names LoginPort in the reply only if one is set.
    if (LoginAccepted(request, state_.MAC)) {
        state_.LoggedIn = true;
        response.LoginAccepted = true;
        response.Note += ": accepted";
        return BuildLoginReply(state_.MAC, 1, behaviour_.LoginPort);
    }
    // A readable greeting naming another MAC is another device's login, not a wrong password.
    TlvReader reader(request.Payload, request.PayloadLength);
    // Scans the TLV items for the client greeting. If the greeting is present, the login was aimed
    // at a device with another MAC, so this device stays silent instead of treating it as a wrong
    // password.
    for (TlvItem item; reader.Next(item);)
        if (item.Type == TLVTYPE_OTHER_AUTH && TextOf(item) == CLIENT_GREETING) {
            response.Note += ": for another device";
            return std::nullopt;
        }
    response.Note +=
        behaviour_.RefuseWrongPassword ? ": wrong password, refused" : ": wrong password, silent";
    if (!behaviour_.RefuseWrongPassword)
        return std::nullopt;
    return BuildLoginReply(state_.MAC, 0, std::nullopt);
}

// Station requests write only the Station profile. The mode and IP items they carry land in
// throwaway locals. Other setting requests write the mode, the IP settings and the main profile.
// The reply is always result 1 under the request's own command, even when the items were cut
// short.
Datagram SimDevice::ApplySettings(const DatagramView& request, bool station, Response& response) {
    DeviceConfig& c = state_.Config;
    int32_t ignoredMode = 0;
    IPSetting ignoredIP;
    _tag_AP_ROFIILE& profile = station ? state_.Station : c.Profile;
    const bool whole =
        ApplySettingItems(request, station ? ignoredMode : c.DeviceMode, station ? ignoredIP : c.IP, profile);
    // Runs after the items are applied, so a newly written WEP key gets a matching length code.
    DeriveWepKeyLength(profile);
    if (!whole)
        response.Note += " (cut short)";
    return BuildResultReply(request.Command, state_.MAC, 1);
}

namespace {
// What a fault rule does to the reply that is `due` by its count: false when it is dropped.
template <class Key> bool Keep(const std::map<Key, FaultRule>& rules, const Key& key, int due, int& delay) {
    // due counts this reply as well. For example, with DropFirst 2, DelayFirst 3 and DelayMs 500,
    // replies 1 and 2 are dropped, reply 3 is sent 500 ms late, and reply 4 goes out on time. When
    // both rules match, delay keeps the larger of the two delays.
    const auto rule = rules.find(key);
    if (rule == rules.end())
        return true;
    if (due <= rule->second.DelayFirst)
        delay = std::max(delay, rule->second.DelayMs);
    return due > rule->second.DropFirst;
}
} // namespace

void SimDevice::Send(Datagram reply, uint8_t command, RequestKind kind, Response& response) {
    int delay = 0;
    // byCommand is evaluated before the condition, so both counters advance on every reply, even
    // when the kind rule drops it. Either rule alone is enough to drop the reply.
    const bool byCommand = Keep(behaviour_.Faults, command, ++replies_[command], delay);
    if (!Keep(behaviour_.KindFaults, kind, ++kindReplies_[kind], delay) || !byCommand) {
        response.Note += " -> reply dropped (fault)";
        return;
    }
    // Each malformed copy is sealed on its own and carries the same delay. The copies go out
    // before the good reply, in the configured order.
    for (Malformation m : behaviour_.Malformed) {
        Datagram bad = Malformed(reply, m);
        SealDatagram(bad, state_.Password);
        response.Datagrams.push_back({std::move(bad), delay});
    }
    SealDatagram(reply, state_.Password);
    response.Datagrams.push_back({std::move(reply), delay});
    response.Note += delay ? " -> reply in " + std::to_string(delay) + " ms" : " -> reply";
}

// Builds and seals a WPS status event without touching the session.
Datagram SimDevice::WpsEvent(int32_t status) const {
    Datagram event = BuildWPSStatusEvent(state_.MAC, status);
    SealDatagram(event, state_.Password);
    return event;
}

// Clears the session first, so requests after the event are ignored until a new login.
Datagram SimDevice::ConnectTimeout() {
    state_.LoggedIn = false;
    Datagram event = BuildConnectTimeoutEvent(state_.MAC);
    SealDatagram(event, state_.Password);
    return event;
}
