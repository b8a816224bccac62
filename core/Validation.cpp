/*
 * Entry checks run as plain functions over the typed text. Each returns a CCheck that either
 * passes or carries a [Message] key, and CheckMessage later turns that key into text through
 * kMessages and the settings file. Address boxes go through IsOctet and BoxNumber into a
 * host-order value, and the mask and gateway rules then work on it bitwise. Names, keys and
 * passphrases are measured in UTF-8 bytes. When text fits by its character count but not by its
 * byte count, a separate key is returned so the user learns why it failed.
 */
#include "core/Validation.h"

#include "core/GlobalVar.h"
#include "core/Utils.h"

#include <algorithm>
#include <cstring>

namespace {
struct MessageText {
    const char* Key;
    const char* Default; // nullptr: the text read for "ER_WEPKey"
};

const char kWEPKeyKey[] = "ER_WEPKey";
const char kWEPKeyDefault[] = "You have entered an incorrect WEP key. Please try again.";

// A key missing from this table still gets a text, because CheckMessage then uses the key itself
// as the default.
const MessageText kMessages[] = {
    {"ErIPAddr", "The IP Address entered is invalid."},
    {"ErSubnetMask", "The Subnet Mask entered is invalid."},
    {"ErIPSameAsLocahost", "The IP Address is the same as local host IP."},
    {"ErDefaultGateway", "The Default Gateway entered is invalid."},
    {"ER_Empty_SSID", "No SSID"},
    {kWEPKeyKey, kWEPKeyDefault},
    {"ER_WEP64", nullptr},
    {"ER_WEP64Hex", nullptr},
    {"ER_WEP128", nullptr},
    {"ER_WEP128Hex", nullptr},
    {"ER_PSKKeyHex", "Passphrase should be 64 hex digits."},
    {"ER_PSKKey", "Passphrase should be between 8 to 63 charachers in ASCII format."},
    {"ER_PIN_Code", "Invaild PIN Code"},
    {"ER_SSID_Bytes",
     "The SSID is too long: it may have at most 32 bytes, and an accented letter takes two or "
     "more of them."},
    {"ER_WEP64_Bytes",
     "A 64-bit WEP key is 5 bytes of text, and an accented letter takes two or more of them. "
     "Please try again."},
    {"ER_WEP128_Bytes", "A 128-bit WEP key is 13 bytes of text, and an accented letter takes two or more of "
                        "them. Please try again."},
    {"ER_PSKKey_Bytes",
     "The passphrase is too long: it may have at most 63 bytes, and an accented letter takes "
     "two or more of them."},
    {"ER_SSID", "Invaild SSID"},
};

// A default CCheck has a null Key, which Ok() reads as passed.
constexpr CCheck kPassed{};
constexpr CCheck kBadIP{"ErIPAddr"};
constexpr CCheck kBadMask{"ErSubnetMask"};
constexpr CCheck kBadGateway{"ErDefaultGateway"};

constexpr int kSSIDBytes = 32;
constexpr CCheck kSSIDBytesTooMany{"ER_SSID_Bytes"};

// Lengths are what the device receives: the UTF-8 bytes.
int ByteLength(const QString& text) {
    return static_cast<int>(text.toUtf8().size());
}

// ASCII digits only: other scripts' digits do not read as numbers.
bool IsDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A box the address control would hold: one to three digits, at most 255.
bool IsOctet(const QString& box) {
    const QString text = box.trimmed();
    // The three-digit limit is tested before toUInt, so a long run of digits never reaches the
    // range test; "007" passes and reads as 7.
    return IsDigits(text) && text.size() <= 3 && text.toUInt() <= 255;
}

bool AllOctets(const IPBoxes& boxes) {
    return std::all_of(boxes.begin(), boxes.end(), IsOctet);
}

bool AllEmpty(const IPBoxes& boxes) {
    return std::all_of(boxes.begin(), boxes.end(), [](const QString& box) { return box.isEmpty(); });
}

unsigned BoxNumber(const QString& box) {
    // Clamped to 255 so that a box read without IsOctet, as IPText and IPValue read it, cannot
    // spill into the next byte; empty or non-numeric text reads as 0.
    return std::min(box.trimmed().toUInt(), 255u);
}

bool IsContiguousMask(uint32_t mask) {
    const uint32_t hostBits = ~mask;
    return (hostBits & (hostBits + 1)) == 0;
}

// The host part under the mask is neither all zeros nor all ones.
bool IsHostAddress(uint32_t address, uint32_t mask) {
    const uint32_t host = address & ~mask;
    return host != 0 && host != ~mask;
}

CCheck CheckAddress(const IPBoxes& ip) {
    if (!AllOctets(ip))
        return kBadIP;
    const uint32_t address = IPValue(ip);
    if (address == 0 || address >= 0xE0000000u || (address >> 24) == 127)
        return kBadIP;
    return kPassed;
}

CCheck CheckMask(const IPBoxes& mask) {
    if (!AllOctets(mask))
        return kBadMask;
    const uint32_t value = IPValue(mask);
    // IsContiguousMask accepts both 0 and all ones, so those two are refused here by name.
    if (value == 0 || value == 0xFFFFFFFFu || !IsContiguousMask(value))
        return kBadMask;
    return kPassed;
}

CCheck CheckGateway(const IPBoxes& gateway, uint32_t address, uint32_t mask) {
    // Tested before AllOctets, because empty boxes would fail IsOctet.
    if (AllEmpty(gateway))
        return kPassed;
    if (!AllOctets(gateway))
        return kBadGateway;
    const uint32_t value = IPValue(gateway);
    if ((value & mask) != (address & mask) || !IsHostAddress(value, mask))
        return kBadGateway;
    return kPassed;
}

// Too long only because letters outside ASCII take more than one byte each: told apart, as the user
// counted characters.
bool TooManyBytesOnly(const QString& text, int maxBytes) {
    // Example: a 30-character SSID holding three "é" is 33 bytes, so it fits 32 by characters but
    // not by bytes, and the result is ER_SSID_Bytes.
    return text.size() <= maxBytes && ByteLength(text) > maxBytes;
}

CCheck CheckSSIDText(const QString& ssid, CCheck failed) {
    if (TooManyBytesOnly(ssid, kSSIDBytes))
        return kSSIDBytesTooMany;
    // Reached for empty text, or for text too long even by characters, such as 40 ASCII letters.
    if (ssid.isEmpty() || ByteLength(ssid) > kSSIDBytes)
        return failed;
    return kPassed;
}
} // namespace

QString CheckMessage(const CCheck& check) {
    if (check.Ok())
        return {};
    // Matched by string content with qstrcmp, not by pointer, so a key spelled out elsewhere still
    // finds its entry.
    const auto* entry = std::find_if(std::begin(kMessages), std::end(kMessages),
                                     [&](const MessageText& m) { return qstrcmp(m.Key, check.Key) == 0; });
    if (entry == std::end(kMessages))
        return g_Var.Message(check.Key, check.Key);
    if (entry->Default)
        return g_Var.Message(entry->Key, entry->Default);
    // Entries with a null default read their own key directly, and fall back to the ER_WEPKey
    // text, which the settings file can also override.
    return g_Var.Ini->ReadString("Message", entry->Key, g_Var.Message(kWEPKeyKey, kWEPKeyDefault));
}

IPBoxes SplitIPText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    IPBoxes boxes;
    // At most three parts go into the first boxes, so "1.2" leaves the third and fourth boxes
    // empty.
    for (int n = 0; n < 3 && n < parts.size(); ++n)
        boxes[std::size_t(n)] = parts[n];
    if (parts.size() > 3)
        boxes[3] = parts.mid(3).join(QLatin1Char('.'));
    return boxes;
}

QString IPText(const IPBoxes& boxes) {
    if (AllEmpty(boxes))
        return {};
    QStringList numbers;
    for (const QString& box : boxes)
        numbers << QString::number(BoxNumber(box));
    return numbers.join(QLatin1Char('.'));
}

uint32_t IPValue(const IPBoxes& boxes) {
    uint32_t value = 0;
    for (const QString& box : boxes)
        value = (value << 8) | BoxNumber(box);
    return value;
}

bool AvoidBroadcastOctet(IPBoxes& ip) {
    // Only a well-formed 255 is replaced; "256" fails IsOctet and is left for the checks to
    // reject.
    if (!IsOctet(ip[3]) || BoxNumber(ip[3]) != 255)
        return false;
    // Going through IPText also rewrites the other boxes in their numeric form, so " 010" becomes
    // "10".
    IPBoxes written = SplitIPText(IPText(ip));
    written[3] = QStringLiteral("254");
    ip = written;
    return true;
}

CCheck CheckLanSettings(const IPBoxes& ip, const IPBoxes& mask, const IPBoxes& gateway,
                        const QString& localIP) {
    if (const CCheck check = CheckAddress(ip); !check.Ok())
        return check;
    if (const CCheck check = CheckMask(mask); !check.Ok())
        return check;
    const uint32_t address = IPValue(ip);
    const uint32_t maskValue = IPValue(mask);
    if (!IsHostAddress(address, maskValue))
        return kBadIP;
    // Compared as text, so localIP must be in IPText's form; an empty localIP never matches,
    // because a passed address always gives non-empty text.
    if (IPText(ip) == localIP)
        return CCheck{"ErIPSameAsLocahost"};
    return CheckGateway(gateway, address, maskValue);
}

CCheck CheckSSID(const QString& ssid) {
    return CheckSSIDText(ssid, CCheck{"ER_Empty_SSID"});
}

CCheck CheckWEPKey(int lengthCode, const QString& key, int* kind) {
    // max is the hex-digit length: 26 for code 1 and 10 for every other code.
    const int max = lengthCode == 1 ? 26 : 10;
    const int length = ByteLength(key);
    // A text key is max/2 bytes (5 or 13). It is tested first, so a 5-byte key counts as text even
    // when it looks like hex.
    if (length == max / 2) {
        if (kind)
            *kind = WEP_KEY_TEXT;
        return kPassed;
    }
    const bool hexLength = length == max;
    if (hexLength && IsHexString(key)) {
        if (kind)
            *kind = WEP_KEY_HEX;
        return kPassed;
    }
    // The character count is right but the byte count is not: "clé12" is 5 characters and 6 bytes,
    // which gives ER_WEP64_Bytes.
    const bool textTooManyBytes = key.size() == max / 2;
    switch (lengthCode) {
    case 0:
        // Order of choice: byte excess first, then a key of hex length with a non-hex digit, then
        // any other length.
        return CCheck{textTooManyBytes ? "ER_WEP64_Bytes" : hexLength ? "ER_WEP64Hex" : "ER_WEP64"};
    case 1:
        return CCheck{textTooManyBytes ? "ER_WEP128_Bytes" : hexLength ? "ER_WEP128Hex" : "ER_WEP128"};
    default:
        // Codes other than 0 and 1 were measured against 10 like a 64-bit key, but they get the
        // general message.
        return CCheck{kWEPKeyKey};
    }
}

QString StoredWEPKey(const QString& key, int kind) {
    return kind == WEP_KEY_HEX ? key.toUpper() : key;
}

CCheck CheckPassPhrase(const QString& passPhrase) {
    // Tested before the 64-byte case, so text of 63 characters or fewer that runs past 63 bytes
    // gets the byte message and not the hex one.
    if (TooManyBytesOnly(passPhrase, 63))
        return CCheck{"ER_PSKKey_Bytes"};
    const int length = ByteLength(passPhrase);
    // Exactly 64 bytes is read only as a hex key, so 64 bytes of other text fails with
    // ER_PSKKeyHex.
    if (length == 64)
        return IsHexString(passPhrase) ? kPassed : CCheck{"ER_PSKKeyHex"};
    if (length >= 8 && length <= 63)
        return kPassed;
    return CCheck{"ER_PSKKey"};
}

void ResetProfileKeys(_tag_AP_ROFIILE& profile) {
    profile.Auth = 0;
    profile.WEPKeyLen = 0;
    profile.WEPKeyIndex = 1;
    // Clears the whole array, so no byte of an earlier key is left behind.
    std::memset(profile.WEPKey, 0, sizeof profile.WEPKey);
    profile.WPAMode = 2;
    profile.WPACipher = 2;
    std::memset(profile.PassPhrase, 0, sizeof profile.PassPhrase);
}

int32_t CipherOfWPAMode(int32_t wpaMode) {
    // Modes 0 and 1 keep the cipher of the same number; every other mode gets 2.
    return wpaMode == 0 || wpaMode == 1 ? wpaMode : 2;
}

CCheck CheckWPSPin(const QString& pin) {
    // The size is tested first; IsDigits then refuses any digit outside ASCII.
    if (pin.size() != 8 || !IsDigits(pin))
        return CCheck{"ER_PIN_Code"};
    return kPassed;
}

CCheck CheckWPSSSID(const QString& ssid) {
    return CheckSSIDText(ssid, CCheck{"ER_SSID"});
}
