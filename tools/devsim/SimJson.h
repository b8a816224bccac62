#pragma once
// JSON forms of the simulator: the device state it dumps, and the access-point list it answers a
// site survey from.
//
// Access-point list (a file named by --survey):
//   {"accessPoints": [
//     {"ssid": "Cafe", "bssid": "00:11:22:33:44:55", "signal": 75, "channel": 6,
//      "encryption": 3, "auth": 3, "extra": 0, "wps": true, "marked": false}
//   ]}
// ssid (at most 32 characters) and bssid are required; the numbers default to 0 and the flags to false.
// encryption: 0 none, 1 WEP, 2 TKIP, 3 AES, 4 TKIP/AES; auth: 0 OPEN, 2 WPA-PSK, 3 WPA2-PSK,
// 4 WPA-PSK/WPA2-PSK, 5 WPA, 6 WPA2, 7 WPA/WPA2.
#include "tools/devsim/SimDevice.h"

#include <QJsonObject>
#include <QString>

QString MacText(const MacAddress& mac);
bool ParseMac(const QString& text, MacAddress& mac);
// Host-order IPv4 number <-> dotted quad.
QString IPv4Text(uint32_t address);
bool ParseIPv4(const QString& text, uint32_t& address);

QJsonObject DeviceStateJson(const DeviceState& state);

// Reads the access-point list; on failure gives false and says why.
bool ParseSurveyJson(const QByteArray& json, std::vector<SurveyRecord>& records, QString* error);
QByteArray SurveyJson(const std::vector<SurveyRecord>& records);
