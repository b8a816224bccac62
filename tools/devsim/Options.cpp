/*
 * Turns the command line into DevSimOptions, writing only the options that are given, so every
 * other field keeps the value it came in with. kSwitches registers every option with
 * QCommandLineParser. Reader then runs one parse lambda per given option; each lambda writes
 * straight into the options and returns whether the value was usable. ReadDeviceSwitches and then
 * ReadBehaviourSwitches chain these calls with &&, so the first refused value stops parsing and
 * leaves its message. The helpers turn fault targets, rules, restarts, WPS scripts, malformations
 * and channel lists into the behaviour structures.
 */
#include "tools/devsim/Options.h"

#include "tools/devsim/SimJson.h"

#include <QCommandLineParser>
#include <QFile>

namespace {
struct Switch {
    const char* name;
    // An entry with a null value is registered without a value name, so it takes no argument.
    const char* value; // nullptr: a flag
    const char* help;
};

const Switch kSwitches[] = {
    {"iface", "name",
     "Bind every socket to this interface (SO_BINDTODEVICE), e.g. lo or veth-d1. Needed for "
     "broadcast replies."},
    {"port", "port", "Listen on this UDP port (default 5432; 0 picks a free port and prints it)."},
    {"reply-port", "port",
     "Send broadcast replies and events to 255.255.255.255 on this port (default 5433)."},
    {"unicast", nullptr, "Answer the sender's address and port instead of broadcasting."},
    {"count", "n",
     "Simulate n devices in this process (default 1): MACs count up from --mac, names get "
     "\"-1\", \"-2\", ...; all answer one Discover at once."},
    {"name", "text", "Device name sent in Discover replies (default AP-Sim)."},
    {"mac", "aa:bb:cc:dd:ee:ff", "Device MAC (default 00:0C:43:5A:00:01)."},
    {"password", "text",
     "Device password; requests are deciphered with it (default admin; empty: the "
     "built-in key)."},
    {"wrong-password", "refuse|silent",
     "Answer a login with the wrong password with result 0 (refuse, "
     "default) or not at all."},
    {"login-port", "port",
     "Name this port in every accepted login reply and listen there too (0: a free port)."},
    {"mode", "ap|bridge", "Device mode (default ap)."},
    {"dhcp", nullptr, "The LAN address comes from DHCP."},
    {"ip", "a.b.c.d", "LAN address (default 192.168.1.240)."},
    {"mask", "a.b.c.d", "LAN subnet mask (default 255.255.255.0)."},
    {"gateway", "a.b.c.d", "LAN gateway (default 192.168.1.1)."},
    {"ssid", "text", "Wireless network name (default apwiz-sim)."},
    {"channel", "n", "Standard channel (default 6)."},
    {"channels", "list", "Allowed channels, comma-separated (default 1,...,11)."},
    {"security", "n", "Security code: 0 none, 1 WEP, 2 WPA-PSK, 3 WPA (default 0)."},
    {"wep-key", "text", "WEP key."},
    {"wpa-key", "text", "WPA pre-shared key."},
    {"wps-pin", "n", "The device's own WPS PIN, reported by GetConfig (default 12345670)."},
    {"station-pin", "text", "The bridge's PIN text, reported by StationGetConfig (default 87654325)."},
    {"wps-script", "list",
     "WPS status events sent after a WPS request, as status[@ms] separated by commas, "
     "each ms after the previous (default 3,10,12,34, 1000 ms apart). Examples: "
     "\"3,1@5000\", \"2\", \"258\"."},
    {"wps-step-ms", "ms", "Delay of WPS script steps that give none (default 1000)."},
    {"survey", "file",
     "Answer SiteSurvey from this JSON access-point list ({\"accessPoints\": [{\"ssid\", "
     "\"bssid\", \"signal\", \"channel\", \"encryption\", \"auth\", \"extra\", \"wps\", "
     "\"marked\"}]})."},
    {"drop", "command:n",
     "Do not answer the first n requests of a command (repeatable). Commands: discover, "
     "login, logout, getconfig, setconfig, survey, stationget, stationset, or a number; or one kind of "
     "request alone: getmode, setmode, ipsetting, wlsetting, wpspbc, wpspin, stationgetconfig, "
     "stationsetconfig."},
    {"delay", "command:n:ms", "Answer the first n requests of a command ms late (repeatable)."},
    {"restart", "command:n[:ms]",
     "Restart on the n-th request of a command (or kind, as for --drop): leave it unanswered, forget "
     "the login and hear nothing for ms (default 0). Settings taken before stay."},
    {"malformed", "list",
     "Before every reply send broken copies of it: magic, version, length, tlv "
     "(comma-separated)."},
    {"timeout-event-after", "ms", "Send a connect-time-out event this long after each accepted login."},
    {"state-json", "file", "Write the device state as JSON to this file after every change."},
};

// A command by name ("setconfig": every request it carries) or number, or one request kind by name.
bool ParseTarget(const QString& text, FaultTarget& target) {
    static const std::pair<const char*, uint8_t> commands[] = {{"discover", CMD_DISCOVER},
                                                               {"login", CMD_LOGIN},
                                                               {"logout", CMD_LOGOUT},
                                                               {"getconfig", CMD_GET_CONFIG},
                                                               {"setconfig", CMD_SET_CONFIG},
                                                               {"survey", CMD_SITE_SURVEY},
                                                               {"stationget", CMD_STATION_GET_CONFIG},
                                                               {"stationset", CMD_STATION_SET_CONFIG}};
    static const RequestKind kinds[] = {RequestKind::GetMode,          RequestKind::SetMode,
                                        RequestKind::IPSetting,        RequestKind::WlSetting,
                                        RequestKind::WPSPBC,           RequestKind::WPSPIN,
                                        RequestKind::StationSetConfig, RequestKind::StationGetConfig};
    // The target is reset first so that nothing from an earlier call survives. Names are compared
    // without regard to case, and both tables are searched.
    target = {};
    for (const auto& [name, code] : commands)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            target.Command = code;
    for (RequestKind kind : kinds)
        if (text.compare(QLatin1String(RequestKindName(kind)), Qt::CaseInsensitive) == 0)
            target.Kind = kind;
    if (target.Command || target.Kind)
        return true;
    // Only when no name matched is the text read as a command number from 0 to 255. For example,
    // "9" gives Command 9, while "256" and "foo" fail.
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (ok && value <= 0xFF)
        target.Command = uint8_t(value);
    return target.Command.has_value();
}

// "target:n" or "target:n:ms"
bool ParseFault(const QString& text, bool withDelay, DeviceBehaviour& behaviour) {
    const QStringList parts = text.split(QLatin1Char(':'));
    FaultTarget target;
    bool countOk = false;
    bool msOk = !withDelay;
    // A drop takes exactly "target:n", and a delay takes exactly "target:n:ms". Without a delay,
    // msOk starts true, so the missing ms part passes the check.
    if (parts.size() != (withDelay ? 3 : 2) || !ParseTarget(parts[0], target))
        return false;
    const int count = parts[1].toInt(&countOk);
    const int ms = withDelay ? parts[2].toInt(&msOk) : 0;
    if (!countOk || !msOk || count < 0 || ms < 0)
        return false;
    // A command target selects the per-command rule, and only a kind target selects the per-kind
    // rule. Drop and delay on the same target set different fields of one rule, while a repeat of
    // the same switch overwrites. For example, "login:2:500" sets DelayFirst 2 and DelayMs 500 for
    // the login command.
    FaultRule& rule = target.Command ? behaviour.Faults[*target.Command] : behaviour.KindFaults[*target.Kind];
    if (withDelay) {
        rule.DelayFirst = count;
        rule.DelayMs = ms;
    } else {
        rule.DropFirst = count;
    }
    return true;
}

// "target:n" or "target:n:ms"
bool ParseRestart(const QString& text, DeviceBehaviour& behaviour) {
    const QStringList parts = text.split(QLatin1Char(':'));
    RestartRule rule;
    bool countOk = false;
    bool msOk = true;
    // Either two or three parts are accepted. Without a third part, SilentMs keeps RestartRule's
    // own default.
    if (parts.size() < 2 || parts.size() > 3 || !ParseTarget(parts[0], rule.Target))
        return false;
    rule.Nth = parts[1].toInt(&countOk);
    if (parts.size() == 3)
        rule.SilentMs = parts[2].toInt(&msOk);
    if (!countOk || !msOk || rule.Nth < 1 || rule.SilentMs < 0)
        return false;
    // --restart is read through Value, not Values, so only one restart rule is kept.
    behaviour.Restart = rule;
    return true;
}

bool ParseWpsScript(const QString& text, int stepMs, std::vector<WpsStep>& script) {
    // The script is cleared first, so a given --wps-script replaces the default one and is not
    // added to it. Empty items are skipped, so an empty list gives an empty script.
    script.clear();
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.trimmed().split(QLatin1Char('@'));
        bool ok = parts.size() <= 2;
        WpsStep step;
        step.Status = parts[0].toInt(&ok);
        step.DelayMs = stepMs;
        // A step without "@ms" takes stepMs. For example, "3,1@5000" with stepMs 1000 gives (3,
        // 1000 ms) and then (1, 5000 ms).
        if (ok && parts.size() == 2)
            step.DelayMs = parts[1].toInt(&ok);
        if (!ok || step.DelayMs < 0)
            return false;
        script.push_back(step);
    }
    return true;
}

bool ParseMalformed(const QString& text, std::vector<Malformation>& list) {
    for (const QString& name : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool known = false;
        for (Malformation m : {Malformation::BadMagic, Malformation::BadVersion, Malformation::BadLength,
                               Malformation::TruncatedTlv})
            if (name.trimmed() == QLatin1String(MalformationName(m))) {
                list.push_back(m);
                known = true;
            }
        if (!known)
            return false;
    }
    return true;
}

bool ParseChannels(const QString& text, _tag_AP_ROFIILE& p) {
    const QStringList items = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (items.size() > 255)
        return false;
    // The old list is zeroed before the new channels are written, so the default channels do not
    // remain past the given ones.
    std::fill(std::begin(p.ChannelList), std::end(p.ChannelList), uint8_t(0));
    for (qsizetype n = 0; n < items.size(); ++n) {
        bool ok = false;
        const uint channel = items[n].trimmed().toUInt(&ok);
        // Each channel must be between 1 and 255. A bad item fails the whole option.
        if (!ok || channel < 1 || channel > 255)
            return false;
        p.ChannelList[n] = uint8_t(channel);
    }
    return true;
}

class Reader {
public:
    Reader(const QCommandLineParser& parser, QString* message) : parser_(parser), message_(message) {}

    // Runs parse on the option's value when it is given; false (with a message) if that fails.
    template <typename F> bool Value(const char* name, F parse) {
        // An option that is not given counts as success and leaves its field untouched.
        if (!parser_.isSet(QLatin1String(name)))
            return true;
        const QString value = parser_.value(QLatin1String(name));
        // detail_ is cleared before each parse, so a reason left by an earlier option is not
        // reported against this one. A failure reads, for example, --channel: cannot use "300".
        detail_.clear();
        if (parse(value))
            return true;
        *message_ = QStringLiteral("--%1: cannot use \"%2\"").arg(QLatin1String(name), value);
        if (!detail_.isEmpty())
            *message_ += QStringLiteral(": ") + detail_;
        return false;
    }
    // Why the last value was refused, when a parser can say more.
    QString* Detail() { return &detail_; }
    template <typename F> bool Values(const char* name, F parse) {
        // Handles each occurrence of a repeatable switch, in command-line order. No detail text is
        // added here.
        for (const QString& value : parser_.values(QLatin1String(name)))
            if (!parse(value)) {
                *message_ = QStringLiteral("--%1: cannot use \"%2\"").arg(QLatin1String(name), value);
                return false;
            }
        return true;
    }
    bool Flag(const char* name) const { return parser_.isSet(QLatin1String(name)); }

private:
    const QCommandLineParser& parser_;
    QString* message_;
    QString detail_;
};

template <typename T> auto Number(T& field, long long low, long long high) {
    // The field is written only when the whole text is a number in the inclusive range. For
    // example, Number(p.Security, 0, 3) refuses "4" and leaves Security as it was. The lambda
    // refers to the field, so it must run while the field exists, as Value runs it at once.
    return [&field, low, high](const QString& v) {
        bool ok = false;
        const long long n = v.toLongLong(&ok);
        if (ok && n >= low && n <= high)
            field = T(n);
        return ok && n >= low && n <= high;
    };
}

template <std::size_t N> auto Text(char (&field)[N]) {
    return [&field](const QString& v) {
        CopyText(field, v.toStdString());
        // The copy is made first. The value is accepted only if its UTF-8 byte count is below N,
        // so characters that take more than one byte use up the room faster.
        return v.toUtf8().size() < qsizetype(N);
    };
}

bool ReadDeviceSwitches(Reader& r, DevSimOptions& o) {
    DeviceState& d = o.Device;
    _tag_AP_ROFIILE& p = d.Config.Profile;
    IPSetting& ip = d.Config.IP;
    // The dhcp flag sets DHCP but leaves the stored address, mask and gateway in place.
    if (r.Flag("dhcp"))
        ip.DHCP = 1;
    return r.Value("name",
                   [&](const QString& v) {
                       d.Name = v.toStdString();
                       return !v.isEmpty();
                   }) &&
           r.Value("mac", [&](const QString& v) { return ParseMac(v, d.MAC); }) &&
           r.Value("password",
                   [&](const QString& v) {
                       d.Password = v.toStdString();
                       return v.size() <= 255;
                   }) &&
           r.Value("mode",
                   [&](const QString& v) {
                       // Any other text writes AP mode, but only "ap" and "bridge" are accepted.
                       d.Config.DeviceMode = v == QLatin1String("bridge") ? DEVICE_WBRIDGE : DEVICE_AP;
                       return v == QLatin1String("ap") || v == QLatin1String("bridge");
                   }) &&
           r.Value("ip", [&](const QString& v) { return ParseIPv4(v, ip.IP); }) &&
           r.Value("mask", [&](const QString& v) { return ParseIPv4(v, ip.Mask); }) &&
           r.Value("gateway", [&](const QString& v) { return ParseIPv4(v, ip.Gateway); }) &&
           r.Value("ssid", Text(p.SSID)) && r.Value("channel", Number(p.StdChannel, 0, 255)) &&
           r.Value("channels", [&](const QString& v) { return ParseChannels(v, p); }) &&
           r.Value("security", Number(p.Security, 0, 3)) && r.Value("wep-key", Text(p.WEPKey)) &&
           r.Value("wpa-key", Text(p.PassPhrase)) && r.Value("wps-pin", Number(p.WPSPin, 0, 99999999)) &&
           r.Value("station-pin", [&](const QString& v) {
               d.StationPIN = v.toStdString();
               return v.size() <= 255;
           });
}

bool ReadBehaviourSwitches(Reader& r, DevSimOptions& o) {
    DeviceBehaviour& b = o.Behaviour;
    // wps-step-ms is read before the default script is built, so the default script uses it as
    // well. For example, --wps-step-ms 500 sends 3, 10, 12 and 34 at 500 ms intervals.
    int stepMs = 1000;
    o.Unicast = r.Flag("unicast");
    return r.Value("iface",
                   [&](const QString& v) {
                       o.Iface = v;
                       return !v.isEmpty();
                   }) &&
           r.Value("port", Number(o.ListenPort, 0, 65535)) &&
           r.Value("reply-port", Number(o.ReplyPort, 1, 65535)) &&
           r.Value("count", Number(o.Count, 1, 255)) &&
           r.Value("wrong-password",
                   [&](const QString& v) {
                       b.RefuseWrongPassword = v == QLatin1String("refuse");
                       return v == QLatin1String("refuse") || v == QLatin1String("silent");
                   }) &&
           r.Value("login-port",
                   [&](const QString& v) {
                       uint16_t port = 0;
                       const bool ok = Number(port, 0, 65535)(v);
                       // Any given value, 0 included, fills the optional. DevSim::Start then opens
                       // a login socket, with 0 meaning a free port.
                       b.LoginPort = port;
                       return ok;
                   }) &&
           r.Value("wps-step-ms", Number(stepMs, 0, 3600000)) &&
           ParseWpsScript(QStringLiteral("3,10,12,34"), stepMs, b.WpsScript) &&
           r.Value("wps-script", [&](const QString& v) { return ParseWpsScript(v, stepMs, b.WpsScript); }) &&
           r.Value("survey",
                   [&](const QString& v) {
                       QFile file(v);
                       // A file that cannot be opened reports the file error as the detail. Parse
                       // errors come back through the same detail pointer.
                       if (file.open(QIODevice::ReadOnly))
                           return ParseSurveyJson(file.readAll(), b.Survey, r.Detail());
                       *r.Detail() = file.errorString();
                       return false;
                   }) &&
           r.Values("drop", [&](const QString& v) { return ParseFault(v, false, b); }) &&
           r.Values("delay", [&](const QString& v) { return ParseFault(v, true, b); }) &&
           r.Value("restart", [&](const QString& v) { return ParseRestart(v, b); }) &&
           r.Value("malformed", [&](const QString& v) { return ParseMalformed(v, b.Malformed); }) &&
           r.Value("timeout-event-after", Number(o.TimeoutEventAfterMs, 0, 86400000)) &&
           r.Value("state-json", [&](const QString& v) {
               o.StateJsonPath = v;
               return !v.isEmpty();
           });
}
} // namespace

// Returns Help with the help text, Error with a message, or Run. options must already hold the
// defaults, because only the options that are given are written.
ParseOutcome ParseDevSimOptions(const QStringList& args, DevSimOptions& options, QString* message) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated access point for the setup wizard: answers the device management protocol "
        "over UDP.\nStdin commands while running: \"timeout\" (send a connect-time-out event), "
        "\"state\" (print the state as JSON), \"quit\"."));
    const QCommandLineOption help = parser.addHelpOption();
    for (const Switch& s : kSwitches) {
        QCommandLineOption option(QLatin1String(s.name), QString::fromUtf8(s.help));
        if (s.value)
            option.setValueName(QLatin1String(s.value));
        parser.addOption(option);
    }
    if (!parser.parse(args)) {
        *message = parser.errorText();
        return ParseOutcome::Error;
    }
    if (parser.isSet(help)) {
        *message = parser.helpText();
        return ParseOutcome::Help;
    }
    // Positional arguments are refused because none are defined.
    if (!parser.positionalArguments().isEmpty()) {
        *message = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return ParseOutcome::Error;
    }
    Reader reader(parser, message);
    if (!ReadDeviceSwitches(reader, options) || !ReadBehaviourSwitches(reader, options))
        return ParseOutcome::Error;
    // The same rule DevSim::Start enforces is checked here, so a bad combination fails before any
    // socket is opened.
    if (!options.Unicast && options.Iface.isEmpty()) {
        *message = QStringLiteral("broadcast replies need --iface (or use --unicast)");
        return ParseOutcome::Error;
    }
    return ParseOutcome::Run;
}
