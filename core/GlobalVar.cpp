/*
 * Fills the global product state from a settings file. Every Load variant ends in Read, which sets
 * the program folder, replaces Ini with a fresh reader of the chosen file and reads each [Product]
 * and [Setting] value with its built-in default. The [String] display texts are driven by one
 * table that pairs a member pointer with its key and default, so setting the defaults, reading the
 * texts and listing them share one order. Because Read replaces Ini, a pointer to the previous
 * reader is left dangling.
 */
#include "core/GlobalVar.h"

#include "platform/Program.h"
#include "platform/Shell.h"

#include <QFileInfo>

CGlobalVar g_Var;

namespace {
// `field` is a pointer to the CGlobalVar member the text is stored in, applied with this->*field.
struct DisplayText {
    QString CGlobalVar::*field;
    const char* key;
    const char* def;
};

// The order here is the order DisplayTextKeys reports, and so the order of the settings template's
// [String] keys.
const DisplayText kDisplayTexts[] = {
    {&CGlobalVar::SecurityNone, "SecurityNone", "None"},
    {&CGlobalVar::SecurityWEP, "SecurityWEP", "WEP"},
    {&CGlobalVar::SecurityWPAPSK, "SecurityWPAPSK", "WPA-PSK"},
    {&CGlobalVar::SecurityWPA, "SecurityWPA", "WPA"},
    {&CGlobalVar::AuthenOpen, "AuthenOpen", "Open"},
    {&CGlobalVar::AuthenShared, "AuthenShared", "Shared"},
    {&CGlobalVar::AuthenAuto, "AuthenAuto", "Auto"},
    {&CGlobalVar::WEP64, "WEP64", "64 bit"},
    {&CGlobalVar::WEP128, "WEP128", "128 bit"},
    {&CGlobalVar::WPA_WPA, "WPA_WPA", "WPA Only"},
    {&CGlobalVar::WPA_WPA2, "WPA_WPA2", "WPA2 Only"},
    {&CGlobalVar::WPA_WPAAuto, "WPA_WPAAuto", "WPA or WPA2"},
    {&CGlobalVar::CipherTKIP, "CipherTKIP", "TKIP"},
    {&CGlobalVar::CipherAES, "CipherAES", "AES"},
    {&CGlobalVar::CipherAuto, "CipherAuto", "TKIP and AES"},
    {&CGlobalVar::WirlessMode_BG, "WirlessMode_BG", "2.4GHz 802.11 b/g mixed mode"},
    {&CGlobalVar::WirlessMode_B, "WirlessMode_B", "2.4GHz 802.11 b only"},
    {&CGlobalVar::WirlessMode_A, "WirlessMode_A", "2.4GHz 802.11 a only"},
    {&CGlobalVar::WirlessMode_ABG, "WirlessMode_ABG", "2.4GHz 802.11 a/b/g mixed mode"},
    {&CGlobalVar::WirlessMode_G, "WirlessMode_G", "2.4GHz 802.11 g only"},
    {&CGlobalVar::WirlessMode_ABGN, "WirlessMode_ABGN", "2.4GHz 802.11 a/b/g/n mixed mode"},
    {&CGlobalVar::WirlessMode_N, "WirlessMode_N", "2.4GHz 802.11 n only"},
    {&CGlobalVar::WirlessMode_GN, "WirlessMode_GN", "2.4GHz 802.11 g/n mixed mode"},
    {&CGlobalVar::WirlessMode_AN, "WirlessMode_AN", "2.4GHz 802.11 a/n mixed mode"},
    {&CGlobalVar::WirlessMode_BGN, "WirlessMode_BGN", "2.4GHz 802.11 b/g/n mixed mode"},
};

const char kProduct[] = "Product";
const char kSetting[] = "Setting";
} // namespace

// Until Load runs, the settings file is an empty one, so every read gives its default.
CGlobalVar::CGlobalVar() : Ini(std::make_unique<CThreadIni>(QString())) {
    SetDefaultTexts();
}

CGlobalVar::~CGlobalVar() = default;

void CGlobalVar::SetDefaultTexts() {
    for (const DisplayText& text : kDisplayTexts)
        this->*text.field = QString::fromLatin1(text.def);
}

bool CGlobalVar::Load() {
    return Load(ProgramFilePath());
}

bool CGlobalVar::Load(const QString& programPath) {
    const QFileInfo program(programPath);
    // The settings file is the program's base name with ".ini" in its folder: "/opt/x/Setup.exe"
    // reads "/opt/x/Setup.ini".
    return Read(programPath, program.absolutePath() + "/" + program.completeBaseName() + ".ini");
}

bool CGlobalVar::LoadBuiltIn(const QString& programPath) {
    // An empty settings path names no file, so every value below takes its built-in default.
    return Read(programPath, QString());
}

bool CGlobalVar::LoadFile(const QString& iniPath) {
    // The settings file's own path serves as the program path, so AppPath becomes that file's
    // folder.
    return Read(iniPath, QFileInfo(iniPath).absoluteFilePath());
}

QList<CGlobalVar::DisplayTextKey> CGlobalVar::DisplayTextKeys() {
    QList<DisplayTextKey> keys;
    for (const DisplayText& text : kDisplayTexts)
        keys.append(DisplayTextKey{text.key, text.def});
    return keys;
}

bool CGlobalVar::Read(const QString& programPath, const QString& iniPath) {
    const QFileInfo program(programPath);
    AppPath = program.absolutePath() + "/";
    Ini = std::make_unique<CThreadIni>(iniPath);

    ShortName = Ini->ReadString(kProduct, "ShortName", "VNX-318RB");
    // Derived from ShortName after it is read, so a product's own ShortName also renames the
    // mutex.
    MutexName = ShortName + "_Mutex";
    AppTitle = Ini->ReadString(kProduct, "AppTitle", program.completeBaseName());
    // Defaults to AppTitle, so AppTitle must be read first.
    MsgTitle = Ini->ReadString(kProduct, "MsgTitle", AppTitle);
    const QString reader = Ini->ReadString(kProduct, "AcrobatReader", "");
    // An empty key leaves the path null rather than pointing at the program folder.
    AcrobatReader = reader.isEmpty() ? QString() : ProgramRelative(reader);
    AcrobatReaderTitle = Ini->ReadString(kProduct, "AcrobatReaderTitle", "Adobe Reader 7.0.5 - Setup");
    LicenseAccepted = false;
    // The product's factory password, so the page's prefill and hint name the product's, not another's.
    DefaultPassword = Ini->ReadString(kProduct, "DefaultPassword", "vorta");
    // Password starts as the factory one each time settings are loaded.
    Password = DefaultPassword;
    Language = Ini->ReadString(kProduct, "Language", "");
    NonWorking = Ini->ReadBool(kSetting, "NonWorking", false);

    SetDefaultTexts(); // a second Load reads against the built-in texts, not the previous file's
    for (const DisplayText& text : kDisplayTexts)
        this->*text.field = Ini->ReadString("String", text.key, this->*text.field);
    return true;
}

QString CGlobalVar::ProgramRelative(const QString& iniPath) const {
    // Backslashes become slashes. The path is always joined to AppPath, even when it names an
    // absolute path.
    return AppPath + CIniFile::LocalPath(iniPath);
}

QString CGlobalVar::Message(const char* key, const char* def) {
    return Ini->ReadString("Message", key, def);
}

void CGlobalVar::ResetIP(IPSetting& ip) {
    ip = IPSetting{};
}

// Clears every field except the wireless mode, then fills in the SSID from [Setting].
void CGlobalVar::ResetProfile(_tag_AP_ROFIILE& profile) {
    const int32_t mode = profile.WlMode;
    profile = _tag_AP_ROFIILE{};
    profile.WlMode = mode;
    // Cut to 32 characters here, and CopyUtf8 then cuts at a character boundary to fit the field.
    const QString ssid = Ini->ReadString(kSetting, "SSID", "wireless").left(32);
    CopyUtf8(profile.SSID, ssid);
}

// The checks run in order: key, file, a program for its type, then the open itself. Only a missing
// association returns 3.
int CGlobalVar::OpenUserGuide() {
    const QString guide = Ini->ReadString(kProduct, "UserGuide", "");
    if (guide.isEmpty())
        return 2;
    const QString path = ProgramRelative(guide);
    if (!QFileInfo(path).isFile())
        return 2;
    if (!Shell().HasAssociatedProgram(path))
        return 3;
    return Shell().Open(path) ? 0 : 2;
}
