#pragma once
// The host's reading of device replies, after the receive checks and deciphering. Each reader walks
// the items, logs each one it understands, and stores it; a truncated run keeps what came before.
#include "protocol/wire/Packet.h"
#include "protocol/wire/Records.h"

#include <optional>
#include <span>
#include <vector>

inline constexpr std::size_t SURVEY_RECORD_SIZE = 49;

// DEVICE_NAME into record.Name (cut to fit). Returns the number of whole items read, of any type.
int ParseDiscoverReply(const uint8_t* payload, std::size_t length, DeviceRecord& record);

struct LoginReply {
    int Result = 0;
    std::optional<uint16_t> Port;
};
LoginReply ParseLoginReply(const uint8_t* payload, std::size_t length);

// Logout, SetConfig and StationSetConfig replies: the result byte, 0 when the reply has none.
int ParseResultReply(const uint8_t* payload, std::size_t length);

// Where a GetConfig (or GetMode) reply is stored: the device's current settings.
struct ConfigTarget {
    int32_t& DeviceMode;
    IPSetting& IP;
    _tag_AP_ROFIILE& Profile;
};
void ParseConfigReply(const uint8_t* payload, std::size_t length, const ConfigTarget& target);

struct EventItems {
    bool ConnectTimeout = false;
    std::vector<int32_t> WpsStatus; // in the order received
};
EventItems ParseEvent(const uint8_t* payload, std::size_t length);

// 49-byte records while at least 49 bytes remain; a shorter tail is ignored.
std::vector<SurveyRecord> ParseSurveyReply(const uint8_t* payload, std::size_t length);
SurveyRecord ReadSurveyRecord(const uint8_t* record);

// WL_WPS_PIN as text into pin (cut to fit, zero-terminated).
void ParseStationConfigReply(const uint8_t* payload, std::size_t length, std::span<char> pin);
