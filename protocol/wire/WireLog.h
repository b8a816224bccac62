#pragma once
// Logging hook of the plain protocol code. The program points it at its diagnostic log; by default
// nothing is formatted or written, so the fuzzer and the simulator pay nothing for it.
#include <cstddef>
#include <cstdint>

using WireLogSink = void (*)(const char* text);

// Sets where WireLog lines go (nullptr: nowhere). Returns the previous sink.
WireLogSink SetWireLogSink(WireLogSink sink);

// Whether a sink is set: lets callers skip building text nobody reads.
bool WireLogEnabled();

// Formats one log line (printf conventions) and hands it to the sink.
void WireLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// "[Tx] size=%d" then the bytes, 16 to a line, each as "%02X ".
void DumpTx(const uint8_t* data, std::size_t length);
// "[Rx] %s:%d size=%d" (sender address and port) then the bytes as for DumpTx.
void DumpRx(const char* senderAddress, int senderPort, const uint8_t* data, std::size_t length);
