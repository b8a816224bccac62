#pragma once
// The payload cipher: standard RC4 (ARCFOUR), keyed with the device password.
#include <cstddef>
#include <cstdint>

// 258 bytes: the permutation, then i, then j.
struct RC4State {
    uint8_t S[256];
    uint8_t i;
    uint8_t j;
};
static_assert(sizeof(RC4State) == 258);

// The key used when the password is empty.
inline constexpr char RC4_BUILTIN_KEY[] = "qzmwpotyrb8271hvcxsa";

// Key schedule: fills the state from the key, taking the key bytes cyclically. keyLength must be > 0.
void RC4Schedule(RC4State& state, const uint8_t* key, std::size_t keyLength);
// XORs data with the key stream in place and saves i and j back, so a stream could be continued.
void RC4Stream(RC4State& state, uint8_t* data, std::size_t length);

// Enciphers or deciphers data in place from the start of the key stream (a fresh state every call; the
// schedule of the last key used on this thread is kept and copied).
// A key length of 0 or less selects the built-in key.
void RC4Crypt(const void* key, int keyLength, uint8_t* data, std::size_t length);
