#pragma once
// The entry checks of the IP configuration, profile, key and WPS pages, free of widgets so that the pages
// and the command-line program apply the same rules and show the same [Message] texts.
#include "protocol/wire/Records.h"

#include <QString>
#include <array>
#include <cstdint>

// The outcome of a check: passed, or the [Message] key of the text to show.
struct CCheck {
    const char* Key = nullptr;
    bool Ok() const { return Key == nullptr; }
};

// The text of a failed check from the settings file, with its built-in default; the WEP key texts default
// to the text read for "ER_WEPKey". Empty for a check that passed.
QString CheckMessage(const CCheck& check);

// ---- LAN address

// The four boxes of one address control, as typed.
using IPBoxes = std::array<QString, 4>;

// A dotted quad put into the boxes in order, missing parts empty. Parts beyond the fourth stay in the last
// box, so "1.2.3.4.5" cannot pass as 1.2.3.4.
IPBoxes SplitIPText(const QString& text);
// The address control's text: empty when all boxes are; otherwise each box as its number (empty 0,
// 256 and above 255) joined with dots.
QString IPText(const IPBoxes& boxes);
// Host order, the first box in the most significant byte; read as IPText does.
uint32_t IPValue(const IPBoxes& boxes);
// Before the checks: an address ending in 255 is taken as ending in 254 (the boxes are rewritten from
// IPText, as the page writes the address back). True when the address was changed.
bool AvoidBroadcastOctet(IPBoxes& ip);
// The checks in their order: address, mask, host part, the PC's own address (localIP, the address text
// the engine last heard from; empty while unknown), gateway. An empty gateway passes.
CCheck CheckLanSettings(const IPBoxes& ip, const IPBoxes& mask, const IPBoxes& gateway,
                        const QString& localIP);

// ---- wireless profile and keys

// The network name: not empty, and fits the profile's 32 bytes.
CCheck CheckSSID(const QString& ssid);

enum WEPKeyKind : int { WEP_KEY_TEXT = 0, WEP_KEY_HEX = 1 };
// lengthCode 0: 64-bit (5 characters or 10 hex digits), 1: 128-bit (13 or 26). Lengths count the bytes
// the device receives. On success *kind tells how the key is read.
CCheck CheckWEPKey(int lengthCode, const QString& key, int* kind = nullptr);
// The key as the profile keeps it: hex digits in upper case, a text key unchanged.
QString StoredWEPKey(const QString& key, int kind);

// 8 to 63 bytes of any text, or exactly 64 hex digits.
CCheck CheckPassPhrase(const QString& passPhrase);
// The cipher follows the WPA mode: WPA only TKIP (0), WPA2 only AES (1), either of them both (2).
int32_t CipherOfWPAMode(int32_t wpaMode);
// Without security no key of an earlier choice may travel to the device: the key fields back to their
// neutral values.
void ResetProfileKeys(_tag_AP_ROFIILE& profile);

// ---- WPS

// The other device's PIN: exactly eight digits; no checksum digit is required.
CCheck CheckWPSPin(const QString& pin);
// The SSID of the access point a bridge is to join by PIN.
CCheck CheckWPSSSID(const QString& ssid);
