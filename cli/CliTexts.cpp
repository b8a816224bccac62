/*
 * Turns the numeric codes the device reports into display texts. Most of them use Pick(), which
 * indexes an ordered list of texts and gives an empty text for a code outside it. EscapeControls()
 * rewrites control characters so device-supplied names cannot affect the terminal.
 */
#include "cli/CliTexts.h"

#include "core/GlobalVar.h"

#include <QStringList>
#include <initializer_list>

namespace {
// The code is the position in the list. For example, SecurityText(2) gives g_Var.SecurityWPAPSK,
// and 4 or -1 gives an empty text.
QString Pick(int32_t code, std::initializer_list<QString> texts) {
    if (code < 0 || code >= int32_t(texts.size()))
        return {};
    return *(texts.begin() + code);
}
} // namespace

QString ModeText(int32_t mode) {
    return mode == DEVICE_AP ? QStringLiteral("Access Point") : mode == DEVICE_WBRIDGE ? "AP Client" : "";
}

QString ModeKeyword(int32_t mode) {
    return mode == DEVICE_AP ? QStringLiteral("ap") : mode == DEVICE_WBRIDGE ? "client" : "unknown";
}

QString WirelessModeText(int32_t code) {
    return Pick(code, {g_Var.WirlessMode_BG, g_Var.WirlessMode_B, g_Var.WirlessMode_A, g_Var.WirlessMode_ABG,
                       g_Var.WirlessMode_G, g_Var.WirlessMode_ABGN, g_Var.WirlessMode_N, g_Var.WirlessMode_GN,
                       g_Var.WirlessMode_AN, g_Var.WirlessMode_BGN});
}

QString SecurityText(int32_t code) {
    return Pick(code, {g_Var.SecurityNone, g_Var.SecurityWEP, g_Var.SecurityWPAPSK, g_Var.SecurityWPA});
}

QString AuthText(int32_t code) {
    return Pick(code, {g_Var.AuthenOpen, g_Var.AuthenShared, g_Var.AuthenAuto});
}

QString WEPLengthText(int32_t code) {
    return Pick(code, {g_Var.WEP64, g_Var.WEP128});
}

QString WPAModeText(int32_t code) {
    return Pick(code, {g_Var.WPA_WPA, g_Var.WPA_WPA2, g_Var.WPA_WPAAuto});
}

QString CipherText(int32_t code) {
    return Pick(code, {g_Var.CipherTKIP, g_Var.CipherAES, g_Var.CipherAuto});
}

QString EncryptionText(uint8_t code) {
    return Pick(code, {"Not Use", "WEP", "TKIP", "AES", "TKIP/AES"});
}

QString SurveyAuthText(uint8_t code) {
    // Code 1 has an empty text, so it shows the same as an unknown code.
    return Pick(code, {"OPEN", "", "WPA-PSK", "WPA2-PSK", "WPA-PSK/WPA2-PSK", "WPA", "WPA2", "WPA/WPA2"});
}

QString EscapeControls(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // C0 (0x00–0x1F), DEL (0x7F) and C1 (0x80–0x9F). For example, ESC (0x1B) becomes the four
        // characters \x1B, and a newline becomes \x0A.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            shown += QString::asprintf("\\x%02X", unsigned(u));
        else
            shown += c;
    }
    return shown;
}
