/*
 * Builds the single list of every settings key the program reads by name. Each entry has its
 * section, its built-in default and a description, and some also have what the default follows,
 * the page and control that show the text, or a flag that the value is read as a number. Each
 * section group has its own builder in the anonymous namespace, and ProgramKeys joins them in a
 * fixed order, keeping the result for the rest of the run. Number and Shown take a key by value,
 * set extra fields and return the copy, so every entry stays a single brace-initialised
 * expression.
 */
#include "core/IniKeys.h"

#include "core/GlobalVar.h"

namespace {
// Returns a copy of the key with Numeric set. The brace list becomes a CIniKey through its
// constructor first, so every field that the constructor leaves alone keeps its default. In this
// file only the three Setting flags pass through here, so SSID, in the same section, stays a text
// value.
CIniKey Number(CIniKey key) {
    key.Numeric = true;
    return key;
}

// A [String] or page key whose text lands on `control` of `page` when the page is entered.
CIniKey Shown(CIniKey key, const char* page, const char* control) {
    // fromLatin1 copies the characters at once, so the page and control names may be local arrays
    // of the caller, as they are in StringKeys and PageKeys.
    key.Page = QString::fromLatin1(page);
    key.Control = QString::fromLatin1(control);
    return key;
}

// The [Product] keys. An entry given {} as its default has no fixed text and carries a fifth
// argument naming what it follows. That is either another key, as MsgTitle follows AppTitle, or a
// marker in parentheses for a value taken from the program or the machine.
QList<CIniKey> ProductKeys() {
    // The entries keep this order in the list ProgramKeys returns, because each builder's list is
    // appended whole.
    return {
        {"Product", "ShortName", "VNX-318RB", "product short name; also names the single-instance lock"},
        {"Product",
         "AppTitle",
         {},
         "title of the launcher, the wizard and the progress window; default: the "
         "program's file name",
         "(program file name)"},
        {"Product", "MsgTitle", {}, "caption of every message box", "AppTitle"},
        {"Product", "AcrobatReader", "", "PDF reader's installer, relative to the program folder"},
        {"Product", "AcrobatReaderTitle", "Adobe Reader 7.0.5 - Setup", "window title of that installer"},
        {"Product", "UserGuide", "", "user guide document, relative to the program folder"},
        {"Product", "License", "", "licence text (RTF or plain text); empty: no licence page"},
        {"Product", "Res_Path", "", "folder of the replacement pictures of [FormRes_TImage]"},
        {"Product", "ProductReg", "", "product registration: web address or file; empty does nothing"},
        {"Product", "QIG", "QIG", "quick installation guide folder, shown in a file manager"},
        {"Product", "DefaultPassword", "vorta",
         "the device's factory password: filled in and shown as the "
         "password page's hint"},
        {"Product",
         "Language",
         {},
         "language of message-box buttons and the file and print dialogs, such as "
         "de or fr; default: the system's",
         "(system locale)"},
    };
}

// The [Setting] keys. The three 0/1 flags are wrapped in Number so that the table marks them as
// numeric, and their defaults are written as the text "0", the way a settings file would hold
// them. SSID is left as text.
QList<CIniKey> SettingKeys() {
    return {
        Number({"Setting", "NonWorking", "0", "1: test mode, the pages go on without a device"}),
        {"Setting", "SSID", "wireless", "network name proposed on the SSID page (at most 32 characters)"},
        Number({"Setting", "SkipLicense", "0", "1: the licence page passes itself"}),
        Number({"Setting", "SkipTutorial", "0", "1: the tutorial pages pass themselves"}),
    };
}

// The [Message] keys: message-box questions, validation errors and the lines of the network
// check's report. The four size-specific WEP errors have no text of their own and follow
// ER_WEPKey, so each one defaults to whatever ER_WEPKey holds.
QList<CIniKey> MessageKeys() {
    // The %1, %2 and further markers in these defaults stand for values supplied where the text is
    // used. A replacement in the settings file should carry the same markers, because the default
    // is the only record in this table of how many values each text takes.
    return {
        {"Message", "MSG_Exit", "Do you want to exit the Setup Wizard?", "question before the wizard closes"},
        {"Message", "ER_Ethr_Interface", "Unable to initialize adapter interface.",
         "no network adapter could be opened"},
        {"Message", "ER_CONNECT", "Unable to connect to the device.", "a change on the device failed"},
        {"Message", "ER_LOGIN", "Unable to login the deivce.",
         "the login failed (wrong password or no answer)"},
        {"Message", "ErIPAddr", "The IP Address entered is invalid.", "IP page: bad address"},
        {"Message", "ErSubnetMask", "The Subnet Mask entered is invalid.", "IP page: bad subnet mask"},
        {"Message", "ErIPSameAsLocahost", "The IP Address is the same as local host IP.",
         "IP page: the PC's own address"},
        {"Message", "ErDefaultGateway", "The Default Gateway entered is invalid.", "IP page: bad gateway"},
        {"Message", "ER_Empty_SSID", "No SSID", "SSID page: empty network name"},
        {"Message", "ER_WEPKey", "You have entered an incorrect WEP key. Please try again.",
         "WEP page: bad key"},
        {"Message", "ER_WEP64", {}, "WEP page: bad 64-bit key", "ER_WEPKey"},
        {"Message", "ER_WEP64Hex", {}, "WEP page: bad 64-bit hexadecimal key", "ER_WEPKey"},
        {"Message", "ER_WEP128", {}, "WEP page: bad 128-bit key", "ER_WEPKey"},
        {"Message", "ER_WEP128Hex", {}, "WEP page: bad 128-bit hexadecimal key", "ER_WEPKey"},
        {"Message", "ER_PSKKeyHex", "Passphrase should be 64 hex digits.",
         "WPA-PSK page: bad hexadecimal key"},
        {"Message", "ER_PSKKey", "Passphrase should be between 8 to 63 charachers in ASCII format.",
         "WPA-PSK page: bad pass phrase"},
        {"Message", "ER_PIN_Code", "Invaild PIN Code", "WPS page: bad PIN"},
        {"Message", "ER_SSID", "Invaild SSID", "WPS page: bad SSID"},
        {"Message", "ER_FILE_UG", "Unable to open the user guide.", "the user guide cannot be opened"},
        {"Message", "ER_FILE_QIG", "Unable to open the quick installation guide.",
         "launcher: the quick installation guide is missing or cannot be opened"},
        {"Message", "ER_FILE_ProductReg", "Unable to open the product registration.",
         "launcher: the registration target is missing or cannot be opened"},
        {"Message", "MSG_InstAcrobat", "Acrobat Reader is not installed. Would you like to install it now?",
         "offer to install the PDF reader"},
        {"Message", "ER_FILE_Acrobat", "Unable to find Acrobat Reader setup file.",
         "the PDF reader's installer is missing"},
        {"Message", "ER_SAVE_FILE", "Unable to save the settings to this file.",
         "confirmation page: the summary could not be saved (the earlier file is kept)"},
        {"Message", "ER_SSID_Bytes",
         "The SSID is too long: it may have at most 32 bytes, and an accented letter takes two or more of "
         "them.",
         "SSID too long only because of accented letters"},
        {"Message", "ER_WEP64_Bytes",
         "A 64-bit WEP key is 5 bytes of text, and an accented letter takes two or more of them. Please try "
         "again.",
         "64-bit WEP key too long only because of accented letters"},
        {"Message", "ER_WEP128_Bytes",
         "A 128-bit WEP key is 13 bytes of text, and an accented letter takes two or more of them. Please "
         "try again.",
         "128-bit WEP key too long only because of accented letters"},
        {"Message", "ER_PSKKey_Bytes",
         "The passphrase is too long: it may have at most 63 bytes, and an accented letter takes two or more "
         "of them.",
         "pass phrase too long only because of accented letters"},
        {"Message", "DR_AdapterDown",
         "%1: skipped, the adapter is down. If the device is connected to it, bring it up (ip link set %1 "
         "up).",
         "a line of the network check's report"},
        {"Message", "DR_AdapterNoCarrier",
         "%1: skipped, no link (no cable, or the other end is switched off). Check the cable and that the "
         "device is on.",
         "a line of the network check's report"},
        {"Message", "DR_AdapterLoopback", "%1: skipped, the loopback adapter never reaches a device.",
         "a line of the network check's report"},
        {"Message", "DR_AdapterNotLoopback", "%1: skipped, the demo searches on the loopback adapter only.",
         "a line of the network check's report"},
        {"Message", "DR_AdapterNoBroadcast",
         "%1: skipped, it cannot broadcast (a VPN or point-to-point link). Connect the device to an Ethernet "
         "or wireless LAN adapter.",
         "a line of the network check's report"},
        {"Message", "DR_AdapterNotChosen", "%1: skipped, not among the adapters chosen for the search.",
         "a line of the network check's report"},
        {"Message", "DR_WhyLength", "wrong length", "a line of the network check's report"},
        {"Message", "DR_WhyMagic", "foreign magic", "a line of the network check's report"},
        {"Message", "DR_WhyVersion", "not ours (unknown version)", "a line of the network check's report"},
        {"Message", "DR_WhyEcho", "our own echo", "a line of the network check's report"},
        {"Message", "DR_WhyPeer", "not ours (another device)", "a line of the network check's report"},
        {"Message", "DR_WhyUnexpected", "not an answer to the search",
         "a line of the network check's report"},
        {"Message", "DR_FwRule", "table %1 %2, chain %3, rule handle %4",
         "a line of the network check's report"},
        {"Message", "DR_FwPolicy", "table %1 %2, chain %3, by its policy",
         "a line of the network check's report"},
        {"Message", "DR_AdapterUsed", "%1: used for the search (address %2, mask %3).",
         "a line of the network check's report"},
        {"Message", "DR_AdapterNoIPv4",
         "%1: skipped, it has no IPv4 address. Give it one in the device's subnet (by DHCP, or ip addr add "
         "ADDRESS/24 dev %1).",
         "a line of the network check's report"},
        {"Message", "DR_AdapterNoSocket",
         "%1: skipped, port %2 could not be opened on it; another program may be using the port.",
         "a line of the network check's report"},
        {"Message", "DR_Sent", "%1: the search went out from %2.", "a line of the network check's report"},
        {"Message", "DR_SendFailed", "%1: the system refused to send the search.",
         "a line of the network check's report"},
        {"Message", "DR_DeviceFound", "Device found on %1: %2 (%3) at %4.",
         "a line of the network check's report"},
        {"Message", "DR_OtherSubnet",
         "%1: device %2 answered from %3, outside the adapter's subnet (%4, mask %5). The wizard can still "
         "set it up, but to reach it otherwise (its web page, ping) give %1 an address in the device's "
         "subnet as well, or give the device an address in the adapter's subnet.",
         "a line of the network check's report"},
        {"Message", "DR_NothingBack", "%1: nothing came back.", "a line of the network check's report"},
        {"Message", "DR_Dropped", "%1: %2 datagram(s) from %3 dropped: %4.",
         "a line of the network check's report"},
        {"Message", "DR_RpFilter",
         "%1: strict reverse-path filtering is on (rp_filter=%2), so the answer of a device in another "
         "subnet is dropped before the wizard sees it. To let it through: sysctl -w "
         "net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.%1.rp_filter=0 (or =2, loose, when the host has a "
         "default route).",
         "a line of the network check's report"},
        {"Message", "DR_FirewallUnknown",
         "The firewall could not be checked (%1). As root, nft list ruleset shows its rules; one that drops "
         "UDP datagrams to port %2 keeps the device's answers away.",
         "a line of the network check's report"},
        {"Message", "DR_Firewall",
         "%1: the firewall drops UDP datagrams to port %2 (%3), so the device's answers never reach the "
         "wizard. Allow them, for example: nft insert rule %4 iifname \"%1\" udp dport %2 accept",
         "a line of the network check's report"},
        {"Message", "DR_FirewallMaybe",
         "%1: a firewall rule may drop UDP datagrams to port %2 (%3), depending on the sender. See it with: "
         "nft -a list chain %4",
         "a line of the network check's report"},
        {"Message", "DR_FirewallOk", "The firewall lets UDP datagrams to port %1 through.",
         "a line of the network check's report"},
        {"Message", "DR_NoAdapter",
         "No adapter can search for the device: connect the device to an Ethernet adapter that is up and has "
         "an IPv4 address.",
         "a line of the network check's report"},
        {"Message", "DR_RpDropped",
         "The reverse-path filter dropped %1 datagram(s) during the search: a device in another subnet "
         "probably answered.",
         "a line of the network check's report"},
        {"Message", "DR_NoDevice", "No device found.", "a line of the network check's report"},
        {"Message", "DR_Found", "%1 device(s) found.", "a line of the network check's report"},
    };
}

// The [String] keys. First comes one entry for each item CGlobalVar::DisplayTextKeys returns, in
// its order, then the page notes and captions. Only the latter go through Shown, so only they name
// a page and a control for the fit checks; the display texts keep Page and Control empty.
QList<CIniKey> StringKeys() {
    QList<CIniKey> keys;
    // Key and default come from the item itself, so a default changed in CGlobalVar changes in
    // this table too. All of these entries share one description.
    for (const CGlobalVar::DisplayTextKey& text : CGlobalVar::DisplayTextKeys())
        keys.append({"String", text.Key, text.Default, "display text of a wireless option"});
    // Class names of the two pages these texts appear on, written once so that every entry below
    // names its page the same way.
    const char setWl[] = "TFrameSetWlMethod";
    const char wps[] = "TFrameWPSMethod";
    // The access-point and bridge variants come in pairs that name the same control. LbPBCInfo,
    // LbPINInfo, LbWPSMethodMsg, LbSSID and LbDevPIN each receive one of two texts, depending on
    // the mode, and each text is measured against that control.
    keys << Shown({"String", "SetWlMethod_AP_MODE_MSG", "", "wireless method page, access point"}, setWl,
                  "LbSetWlMsg")
         << Shown({"String", "SetWlMethod_BRIDGE_MODE_MSG", "", "wireless method page, bridge"}, setWl,
                  "LbSetWlMsg")
         << Shown({"String", "WPSMethod_AP_MODE_PBC_MSG", "", "WPS page, access point: push button note"},
                  wps, "LbPBCInfo")
         << Shown({"String", "WPSMethod_AP_MODE_PIN_MSG", "", "WPS page, access point: PIN note"}, wps,
                  "LbPINInfo")
         << Shown({"String", "WPSMethod_AP_MODE_MSG", "", "WPS page, access point: note"}, wps,
                  "LbWPSMethodMsg")
         << Shown({"String", "WPSMethod_AP_MODE_SSID", "Wireless Device SSID:",
                   "WPS page, access point: SSID "
                   "caption"},
                  wps, "LbSSID")
         << Shown({"String", "WPSMethod_AP_MODE_DevPIN", "Wireless Device PIN:",
                   "WPS page, access point: PIN "
                   "caption"},
                  wps, "LbDevPIN")
         << Shown({"String", "WPSMethod_BRIDGE_MODE_PBC_MSG", "", "WPS page, bridge: push button note"}, wps,
                  "LbPBCInfo")
         << Shown({"String", "WPSMethod_BRIDGE_MODE_PIN_MSG", "", "WPS page, bridge: PIN note"}, wps,
                  "LbPINInfo")
         << Shown({"String", "WPSMethod_BRIDGE_MODE_MSG", "", "WPS page, bridge: note"}, wps,
                  "LbWPSMethodMsg")
         << Shown({"String", "WPSMethod_BRIDGE_MODE_SSID", "AP SSID:", "WPS page, bridge: SSID caption"}, wps,
                  "LbSSID")
         << Shown({"String", "WPSMethod_BRIDGE_MODE_DevPIN", "Device PIN:", "WPS page, bridge: PIN caption"},
                  wps, "LbDevPIN");
    // Built once, because the only caller is the static initialiser in ProgramKeys.
    return keys;
}

// Texts a page puts on its controls when it is entered, from its own section.
QList<CIniKey> PageKeys() {
    // In these entries the section is the page's own class name, so each key sits in the section
    // of the page that shows it. The progress window's keys at the end are not shown on a page
    // control and so do not go through Shown.
    const char setup[] = "TFrameSetupMethod";
    const char confirm[] = "TFrameWlProfConfirm";
    // Two or more keys can serve the same control as alternatives. BtnNext of the setup-method
    // page takes BtnNext_DHCP or BtnNext_STATIC depending on the chosen method, and LbInfo1 and
    // LbInfo2 of the confirmation page take the WEP or the WPA-PSK captions.
    return {
        Shown({setup, "BtnNext_DHCP", "Configure", "Next button when DHCP is chosen"}, setup, "BtnNext"),
        Shown({setup, "BtnNext_STATIC", "Next", "Next button when a static address is chosen"}, setup,
              "BtnNext"),
        Shown({confirm, "LbWEPMode", "WEP Key Length:", "row caption with WEP"}, confirm, "LbInfo1"),
        Shown({confirm, "LbAuthen", "Authentication:", "row caption with WEP"}, confirm, "LbInfo2"),
        Shown({confirm, "LbKey", "Key:", "row caption with WEP or WPA-PSK"}, confirm, "LbInfo3"),
        Shown({confirm, "LbWPAMode", "WPA Mode:", "row caption with WPA-PSK"}, confirm, "LbInfo1"),
        Shown({confirm, "LbCipher", "Cipher Type:", "row caption with WPA-PSK"}, confirm, "LbInfo2"),
        Shown({confirm, "BtnNext_AP", "Configure", "Next button, access point"}, confirm, "BtnNext"),
        Shown({confirm, "BtnNext_BRIDGE", "Connect", "Next button, bridge"}, confirm, "BtnNext"),
        Shown({confirm, "LbWirelessInfo_AP", "Wireless Settings", "heading, access point"}, confirm,
              "LbWirelessInfo"),
        Shown({confirm, "LbWirelessInfo_BRIDGE", "Wireless Profile", "heading, bridge"}, confirm,
              "LbWirelessInfo"),
        {"FormProgress", "Waiting_Login", "Logging in to the device",
         "what a screen reader says the progress window waits for: the login"},
        {"FormProgress", "Waiting_Send", "Sending the change to the device", "... the page's request"},
        {"FormProgress", "Waiting_Settle", "Waiting for the device to take the new settings",
         "... the device settling"},
        {"FormProgress", "Waiting_Read", "Reading the device's settings", "... the configuration read"},
    };
}
} // namespace

// Joins the groups in the order Product, Setting, Message, String, page sections. The
// function-local static is built on the first call, only once even when threads race for it, and
// the returned reference stays valid until the program ends; later calls rebuild nothing.
const QList<CIniKey>& ProgramKeys() {
    // Each + appends a whole group after the previous one, so the order inside every group is kept
    // as written.
    static const QList<CIniKey> keys =
        ProductKeys() + SettingKeys() + MessageKeys() + StringKeys() + PageKeys();
    return keys;
}
