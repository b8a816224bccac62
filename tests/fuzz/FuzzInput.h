#pragma once
// How a fuzz input is laid out, shared by the target and the seed maker: one flag byte, then the
// datagram as it arrives from the network.
#include <cstdint>
#include <string_view>

enum : uint8_t {
    FUZZ_LOGGED_IN = 1,      // the host holds a peer MAC: the peer filter is on
    FUZZ_EMPTY_PASSWORD = 2, // the built-in key instead of the password
    FUZZ_PLAIN_PAYLOAD = 4,  // the payload is given in plain and sealed first, so mutations reach the readers
};

inline std::string_view FuzzPassword(uint8_t flags) {
    return flags & FUZZ_EMPTY_PASSWORD ? "" : "admin";
}
