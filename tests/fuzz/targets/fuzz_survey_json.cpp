// The simulator's access-point list over arbitrary bytes: what it accepts, it writes back and reads again to
// the same records.
#include "tools/devsim/SimJson.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
// Compares every field the write-and-read round trip must keep. The SSID is compared only up to
// its array size, so an unterminated SSID cannot be read past.
bool Same(const SurveyRecord& a, const SurveyRecord& b) {
    return a.Marked == b.Marked && std::strncmp(a.SSID, b.SSID, sizeof a.SSID) == 0 &&
           std::memcmp(a.BSSID, b.BSSID, sizeof a.BSSID) == 0 && a.Signal == b.Signal &&
           a.Channel == b.Channel && a.Encryption == b.Encryption && a.Auth == b.Auth && a.Extra == b.Extra &&
           a.WPS == b.WPS;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::vector<SurveyRecord> records;
    QString error;
    // Rejected input ends the run. Accepted input must come back from SurveyJson with the same
    // count and equal records, or the run traps.
    if (!ParseSurveyJson(bytes, records, &error))
        return 0;
    std::vector<SurveyRecord> again;
    if (!ParseSurveyJson(SurveyJson(records), again, &error) || again.size() != records.size())
        __builtin_trap();
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!Same(records[i], again[i]))
            __builtin_trap();
    MacAddress mac{};
    uint32_t address = 0;
    // The whole input also goes to the address parsers; their results are ignored, and only a
    // crash counts.
    ParseMac(QString::fromUtf8(bytes), mac);
    ParseIPv4(QString::fromUtf8(bytes), address);
    return 0;
}
