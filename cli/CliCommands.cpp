/*
 * Runs one command-line command against a device and prints its result, either as indented JSON or
 * as aligned text rows. RunCliCommand looks the command name up and calls a CCommandRun method.
 * Most methods check what they can before any traffic, then Connect (select, then log in) through
 * the session. Changes are written into g_Var's new settings, sent through the session's engine,
 * and usually read back into g_Var's current settings. The output is built from those globals, so
 * each step depends on the one before it having filled them.
 */
#include "cli/CliCommands.h"

#include "cli/CliDoctor.h"
#include "cli/CliTexts.h"
#include "core/GlobalVar.h"
#include "core/Utils.h"
#include "core/Validation.h"
#include "core/WPSStatus.h"
#include "protocol/wire/Packet.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace CliTimes;

namespace {
// The status codes FollowWps acts on; any other status is recorded and printed, and the wait goes
// on.
enum : int32_t { WPS_IDLE = 1, WPS_FAIL = 2, WPS_START = 3, WPS_CONFIGURED = 34 };

// Every failure that comes after traffic has started ends here with the NoAnswer exit. That covers
// a missing reply, a failed read-back and a failed WPS run. The message comes from g_Var's text
// table, with the English text as its default.
CCliResult ConnectFailed() {
    return {CliExit::NoAnswer, g_Var.Message("ER_CONNECT", "Unable to connect to the device.")};
}

// A failed input check gives the Invalid exit with the check's own message.
CCliResult Refused(const CCheck& check) {
    return {CliExit::Invalid, CheckMessage(check)};
}

// Converts with an explicit length, so the view need not end in a null byte.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Device-supplied text for the terminal (JSON escapes on its own).
QString Shown(std::string_view text) {
    return EscapeControls(Text(text));
}

// A negative field width pads on the right, so the label is left-aligned in 16 characters. For
// example, "Mode:" gets 11 spaces, then a space, the value and a newline.
QString Row(const QString& label, const QString& value) {
    return QStringLiteral("%1 %2\n").arg(label, -16).arg(value);
}

// Flushed after each write so progress lines show up before long waits.
void Print(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// One command run: its options, the session, and where its output goes.
class CCommandRun {
public:
    // Keeps references only, so the options and the session must outlive the run.
    CCommandRun(const CCliOptions& options, CCliSession& session) : o(options), s(session) {}

    CCliResult Discover();
    CCliResult Show();
    CCliResult SetMode();
    CCliResult SetIP();
    CCliResult SetWireless();
    CCliResult Survey();
    CCliResult Wps();

private:
    // Prints exactly one form, chosen by o.Json, so JSON output never mixes with text rows.
    void Emit(const QJsonObject& json, const QString& text) const;
    // Progress for a person watching; nothing in JSON output.
    void Progress(const QString& line) const;
    // The device chosen, logged in, its configuration read.
    CCliResult Connect();
    // The settings page's ending: the device accepted, a pause while it applies them, the read-back.
    CCliResult Apply(const std::function<void(unsigned)>& send, int waitCmd);
    CCliResult ChangeIP();
    CCliResult CheckStaticIP(const IPBoxes& ip, const IPBoxes& mask, const IPBoxes& gateway);
    CCliResult FillProfile();
    CCliResult FollowWps(const QElapsedTimer& attempt, QJsonArray& statuses);
    CCliResult EndWps(bool readConfig, QJsonArray& statuses, const QString& end);

    const CCliOptions& o;
    CCliSession& s;
    QJsonObject m_Wps; // the WPS run's output
};

void CCommandRun::Emit(const QJsonObject& json, const QString& text) const {
    Print(o.Json ? QJsonDocument(json).toJson(QJsonDocument::Indented) : text.toUtf8());
}

void CCommandRun::Progress(const QString& line) const {
    if (!o.Json)
        Print((line + '\n').toUtf8());
}

// Logs in only after the device was selected, and returns the login's result unchanged.
CCliResult CCommandRun::Connect() {
    if (CCliResult result = s.SelectDevice(o.Device); !result.Ok())
        return result;
    return s.Login();
}

// ---- output forms

QJsonObject DeviceJson(const DeviceRecord& d) {
    return {{"name", Text(TextOf(d.Name))},
            {"mac", MacToStr(d.MAC)},
            {"ip", IPv4ToText(d.IP)},
            {"localIp", IPv4ToText(d.LocalIP)},
            {"localMask", IPv4ToText(d.LocalMask)}};
}

QJsonObject LanJson(const IPSetting& ip) {
    return {{"dhcp", ip.DHCP != 0},
            {"ip", IPv4ToText(ip.IP)},
            {"mask", IPv4ToText(ip.Mask)},
            {"gateway", IPv4ToText(ip.Gateway)}};
}

QString LanText(const IPSetting& ip) {
    return Row("IP mode:", ip.DHCP ? "DHCP" : "Static") + Row("IP Address:", IPv4ToText(ip.IP)) +
           Row("Subnet:", IPv4ToText(ip.Mask)) + Row("Gateway:", IPv4ToText(ip.Gateway));
}

QJsonObject ModeJson(int32_t mode) {
    return {{"mode", ModeKeyword(mode)}, {"modeCode", mode}};
}

// A zero entry ends the list. For example, channels 1 to 13 followed by zeros give 13 entries; a
// list with no zero runs to the end of the array.
QJsonArray ChannelsJson(const _tag_AP_ROFIILE& p) {
    QJsonArray channels;
    for (std::size_t n = 0; n < sizeof p.ChannelList && p.ChannelList[n]; ++n)
        channels.append(p.ChannelList[n]);
    return channels;
}

// The profile without its keys: the device never reports them.
QJsonObject ProfileJson(const _tag_AP_ROFIILE& p) {
    QJsonObject json{{"ssid", Text(TextOf(p.SSID))}, {"stdChannel", p.StdChannel},
                     {"extChannel", p.ExtChannel},   {"channels", ChannelsJson(p)},
                     {"wlMode", p.WlMode},           {"wlModeText", WirelessModeText(p.WlMode)},
                     {"security", p.Security},       {"securityText", SecurityText(p.Security)}};
    // Only codes 1 and 2 carry extra fields. ProfileText makes the same split, so both forms show
    // the same fields, and other codes show only the common ones.
    if (p.Security == 1) {
        json.insert("wepKeyLen", p.WEPKeyLen);
        json.insert("auth", p.Auth);
    } else if (p.Security == 2) {
        json.insert("wpaMode", p.WPAMode);
        json.insert("wpaCipher", p.WPACipher);
    }
    return json;
}

QString ProfileText(const _tag_AP_ROFIILE& p) {
    QStringList channels;
    // Reuses ChannelsJson so the text and JSON forms always list the same channels.
    for (const QJsonValue channel : ChannelsJson(p))
        channels << QString::number(channel.toInt());
    QString text = Row("SSID", Shown(TextOf(p.SSID))) +
                   Row("Channel:", QStringLiteral("%1 (extension %2)").arg(p.StdChannel).arg(p.ExtChannel)) +
                   Row("Channel list:", channels.join(' ')) +
                   Row("Wireless Mode:", WirelessModeText(p.WlMode)) +
                   Row("Security Mode:", SecurityText(p.Security));
    if (p.Security == 1)
        text += Row("WEP Key Length:", WEPLengthText(p.WEPKeyLen)) + Row("Authentication:", AuthText(p.Auth));
    else if (p.Security == 2)
        text += Row("WPA Mode:", WPAModeText(p.WPAMode)) + Row("Cipher Type:", CipherText(p.WPACipher));
    return text;
}

QJsonObject SurveyJson(const SurveyRecord& r) {
    return {{"ssid", Text(TextOf(r.SSID))},
            {"bssid", MacToStr(r.BSSID)},
            {"signal", r.Signal},
            {"channel", r.Channel},
            {"encryption", r.Encryption},
            {"encryptionText", EncryptionText(r.Encryption)},
            {"auth", r.Auth},
            {"authText", SurveyAuthText(r.Auth)},
            {"extra", r.Extra},
            {"wps", r.WPS},
            {"marked", r.Marked}};
}

QString SurveyLine(const SurveyRecord& r) {
    // The widths match the header built in Survey. Positive widths right-align Signal and Channel,
    // and negative widths left-align the rest. The SSID comes last and is unpadded.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
        .arg(QString::number(r.Signal) + '%', 6)
        .arg(r.Channel, 7)
        .arg(EncryptionText(r.Encryption), -10)
        .arg(SurveyAuthText(r.Auth), -16)
        .arg(r.WPS ? "yes" : "no", -3)
        .arg(MacToStr(r.BSSID), -17)
        .arg(Shown(TextOf(r.SSID)));
}

// ---- commands

CCliResult CCommandRun::Discover() {
    // The session fills found. A failed discovery returns before anything is printed.
    std::vector<DeviceRecord> found;
    if (CCliResult result = s.Discover(found); !result.Ok())
        return result;
    QJsonArray devices;
    QString text = QStringLiteral("%1 %2 %3 %4\n")
                       .arg("Name", -33)
                       .arg("MAC", -17)
                       .arg("Device IP", -15)
                       .arg("Local IP");
    for (const DeviceRecord& device : found) {
        const QJsonObject json = DeviceJson(device);
        devices.append(json);
        text += QStringLiteral("%1 %2 %3 %4\n")
                    .arg(Shown(TextOf(device.Name)), -33)
                    .arg(json["mac"].toString(), -17)
                    .arg(json["ip"].toString(), -15)
                    .arg(json["localIp"].toString());
    }
    // Printed even when nothing was found: an empty array, or the header alone. The NoDevice exit
    // then follows, so scripts still get parseable output.
    Emit({{"devices", devices}}, text);
    if (found.empty())
        return {CliExit::NoDevice, QStringLiteral("No device found.")};
    return {};
}

CCliResult CCommandRun::Show() {
    if (CCliResult result = Connect(); !result.Ok())
        return result;
    // In bridge mode the station settings, which hold ClientPIN, need a read of their own. A
    // failed read gives NoAnswer.
    const bool bridge = g_Var.DeviceMode == DEVICE_WBRIDGE;
    if (bridge && !s.ReadStationConfig())
        return ConnectFailed();
    const _tag_AP_ROFIILE& profile = g_Var.CurProfile;
    // Zero-padded to eight digits; for example, 1234567 prints as "01234567".
    const QString wpsPin = QString::asprintf("%08u", uint32_t(profile.WPSPin));
    QJsonObject json = ModeJson(g_Var.DeviceMode);
    json.insert("device", DeviceJson(g_Var.Device));
    json.insert("lan", LanJson(g_Var.CurIP));
    json.insert("wireless", ProfileJson(profile));
    json.insert("wpsPin", wpsPin);
    QString text = Row("Device:", QStringLiteral("%1 (%2)").arg(Shown(TextOf(g_Var.Device.Name)),
                                                                MacToStr(g_Var.Device.MAC))) +
                   Row("Mode:", ModeText(g_Var.DeviceMode)) + LanText(g_Var.CurIP) + ProfileText(profile) +
                   Row("WPS PIN:", wpsPin);
    if (bridge) {
        json.insert("bridgePin", QString::fromLatin1(TextOf(g_Var.ClientPIN)));
        text += Row("Device PIN:", EscapeControls(QString::fromLatin1(TextOf(g_Var.ClientPIN))));
    }
    Emit(json, text);
    return {};
}

// The order matters: the request must first be accepted within kSettingMs. Then comes a pause of
// kSettleMs while the device applies it. Only then does ReadConfig refresh the current settings,
// so the output shows what the device reports.
CCliResult CCommandRun::Apply(const std::function<void(unsigned)>& send, int waitCmd) {
    if (!s.Change(send, waitCmd, kSettingMs, true))
        return ConnectFailed();
    s.Pause(kSettleMs);
    return s.ReadConfig() ? CCliResult{} : ConnectFailed();
}

CCliResult CCommandRun::SetMode() {
    // Any first argument other than "ap" selects DEVICE_WBRIDGE.
    const int32_t mode = o.Arguments[0] == "ap" ? DEVICE_AP : DEVICE_WBRIDGE;
    if (CCliResult result = Connect(); !result.Ok())
        return result;
    // When the device is already in that mode, nothing is sent and "changed" is false.
    const bool changed = g_Var.DeviceMode != mode;
    if (changed) {
        // Written before the send because the lambda reads g_Var.DeviceMode when it builds the
        // request.
        g_Var.DeviceMode = mode;
        // The mode page logs in again after a time-out without logging out first.
        const bool accepted = s.Change([this](unsigned ms) { s.Engine().SendSetMode(ms, g_Var.DeviceMode); },
                                       WAIT_SET_MODE, kSetModeMs, false);
        // Unlike Apply, there is no settle pause before the read-back.
        if (!accepted || !s.ReadConfig())
            return ConnectFailed();
    }
    QJsonObject json = ModeJson(g_Var.DeviceMode);
    json.insert("changed", changed);
    Emit(json, Row("Mode:", ModeText(g_Var.DeviceMode)));
    return {};
}

CCliResult CCommandRun::ChangeIP() {
    const IPSetting& n = g_Var.NewIP;
    const IPSetting& c = g_Var.CurIP;
    // All six fields are compared, DNS included. When every one matches, nothing is sent and the
    // current settings are reported as they are.
    const bool changed = n.DHCP != c.DHCP || n.IP != c.IP || n.Mask != c.Mask || n.Gateway != c.Gateway ||
                         n.DNS1 != c.DNS1 || n.DNS2 != c.DNS2;
    if (changed) {
        if (CCliResult result = Apply([this](unsigned ms) { s.Engine().SendIPSetting(ms); }, WAIT_IP_SETTING);
            !result.Ok())
            return result;
    }
    // CurIP here is either the read-back from Apply or the settings read at Connect.
    Emit({{"changed", changed}, {"lan", LanJson(g_Var.CurIP)}}, LanText(g_Var.CurIP));
    return {};
}

// Everything but the PC's own address is checked before any traffic; that one needs the adapter that
// heard the device.
CCliResult CCommandRun::CheckStaticIP(const IPBoxes& ip, const IPBoxes& mask, const IPBoxes& gateway) {
    // The first check, with no local address, refuses bad input before any traffic. The second
    // runs after Connect, with the address of the adapter that heard the device.
    if (const CCheck check = CheckLanSettings(ip, mask, gateway, QString()); !check.Ok())
        return Refused(check);
    if (CCliResult result = Connect(); !result.Ok())
        return result;
    if (const CCheck check = CheckLanSettings(ip, mask, gateway, s.Engine().LastLocalIP()); !check.Ok())
        return Refused(check);
    return {};
}

CCliResult CCommandRun::SetIP() {
    // For DHCP only the flag is set. The other NewIP fields keep what they held, and ChangeIP
    // decides from the comparison whether to send.
    if (o.Arguments[0] == "dhcp") {
        if (CCliResult result = Connect(); !result.Ok())
            return result;
        g_Var.NewIP.DHCP = 1;
        return ChangeIP();
    }
    // The mask is read by index, while the gateway is read with value(3), which gives an empty
    // string when the gateway is left out.
    IPBoxes ip = SplitIPText(o.Arguments[1]);
    const IPBoxes mask = SplitIPText(o.Arguments[2]);
    const IPBoxes gateway = SplitIPText(o.Arguments.value(3));
    // AvoidBroadcastOctet may change ip. The notice goes to stderr so that JSON on stdout stays
    // parseable.
    if (AvoidBroadcastOctet(ip))
        std::fprintf(stderr, "apwizard-cli: the IP address is taken as %s\n", qPrintable(IPText(ip)));
    if (CCliResult result = CheckStaticIP(ip, mask, gateway); !result.Ok())
        return result;
    g_Var.NewIP.DHCP = 0;
    g_Var.NewIP.IP = IPValue(ip);
    g_Var.NewIP.Mask = IPValue(mask);
    g_Var.NewIP.Gateway = IPValue(gateway);
    return ChangeIP();
}

// The choices of the profile pages, from the options; the key fields of "None" as the security page
// resets them.
CCliResult CCommandRun::FillProfile() {
    // Fills g_Var.NewProfile, which the send lambdas in SetWireless and Wps use as the request's
    // source.
    _tag_AP_ROFIILE& p = g_Var.NewProfile;
    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    const QString security = o.Value("security");
    const QString key = o.Value("key");
    CopyUtf8(p.SSID, o.Value("ssid"));
    p.StdChannel = 0;
    p.ExtChannel = 0;
    const QString mode = o.Value("mode", "bgn");
    // "bg" gives 0, "n" gives 6, and anything else, including the default "bgn", gives 9.
    p.WlMode = mode == "bg" ? 0 : mode == "n" ? 6 : 9; // the three the wireless mode page offers
    // The index follows the list order: none 0, wep 1, wpa-psk 2.
    p.Security = QStringList{"none", "wep", "wpa-psk"}.indexOf(security);
    if (security == "none") {
        ResetProfileKeys(p);
    } else if (security == "wep") {
        // The default authentication depends on the mode: auto for an access point, open for a
        // client. A client asking for auto is refused.
        const QString auth = o.Value("auth", ap ? "auto" : "open");
        if (!ap && auth == "auto")
            return {CliExit::Invalid, QStringLiteral("--auth auto is not offered in AP Client mode")};
        // "128" gives 1; any other value, or none, gives 0. SetWireless uses the same mapping for
        // its check.
        p.WEPKeyLen = o.Value("wep-bits") == "128" ? 1 : 0;
        int kind = WEP_KEY_TEXT;
        // Called here only for its out-parameter, the key kind, which StoredWEPKey needs.
        // SetWireless has already checked the key itself.
        CheckWEPKey(p.WEPKeyLen, key, &kind);
        CopyUtf8(p.WEPKey, StoredWEPKey(key, kind));
        p.Auth = QStringList{"open", "shared", "auto"}.indexOf(auth);
    } else {
        // With no --wpa the mode defaults to auto, index 2. The cipher is derived from the mode,
        // never taken from an option.
        p.WPAMode = QStringList{"wpa", "wpa2", "auto"}.indexOf(o.Value("wpa", "auto"));
        CopyUtf8(p.PassPhrase, key);
        p.WPACipher = CipherOfWPAMode(p.WPAMode);
    }
    return {};
}

CCliResult CCommandRun::SetWireless() {
    const QString security = o.Value("security");
    const QString key = o.Value("key");
    // SSID first, then the key for the chosen security. The first failure is reported, and every
    // check runs before Connect.
    CCheck check = CheckSSID(o.Value("ssid"));
    if (check.Ok() && security == "wep")
        check = CheckWEPKey(o.Value("wep-bits") == "128" ? 1 : 0, key);
    else if (check.Ok() && security == "wpa-psk")
        check = CheckPassPhrase(key);
    if (!check.Ok())
        return Refused(check);
    if (CCliResult result = Connect(); !result.Ok())
        return result;
    if (CCliResult result = FillProfile(); !result.Ok())
        return result;
    // The mode read at Connect picks both the request and the wait code it expects.
    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    const auto send = [this, ap](unsigned ms) {
        if (ap)
            s.Engine().SendWlSetting(ms);
        else
            s.Engine().SendWlStationSetting(ms);
    };
    if (CCliResult result = Apply(send, ap ? WAIT_WL_SETTING : WAIT_WL_STATION_SETTING); !result.Ok())
        return result;
    // Echoes NewProfile, the settings sent, rather than anything read back.
    const QString sentAs = ap ? "access point" : "station";
    Emit({{"changed", true}, {"sentAs", sentAs}, {"wireless", ProfileJson(g_Var.NewProfile)}},
         Row("Sent as:", sentAs) + ProfileText(g_Var.NewProfile));
    return {};
}

CCliResult CCommandRun::Survey() {
    if (CCliResult result = Connect(); !result.Ok())
        return result;
    // Sends the survey request and waits up to kSurveyMs for the reply. No reply gives NoAnswer.
    if (!s.Answered([this](unsigned ms) { s.Engine().SendSiteSurvey(ms); }, WAIT_SITE_SURVEY, kSurveyMs))
        return ConnectFailed();
    std::vector<SurveyRecord> list;
    s.Engine().GetSiteSurveyList(list);
    // Strongest first, and stable, so equal signals keep the device's order. For example, 80, 60,
    // 80 becomes the first 80, then the third 80, then 60.
    std::stable_sort(list.begin(), list.end(),
                     [](const SurveyRecord& a, const SurveyRecord& b) { return a.Signal > b.Signal; });
    QJsonArray points;
    QString text = QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                       .arg("Signal", 6)
                       .arg("Channel", 7)
                       .arg("Encryption", -10)
                       .arg("Authentication", -16)
                       .arg("WPS", -3)
                       .arg("BSSID", -17)
                       .arg("SSID");
    for (const SurveyRecord& record : list) {
        points.append(SurveyJson(record));
        text += SurveyLine(record);
    }
    Emit({{"accessPoints", points}}, text);
    return {};
}

// Optionally re-reads the configuration, then adds the status history and the final status text to
// m_Wps, prints it and reports success.
CCliResult CCommandRun::EndWps(bool readConfig, QJsonArray& statuses, const QString& end) {
    if (readConfig && !s.ReadConfig())
        return ConnectFailed();
    m_Wps.insert("statuses", statuses);
    m_Wps.insert("result", end);
    Emit(m_Wps, QStringLiteral("WPS: %1\n").arg(end));
    return {};
}

// The device's status events after it accepted the request, as the WPS page follows them.
CCliResult CCommandRun::FollowWps(const QElapsedTimer& attempt, QJsonArray& statuses) {
    // Two deadlines apply: kWPSRunMs counted from here, and kWPSGiveUpMs counted from before the
    // request was sent. The wait uses whichever has less left; with 5000 ms left on one and 2000
    // on the other, Next waits at most 2000 ms.
    QElapsedTimer running;
    running.start();
    QElapsedTimer sinceStart; // since "Start WSC Process"; not started until it arrives
    for (;;) {
        const qint64 left = std::min(qint64(s.Ms(kWPSRunMs)) - running.elapsed(),
                                     qint64(s.Ms(kWPSGiveUpMs)) - attempt.elapsed());
        // A deadline already past is clamped to 0. When no message comes, the run fails.
        const std::optional<CEngineMessage> message = s.Next(unsigned(std::max<qint64>(0, left)));
        if (!message)
            return ConnectFailed();
        // Other engine messages are skipped without resetting either deadline.
        if (message->Msg != UM_UDP_EVENT || message->WParam != TLVTYPE_OTHER_WPS_STATUS)
            continue;
        const int32_t status = int32_t(message->LParam);
        statuses.append(QJsonObject{{"code", status}, {"text", WPSStatusText(status)}});
        Progress(QStringLiteral("WPS status %1: %2").arg(status).arg(WPSStatusText(status)));
        // Starts the window within which a later idle status counts as success.
        if (status == WPS_START) {
            sinceStart.start();
        } else if (status == WPS_FAIL) {
            return ConnectFailed();
        } else if (status == WPS_IDLE) {
            // Idle long after the exchange began, or with none begun in this run, is no success.
            if (!sinceStart.isValid() || sinceStart.elapsed() > qint64(s.Ms(kWPSIdleWindowMs)))
                return ConnectFailed();
            // After a success through idle, pauses kWPSIdleWaitMs before re-reading the
            // configuration.
            s.Pause(kWPSIdleWaitMs);
            return EndWps(true, statuses, WPSStatusText(status));
        } else if (status == WPS_CONFIGURED) {
            // Only an access point pauses and re-reads; a client ends without reading.
            const bool ap = g_Var.DeviceMode == DEVICE_AP;
            if (ap)
                s.Pause(kWPSConfiguredWaitMs);
            return EndWps(ap, statuses, WPSStatusText(status));
        }
    }
}

CCliResult CCommandRun::Wps() {
    const bool pbc = o.Arguments[0] == "pbc";
    const bool bySSID = o.Has("ssid");
    if (!pbc) {
        // A PIN run checks the SSID when --ssid is given and the PIN otherwise. The check happens
        // before traffic; whether it suits the device is known only after Connect.
        if (const CCheck check = bySSID ? CheckWPSSSID(o.Value("ssid")) : CheckWPSPin(o.Arguments[1]);
            !check.Ok())
            return Refused(check);
    }
    if (CCliResult result = Connect(); !result.Ok())
        return result;
    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    // Refuses the mismatched pairs: an access point given --ssid, or a client given none.
    if (!pbc && ap == bySSID)
        return {CliExit::Invalid, ap ? QStringLiteral("the device is an access point: use wps pin PIN")
                                     : QStringLiteral("the device is an AP Client: use wps pin --ssid SSID")};
    m_Wps = ModeJson(g_Var.DeviceMode);
    m_Wps.insert("method", pbc ? "pbc" : "pin");
    if (!pbc && !ap) {
        // The PIN the user enters at the access point: without it the pairing cannot be completed.
        if (!s.ReadStationConfig() || TextOf(g_Var.ClientPIN).size() != 8)
            return ConnectFailed();
        m_Wps.insert("devicePin", QString::fromLatin1(TextOf(g_Var.ClientPIN)));
        Progress(QStringLiteral("Device PIN: %1")
                     .arg(EscapeControls(QString::fromLatin1(TextOf(g_Var.ClientPIN)))));
    }
    // 1 for push-button, 0 for PIN.
    g_Var.WPSMethod = pbc ? 1 : 0;
    // An access point receives the peer's PIN; a client receives the SSID to pair with.
    if (!pbc && ap)
        g_Var.NewProfile.PeerPIN = o.Arguments[1].toInt();
    else if (!pbc)
        CopyUtf8(g_Var.NewProfile.SSID, o.Value("ssid"));
    const auto send = [this, pbc, ap](unsigned ms) {
        if (pbc)
            s.Engine().SendWPSPBC(ms);
        else if (ap)
            s.Engine().SendWPSPIN(ms);
        else
            s.Engine().SendStationWPSPIN(ms);
    };
    // Started before the request so the give-up deadline also covers the time taken to accept it.
    QElapsedTimer attempt;
    attempt.start();
    if (!s.Change(send, pbc ? WAIT_WPS_PBC : WAIT_WPS_PIN, kWPSRequestMs, true))
        return ConnectFailed();
    QJsonArray statuses;
    return FollowWps(attempt, statuses);
}
} // namespace

CCliResult RunCliCommand(const CCliOptions& options, CCliSession& session) {
    using Step = CCliResult (CCommandRun::*)();
    // Built once on first call; each name maps to the member function that runs it.
    static const QMap<QString, Step> steps{
        {"discover", &CCommandRun::Discover},
        {"show", &CCommandRun::Show},
        {"set-mode", &CCommandRun::SetMode},
        {"set-ip", &CCommandRun::SetIP},
        {"set-wireless", &CCommandRun::SetWireless},
        {"survey", &CCommandRun::Survey},
        {"wps", &CCommandRun::Wps},
    };
    // "doctor" runs outside CCommandRun and is absent from the table.
    if (options.Command == "doctor")
        return RunDoctor(options, session);
    // An unknown name yields a null member pointer, which gives the Usage exit.
    const Step step = steps.value(options.Command);
    if (!step)
        return {CliExit::Usage, QStringLiteral("unknown command \"%1\"").arg(options.Command)};
    // A fresh run for each call, so m_Wps always starts empty.
    CCommandRun run(options, session);
    return (run.*step)();
}
