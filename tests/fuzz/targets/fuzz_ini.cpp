// The settings-file reader over arbitrary bytes: a product's file is written by hand, on any system, in any
// encoding, and must never crash the program or make it read outside its data.
#include "core/IniFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const CIniFile ini =
        CIniFile::FromBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const char* section : {"Product", "Setting", "Message", "String", "FormRes_TImage", ""}) {
        const QStringList lines = ini.ReadSectionValues(section);
        for (const QString& line : lines) {
            const QString key = line.section('=', 0, 0);
            ini.ReadString(section, key, "x");
            ini.ReadInteger(section, key, 7);
            ini.ReadBool(section, key, false);
            CIniFile::LocalPath(ini.ReadString(section, key, ""));
        }
    }
    int value = 0;
    CIniFile::ParseInteger(
        CIniFile::DecodeText(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size))),
        value);
    return 0;
}
