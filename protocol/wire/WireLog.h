#pragma once
// Logging hook of the plain protocol code. The program points it at its diagnostic log; by default
// nothing is formatted or written, so the fuzzer and the simulator pay nothing for it.
#include <cstddef>
#include <cstdint>

using WireLogSink = void (*)(const char* text);

// Where WireLog lines go; set it with SetWireLogSink.
inline WireLogSink g_WireLogSink = nullptr;

// Sets where WireLog lines go (nullptr: nowhere). Returns the previous sink.
WireLogSink SetWireLogSink(WireLogSink sink);

// Whether a sink is set: lets callers skip building text nobody reads.
inline bool WireLogEnabled() {
    return g_WireLogSink != nullptr;
}

// Formats one log line (printf conventions) and hands it to the sink.
void WireLogLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The receive path logs a line per item: with no sink, not even the arguments are passed.
#define WireLog(...) (WireLogEnabled() ? WireLogLine(__VA_ARGS__) : void())

// "[Tx] size=%d" then the bytes, 16 to a line, each as "%02X ".
void DumpTx(const uint8_t* data, std::size_t length);
// "[Rx] %s:%d size=%d" (sender address and port) then the bytes as for DumpTx.
void DumpRx(const char* senderAddress, int senderPort, const uint8_t* data, std::size_t length);
