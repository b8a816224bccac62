#pragma once
// The host's requests, built byte for byte in their zero-filled buffers with the host's identity
// MAC as sender. The payload is still plain: the engine logs it, then enciphers it.
#include "protocol/wire/Packet.h"
#include "protocol/wire/Records.h"

Datagram BuildDiscover(const MacAddress& host);
Datagram BuildLogin(const MacAddress& host, const MacAddress& device);
Datagram BuildLogout(const MacAddress& host);
Datagram BuildGetConfig(const MacAddress& host);
Datagram BuildGetMode(const MacAddress& host);
// Only the low byte of the mode is sent.
Datagram BuildSetMode(const MacAddress& host, int mode);
Datagram BuildIPSetting(const MacAddress& host, const IPSetting& ip);
Datagram BuildWlSetting(const MacAddress& host, const _tag_AP_ROFIILE& profile);
Datagram BuildWlStationSetting(const MacAddress& host, const _tag_AP_ROFIILE& profile);
Datagram BuildWPSPBC(const MacAddress& host);
// Access-point mode: the client's PIN as "%08d".
Datagram BuildWPSPIN(const MacAddress& host, int32_t peerPin);
// Bridge mode: the SSID of the access point to join.
Datagram BuildStationWPSPIN(const MacAddress& host, std::string_view ssid);
Datagram BuildSiteSurvey(const MacAddress& host);
Datagram BuildStationGetConfig(const MacAddress& host);
