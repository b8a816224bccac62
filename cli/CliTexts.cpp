#include "cli/CliTexts.h"

#include "app/GlobalVar.h"

#include <QStringList>
#include <initializer_list>
#include <iterator>

namespace {
QString Pick(int32_t code, std::initializer_list<QString> texts) {
    if (code < 0 || code >= int32_t(texts.size()))
        return {};
    return *(texts.begin() + code);
}

const char* const kWPSStatus[] = {
    "Not used",
    "Idle",
    "WSC Fail(Ignore this if Intel/Marvell registrar used)",
    "Start WSC Process",
    "Received EAPOL-Start",
    "Sending EAP-Req(ID)",
    "Receive EAP-Rsp(ID)",
    "Receive EAP-Req with wrong WSC SMI Vendor Id",
    "Receive EAPReq with wrong WSC Vendor Type",
    "Sending EAP-Req(WSC_START)",
    "Send M1",
    "Received M1",
    "Send M2",
    "Received M2",
    "Received M2D",
    "Send M3",
    "Received M3",
    "Send M4",
    "Received M4",
    "Send M5",
    "Received M5",
    "Send M6",
    "Received M6",
    "Send M7",
    "Received M7",
    "Send M8",
    "Received M8",
    "Processing EAP Response (ACK)",
    "Processing EAP Request (Done)",
    "Processing EAP Response (Done)",
    "Sending EAP-Fail",
    "WSC_ERROR_HASH_FAIL",
    "WSC_ERROR_HMAC_FAIL",
    "WSC_ERROR_DEV_PWD_AUTH_FAIL",
    "Configured",
    "SCAN AP",
    "EAPOL START SENT",
    "WSC_EAP_RSP_DONE_SENT",
    "WAIT PINCODE",
};
static_assert(std::size(kWPSStatus) == 39, "a text for each status from 0 to 38");

// Status codes from 0x101 on.
const char* const kWPSFailures[] = {
    "PBC:TOO MANY AP",  "PBC:NO AP",         "EAP_FAIL_RECEIVED", "EAP_NONCE_MISMATCH",
    "EAP_INVALID_DATA", "PASSWORD_MISMATCH", "EAP_REQ_WRONG_SMI", "EAP_REQ_WRONG_VENDOR_TYPE",
};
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
    return Pick(code, {"OPEN", "", "WPA-PSK", "WPA2-PSK", "WPA-PSK/WPA2-PSK", "WPA", "WPA2", "WPA/WPA2"});
}

QString WPSStatusText(int32_t status) {
    constexpr int32_t kFirstFailure = 0x101;
    if (status >= 0 && status < int32_t(std::size(kWPSStatus)))
        return kWPSStatus[status];
    if (status >= kFirstFailure && status < kFirstFailure + int32_t(std::size(kWPSFailures)))
        return kWPSFailures[status - kFirstFailure];
    return QStringLiteral("Unknown");
}
