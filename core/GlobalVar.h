#pragma once
// The one global state: product settings and texts from the settings file, and what the wizard pages build up
// and the protocol engine sends.
#include "core/ThreadIni.h"
#include "protocol/wire/Records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <memory>

class CGlobalVar {
public:
    CGlobalVar();
    virtual ~CGlobalVar();

    // Reads the settings file next to the program. Never fails: anything missing keeps its default.
    bool Load();
    // The same for a program at `programPath` (tests load settings files from their own folders).
    bool Load(const QString& programPath);
    // Built-in settings only, for a program at `programPath`: no settings file is read.
    bool LoadBuiltIn(const QString& programPath);
    // The settings file `iniPath` as the product's own, its folder as the program's.
    bool LoadFile(const QString& iniPath);

    // The [String] display texts with their built-in defaults, in field order.
    struct DisplayTextKey {
        const char* Key;
        const char* Default;
    };
    static QList<DisplayTextKey> DisplayTextKeys();

    static void ResetIP(IPSetting& ip);
    void ResetProfile(_tag_AP_ROFIILE& profile);
    // 0 opened, 2 not opened (no key, no file, or the open failed), 3 no program opens its file type.
    int OpenUserGuide();

    // Reads a message-box text of [Message] with its built-in default.
    QString Message(const char* key, const char* def);
    // A file or folder named by the settings file, relative to the program folder.
    QString ProgramRelative(const QString& iniPath) const;

    QString AppPath; // the program's folder, ending with "/"
    std::unique_ptr<CThreadIni> Ini;
    QString ShortName;
    QString MutexName;
    QString AppTitle;
    QString MsgTitle;
    QString AcrobatReader;
    QString AcrobatReaderTitle;
    bool LicenseAccepted = false;
    QString Password;
    // [Product] DefaultPassword: the product's factory password, shown as the password page's hint.
    QString DefaultPassword;
    // [Product] Language: the language of Qt's own texts (message-box buttons, file and print dialogs); a
    // locale name such as "de", empty for the system's.
    QString Language;
    bool NonWorking = false;
    DeviceRecord Device;
    int DeviceChoices = 0; // devices picked in this run; what was typed for an earlier pick is not kept
    int32_t SetupMethod = 0;
    int32_t DeviceMode = 0;
    int32_t WlSetupMethod = 0;
    char ClientPIN[12] = {};
    int32_t WPSMethod = 0;
    SurveyRecord SurveyAP;
    IPSetting CurIP;
    IPSetting NewIP;
    _tag_AP_ROFIILE CurProfile;
    _tag_AP_ROFIILE NewProfile;

    QString SecurityNone, SecurityWEP, SecurityWPAPSK, SecurityWPA;
    QString AuthenOpen, AuthenShared, AuthenAuto;
    QString WEP64, WEP128;
    QString WPA_WPA, WPA_WPA2, WPA_WPAAuto;
    QString CipherTKIP, CipherAES, CipherAuto;
    QString WirlessMode_BG, WirlessMode_B, WirlessMode_A, WirlessMode_ABG, WirlessMode_G, WirlessMode_ABGN,
        WirlessMode_N, WirlessMode_GN, WirlessMode_AN, WirlessMode_BGN;

private:
    void SetDefaultTexts();
    bool Read(const QString& programPath, const QString& iniPath);
};

extern CGlobalVar g_Var;

// Copies text into a fixed record field as UTF-8, cut at a character boundary so no character is half kept.
template <std::size_t N> void CopyUtf8(char (&dst)[N], const QString& text) {
    QByteArray bytes = text.toUtf8();
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), N - 1);
    while (n > 0 && n < static_cast<std::size_t>(bytes.size()) &&
           (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
        --n;
    CopyText(dst, std::string_view(bytes.constData(), n));
}
