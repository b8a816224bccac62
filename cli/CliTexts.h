#pragma once
// The texts the command-line program shows for codes the device reports: the wizard's own display texts
// (from the settings file), and the site-survey and WPS-status tables.
#include <QString>
#include <cstdint>

// "Access Point", "AP Client", or empty for another code; and the keyword set-mode takes ("ap", "client").
QString ModeText(int32_t mode);
QString ModeKeyword(int32_t mode);
// From the display texts in g_Var; empty for a code that has none.
QString WirelessModeText(int32_t code);
QString SecurityText(int32_t code);
QString AuthText(int32_t code);
QString WEPLengthText(int32_t code);
QString WPAModeText(int32_t code);
QString CipherText(int32_t code);
// The site survey's columns.
QString EncryptionText(uint8_t code);
QString SurveyAuthText(uint8_t code);
// Device-supplied text made safe for a terminal: control characters (C0, DEL, C1) shown as \xHH, so a name
// can neither send escape sequences nor start a line of its own.
QString EscapeControls(const QString& text);
