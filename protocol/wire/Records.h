#pragma once
// Records shared by the engine, the pages and the device simulator. Plain data: they are copied whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Copies text into a fixed char field, cut to fit and always NUL-terminated; never writes past the field.
template <std::size_t N> void CopyText(char (&dst)[N], std::string_view src) {
    static_assert(N > 0);
    const std::size_t n = src.size() < N - 1 ? src.size() : N - 1;
    if (n)
        std::memcpy(dst, src.data(), n);
    std::memset(dst + n, 0, N - n);
}

// Reads a fixed char field as text, stopping at the first NUL or at the end of the field.
template <std::size_t N> std::string_view TextOf(const char (&src)[N]) {
    return std::string_view(src, strnlen(src, N));
}

enum : int32_t { DEVICE_AP = 1, DEVICE_WBRIDGE = 2 };

struct IPSetting {
    int32_t DHCP = 1;
    uint32_t IP = 0;
    uint32_t Mask = 0;
    uint32_t Gateway = 0;
    uint32_t DNS1 = 0;
    uint32_t DNS2 = 0;
};

struct _tag_AP_ROFIILE {
    char SSID[33] = {};
    uint8_t StdChannel = 0;
    uint8_t ExtChannel = 0;
    uint8_t ChannelList[256] = {};
    int32_t WlMode = 0;
    int32_t Security = 0;
    int32_t Auth = 2;
    int32_t WEPKeyLen = 0;
    int32_t WEPKeyIndex = 1;
    char WEPKey[128] = {};
    int32_t WPAMode = 2;
    int32_t WPACipher = 2;
    char PassPhrase[128] = {};
    int32_t WPSPin = 0;
    int32_t PeerPIN = 0;
};

struct DeviceRecord {
    uint32_t LocalIP = 0;
    uint32_t LocalMask = 0;
    uint32_t IP = 0;
    uint8_t MAC[6] = {};
    char Name[34] = {};
};

struct SurveyRecord {
    bool Marked = false;
    char SSID[33] = {};
    uint8_t BSSID[6] = {};
    int32_t Signal = 0;
    int32_t Channel = 0;
    uint8_t Encryption = 0;
    uint8_t Auth = 0;
    uint8_t Extra = 0;
    bool WPS = false;
};
