#include "protocol/wire/RC4.h"

#include <algorithm>
#include <cstring>
#include <utility>

void RC4Schedule(RC4State& state, const uint8_t* key, std::size_t keyLength) {
    for (int n = 0; n < 256; ++n)
        state.S[n] = static_cast<uint8_t>(n);
    uint8_t j = 0;
    for (std::size_t n = 0; n < 256; ++n) {
        j = static_cast<uint8_t>(j + state.S[n] + key[n % keyLength]);
        std::swap(state.S[n], state.S[j]);
    }
    state.i = 0;
    state.j = 0;
}

void RC4Stream(RC4State& state, uint8_t* data, std::size_t length) {
    uint8_t i = state.i;
    uint8_t j = state.j;
    for (std::size_t n = 0; n < length; ++n) {
        i = static_cast<uint8_t>(i + 1);
        j = static_cast<uint8_t>(j + state.S[i]);
        std::swap(state.S[i], state.S[j]);
        data[n] ^= state.S[static_cast<uint8_t>(state.S[i] + state.S[j])];
    }
    state.i = i;
    state.j = j;
}

namespace {
// Every datagram starts the key stream afresh with the same password, and the key schedule costs several
// times what deciphering a reply does; so the scheduled state of the last key is kept and copied. Only the
// first 256 key bytes take part in the schedule.
class CScheduleCache {
public:
    const RC4State& For(const uint8_t* key, std::size_t keyLength) {
        const std::size_t used = std::min<std::size_t>(keyLength, sizeof m_Key);
        if (!m_Valid || used != m_KeyLength || std::memcmp(key, m_Key, used) != 0) {
            RC4Schedule(m_State, key, keyLength);
            std::memcpy(m_Key, key, used);
            m_KeyLength = used;
            m_Valid = true;
        }
        return m_State;
    }

private:
    RC4State m_State;
    uint8_t m_Key[256];
    std::size_t m_KeyLength = 0;
    bool m_Valid = false;
};
} // namespace

void RC4Crypt(const void* key, int keyLength, uint8_t* data, std::size_t length) {
    if (keyLength <= 0 || !key) {
        key = RC4_BUILTIN_KEY;
        keyLength = static_cast<int>(sizeof RC4_BUILTIN_KEY - 1);
    }
    thread_local CScheduleCache cache;
    RC4State state = cache.For(static_cast<const uint8_t*>(key), static_cast<std::size_t>(keyLength));
    RC4Stream(state, data, length);
}
