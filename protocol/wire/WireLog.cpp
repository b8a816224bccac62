/*
 * Turns protocol events into text lines for the one sink held in g_WireLogSink. WireLogLine
 * formats printf-style into a stack buffer, or into a heap buffer when the line is longer. DumpTx
 * and DumpRx write a header line and then the bytes as hex rows. Every public entry returns at
 * once when no sink is set.
 */
#include "protocol/wire/WireLog.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {
// Writes one line per 16 bytes; a length of 0 writes nothing. It calls the sink unguarded, so
// callers must check that it is set first. Example: byte 0xA7 becomes "A7 ", and a full row fills
// 48 characters plus the terminator.
void DumpBytes(const uint8_t* data, std::size_t length) {
    static const char digits[] = "0123456789ABCDEF";
    char line[16 * 3 + 1];
    for (std::size_t row = 0; row < length; row += 16) {
        std::size_t n = 0;
        for (std::size_t i = row; i < length && i < row + 16; ++i) {
            line[n++] = digits[data[i] >> 4];
            line[n++] = digits[data[i] & 0x0F];
            line[n++] = ' ';
        }
        line[n] = '\0';
        g_WireLogSink(line);
    }
}
} // namespace

// Returning the old sink lets a caller put it back afterwards.
WireLogSink SetWireLogSink(WireLogSink sink) {
    WireLogSink old = g_WireLogSink;
    g_WireLogSink = sink;
    return old;
}

void WireLogLine(const char* fmt, ...) {
    if (!g_WireLogSink)
        return;
    char small[256];
    va_list args;
    va_start(args, fmt);
    va_list again;
    // The first vsnprintf uses up args, so a copy is kept for the second pass that a long line
    // needs.
    va_copy(again, args);
    const int needed = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    if (needed < 0) {
        va_end(again);
        return;
    }
    // needed leaves out the terminator: 255 fits the 256-byte buffer, while 256 goes to a 257-byte
    // vector.
    if (static_cast<std::size_t>(needed) < sizeof small) {
        va_end(again);
        g_WireLogSink(small);
        return;
    }
    // Channel lists and long texts do not fit the small buffer.
    std::vector<char> big(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, again);
    va_end(again);
    g_WireLogSink(big.data());
}

void DumpTx(const uint8_t* data, std::size_t length) {
    if (!g_WireLogSink)
        return;
    WireLog("[Tx] size=%d", static_cast<int>(length));
    DumpBytes(data, length);
}

void DumpRx(const char* senderAddress, int senderPort, const uint8_t* data, std::size_t length) {
    if (!g_WireLogSink)
        return;
    WireLog("[Rx] %s:%d size=%d", senderAddress ? senderAddress : "", senderPort, static_cast<int>(length));
    DumpBytes(data, length);
}
