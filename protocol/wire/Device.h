#pragma once
// The device's side of the protocol: reading the host's requests and building replies. The device
// simulator runs on it, and the tests use it to answer the host's code byte for byte.
#include "protocol/wire/Packet.h"
#include "protocol/wire/Records.h"

#include <optional>
#include <span>
#include <string_view>

enum class RequestKind {
    Discover,
    Login,
    Logout,
    GetConfig,
    GetMode,
    SetMode,
    IPSetting,
    WlSetting,
    WPSPBC,
    WPSPIN,
    SiteSurvey,
    StationGetConfig,
    StationSetConfig,
    Unknown,
};
const char* RequestKindName(RequestKind kind);

// What a device reports in its GetConfig reply and changes on SetConfig.
struct DeviceConfig {
    int32_t DeviceMode = DEVICE_AP;
    IPSetting IP;
    _tag_AP_ROFIILE Profile;
};

// Structural checks (length, magic, version, total length), then the payload of every command but
// Discover is deciphered in place with the device's password. On failure *why says which check.
std::optional<DatagramView> ReadRequest(uint8_t* data, std::size_t length, std::string_view password,
                                        RecvCheck* why = nullptr);

// Tells the requests sharing a command apart by the items they carry.
RequestKind KindOf(const DatagramView& request);

// A login is for this device when it names its MAC and carries the greeting, read with its password.
bool LoginAccepted(const DatagramView& request, const MacAddress& own);

// Applies every setting item of a SetConfig or StationSetConfig request to the given settings.
// Returns false when the item run was cut short (the items before it are applied).
bool ApplySettingItems(const DatagramView& request, int32_t& mode, IPSetting& ip, _tag_AP_ROFIILE& profile);

// The WL_WPS_PIN text of a WPS PIN request (the client's 8 digits, or the SSID to join).
std::string_view PinTextOf(const DatagramView& request);

// Replies, payload still plain: seal them with SealDatagram before sending.
Datagram BuildDiscoverReply(const MacAddress& device, std::string_view name);
Datagram BuildResultReply(uint8_t command, const MacAddress& device, uint8_t result);
Datagram BuildLoginReply(const MacAddress& device, uint8_t result, std::optional<uint16_t> port);
Datagram BuildConfigReply(const MacAddress& device, const DeviceConfig& config);
Datagram BuildModeReply(const MacAddress& device, int32_t mode);
Datagram BuildWPSStatusEvent(const MacAddress& device, int32_t status);
Datagram BuildConnectTimeoutEvent(const MacAddress& device);
// As many records as fit one datagram, in order.
Datagram BuildSurveyReply(const MacAddress& device, std::span<const SurveyRecord> records);
Datagram BuildStationConfigReply(const MacAddress& device, std::string_view pinText);

void WriteSurveyRecord(const SurveyRecord& record, uint8_t* out);
