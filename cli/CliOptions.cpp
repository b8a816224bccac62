/*
 * Turns the program's arguments into a CCliParsed, driven by a command table that pairs each
 * command with its own options, its help text and a check of its arguments. CParser::Parse first
 * splits the words into raw options and positional words, then picks the command or the help, then
 * applies the raw options against the command's table entry and runs its check. The first error
 * found becomes the outcome. Help is decided before any splitting error is reported. The indices
 * of secret option values are recorded during splitting, so they are present even when parsing
 * fails.
 */
#include "cli/CliOptions.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// Printed for help without a command name, and also for help naming an unknown command.
const char kGeneralHelp[] = R"(Usage: apwizard-cli [options] COMMAND [arguments]
Sets up the wireless access point over its management protocol, as the setup wizard does.

Commands:
  discover                          List the devices that answer: name, MAC, device IP, local adapter IP.
  show                              Log in and show the device's configuration.
  set-mode ap|client                Make the device an access point or an AP Client (bridge).
  set-ip dhcp                       Let the device obtain its LAN address by DHCP.
  set-ip static IP MASK [GATEWAY]   Give the device a static LAN address.
  set-wireless --ssid SSID ...      Set the wireless profile (in AP Client mode: the profile it joins).
  survey                            List the access points the device hears, strongest first.
  wps pbc | pin PIN | pin --ssid SSID
                                    Run Wi-Fi Protected Setup and follow it to its end.
  doctor                            Search, and explain what was found or why nothing was.
  help [COMMAND]                    This help, or the help of a command.

Options (before or after the command):
  --device MAC       The device to use (AA:BB:CC:DD:EE:FF); without it, the only device found.
  --password TEXT    The device password. Other users can read it in the process list while the
                     program starts: prefer APWIZ_PASSWORD or the prompt.
  --adapter IFNAME   Search only on this network adapter (repeatable; "lo" for a local simulator).
  --json             Machine-readable output (JSON) on standard output.
  --timeout FACTOR   Multiply every time-out and wait by FACTOR (default 1).
  --settings FILE    The settings file (.ini) for the message texts (default: apwizard.ini next to
                     this program, the wizard's own).
  -h, --help         Help; after a command, the command's help.

Password: --password, else the environment variable APWIZ_PASSWORD, else asked on the terminal
without echo (an empty answer takes the product's default password: [Product] DefaultPassword of
the settings file, "vorta" when it names none), else one line of standard input.
The wireless key of set-wireless likewise: --key, else APWIZ_KEY, else the terminal, else the next
line of standard input. Values of --password and --key are blanked in the process list, but other
users may see them while the program starts.

Arguments must be UTF-8 text; texts from the device are shown with control characters escaped.

Exit codes: 0 done, 2 usage error, 3 device not found, 4 login refused or not answered, 5 no answer
after the login or the change refused, 6 invalid input (the wizard's own message is shown on standard
error).
)";

// A command's own options live in Options; the shared ones are in kCommonOptions, and Apply
// rejects a name found in neither.
struct CommandSpec {
    const char* Name;
    // Split takes a value for every "--name" except --json and --help, so these options can have
    // no flag form.
    QStringList Options; // the command's own options; each takes a value
    const char* Help;
    // Checks the arguments and the command's options; an error text, or empty.
    std::function<QString(const CCliOptions&)> Check;
};

// Reports only the first surplus argument, e.g. "show x y" gives: unexpected argument "x".
QString CheckNoArguments(const CCliOptions& o) {
    return o.Arguments.isEmpty() ? QString()
                                 : QStringLiteral("unexpected argument \"%1\"").arg(o.Arguments[0]);
}

// An option that was not given passes. For example, --mode g fails with "--mode must be one of
// bgn|bg|n".
QString CheckOneOf(const CCliOptions& o, const QString& name, const QStringList& allowed) {
    if (!o.Has(name) || allowed.contains(o.Value(name)))
        return {};
    return QStringLiteral("--%1 must be one of %2").arg(name, allowed.join('|'));
}

QString CheckSetMode(const CCliOptions& o) {
    if (o.Arguments.size() != 1 || !QStringList{"ap", "client"}.contains(o.Arguments[0]))
        return QStringLiteral("set-mode needs ap or client");
    return {};
}

// value(0) is empty when there are no arguments, so that case falls through to the error. static
// needs IP and MASK (3 words with "static") or also GATEWAY (4). The addresses are not checked
// here.
QString CheckSetIP(const CCliOptions& o) {
    const QString how = o.Arguments.value(0);
    if (how == "dhcp" && o.Arguments.size() == 1)
        return {};
    if (how == "static" && (o.Arguments.size() == 3 || o.Arguments.size() == 4))
        return {};
    return QStringLiteral("set-ip needs dhcp, or static IP MASK [GATEWAY]");
}

// Options that belong to another security mode are a mistake, not something to ignore.
QString CheckSecurityOptions(const CCliOptions& o) {
    // CheckSetWireless has already required --security, so this is never empty here; an unknown
    // value falls to the checks below it and is reported earlier by CheckOneOf.
    const QString security = o.Value("security");
    if (security == "none" && o.Has("key"))
        return QStringLiteral("--key needs --security wep or wpa-psk");
    if (security != "wep" && (o.Has("wep-bits") || o.Has("auth")))
        return QStringLiteral("--wep-bits and --auth need --security wep");
    if (security != "wpa-psk" && o.Has("wpa"))
        return QStringLiteral("--wpa needs --security wpa-psk");
    return {};
}

// Every check in the list is computed before the loop, and the first non-empty one in listed order
// wins. Given both --mode x and --security y, the --mode error is the one reported.
QString CheckSetWireless(const CCliOptions& o) {
    if (!o.Has("ssid") || !o.Has("security"))
        return QStringLiteral("set-wireless needs --ssid and --security");
    for (const QString& error :
         {CheckNoArguments(o), CheckOneOf(o, "mode", {"bgn", "bg", "n"}),
          CheckOneOf(o, "security", {"none", "wep", "wpa-psk"}), CheckOneOf(o, "wep-bits", {"64", "128"}),
          CheckOneOf(o, "auth", {"open", "shared", "auto"}), CheckOneOf(o, "wpa", {"wpa", "wpa2", "auto"}),
          CheckSecurityOptions(o)})
        if (!error.isEmpty())
            return error;
    return {};
}

// pbc takes nothing else. pin takes a PIN word without --ssid, or nothing with it. So "wps pin
// 12345678 --ssid Net" (2 arguments with --ssid) is refused. The PIN itself is not checked here.
QString CheckWps(const CCliOptions& o) {
    const QString method = o.Arguments.value(0);
    if (method == "pbc" && o.Arguments.size() == 1 && !o.Has("ssid"))
        return {};
    if (method == "pin" && o.Arguments.size() == (o.Has("ssid") ? 1 : 2))
        return {};
    return QStringLiteral("wps needs pbc, pin PIN, or pin --ssid SSID");
}

// Built once, on the first call; FindCommand hands out pointers into this static vector, which
// stay valid for the program's run.
const std::vector<CommandSpec>& Commands() {
    static const std::vector<CommandSpec> commands = {
        {"discover",
         {},
         R"(Usage: apwizard-cli [options] discover
Broadcasts a search on every adapter (or those named by --adapter) and lists each device that
answers within 4 seconds: name, MAC address, device IP address, and the IP address of the local
adapter that heard it. Exit code 3 when no device answers. Needs no password.
)",
         CheckNoArguments},
        {"doctor",
         {},
         R"(Usage: apwizard-cli [options] doctor
Searches as discover does and explains the outcome, one finding a line: the adapters considered and
why each was used or skipped; per adapter, that the search went out and what came back, including
datagrams dropped and why; strict reverse-path filtering; a firewall that drops the replies; a device
in another subnet. Exit code 0 when a device answered, 3 otherwise. Needs no password.
)",
         CheckNoArguments},
        {"show",
         {},
         R"(Usage: apwizard-cli [options] show
Logs in and reads the configuration: device mode, LAN settings, wireless profile, channel list,
the device's WPS PIN, and in AP Client mode the bridge's own WPS PIN.
)",
         CheckNoArguments},
        {"set-mode",
         {},
         R"(Usage: apwizard-cli [options] set-mode ap|client
Makes the device an access point (ap) or an AP Client (client, the wireless bridge). Nothing is
sent when the device already works in that mode.
)",
         CheckSetMode},
        {"set-ip",
         {},
         R"(Usage: apwizard-cli [options] set-ip dhcp
       apwizard-cli [options] set-ip static IP MASK [GATEWAY]
Sets the device's LAN address, by DHCP or static. A static address is checked as the wizard's IP
page checks it (exit code 6 with the wizard's message when refused); an address ending in .255 is
taken as ending in .254. Nothing is sent when the settings are those the device has.
)",
         CheckSetIP},
        {"set-wireless",
         {"ssid", "mode", "security", "key", "wep-bits", "auth", "wpa"},
         R"(Usage: apwizard-cli [options] set-wireless --ssid SSID --security none|wep|wpa-psk [options]
Sets the wireless profile; in AP Client mode the profile of the network the bridge joins.
  --ssid SSID              Network name, 1 to 32 bytes.
  --mode bgn|bg|n          Wireless mode (default bgn).
  --security none|wep|wpa-psk
  --key KEY                WEP: 5 or 13 characters, or 10 or 26 hex digits (by --wep-bits);
                           WPA-PSK: 8 to 63 characters, or 64 hex digits. Without --key: the
                           environment variable APWIZ_KEY, else asked on the terminal without
                           echo, else the next line of standard input.
  --wep-bits 64|128        WEP key length (default 64).
  --auth open|shared|auto  WEP authentication (default auto; AP Client: open or shared, default open).
  --wpa wpa|wpa2|auto      WPA mode (default auto); the cipher follows it: TKIP, AES, TKIP and AES.
Keys are checked as the wizard's key pages check them (exit code 6 with the wizard's message).
)",
         CheckSetWireless},
        {"survey",
         {},
         R"(Usage: apwizard-cli [options] survey
Asks the device for the access points it hears and lists them by signal, strongest first: SSID,
BSSID, signal, channel, encryption, authentication, WPS.
)",
         CheckNoArguments},
        {"wps",
         {"ssid"},
         R"(Usage: apwizard-cli [options] wps pbc
       apwizard-cli [options] wps pin PIN
       apwizard-cli [options] wps pin --ssid SSID
Runs Wi-Fi Protected Setup and follows the device's status until pairing is done, fails, or
3 minutes pass.
  pbc              Push button: press the WPS button of the other device.
  pin PIN          Access point: the 8-digit PIN of the wireless client that is to join.
  pin --ssid SSID  AP Client: join the access point SSID; the bridge's own PIN is shown, to be
                   entered at that access point.
)",
         CheckWps},
    };
    return commands;
}

// Exact, case-sensitive name match; empty or unknown names give nullptr.
const CommandSpec* FindCommand(const QString& name) {
    const auto& commands = Commands();
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [&](const CommandSpec& c) { return name == QLatin1String(c.Name); });
    return it == commands.end() ? nullptr : &*it;
}

// Accepted after any command; --json and --help are handled by Split and never reach Apply.
const QStringList kCommonOptions = {"device", "password", "adapter", "timeout", "settings"};

// Options whose values are kept out of the process list.
bool IsSecret(const QString& name) {
    // Decided by name alone, before the command is known, so a --key given to a command that then
    // rejects it is still recorded.
    return name == "password" || name == "key";
}

// An option as split, name without the leading dashes, kept unchecked until the command is known.
struct RawOption {
    QString Name;
    QString Value;
};

// Used once per parse: Parse fills m_Result step by step and returns a copy of it.
class CParser {
public:
    explicit CParser(const QStringList& args) : m_Args(args) {}

    CCliParsed Parse();

private:
    QString Split();
    QString Apply(const CommandSpec& command);
    QString ApplyCommon(const RawOption& option);
    CCliParsed Fail(const QString& text);

    // A reference: the caller's list must outlive the parser, as it does in ParseCliArguments.
    const QStringList& m_Args;
    CCliParsed m_Result;
    std::vector<RawOption> m_Raw;
    QStringList m_Positional;
    bool m_Help = false;
};

// Options anywhere, "--name value" or "--name=value"; "--" ends the options.
QString CParser::Split() {
    // After "--", every word is positional, even one starting with '-'.
    bool optionsEnded = false;
    for (int n = 0; n < m_Args.size(); ++n) {
        const QString& arg = m_Args[n];
        // A lone "-" is positional; other single-dash words except -h end as "unknown option".
        if (optionsEnded || arg == "-" || !arg.startsWith('-')) {
            m_Positional << arg;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            m_Help = true;
        } else if (arg == "--json") {
            m_Result.Options.Json = true;
        } else if (arg.startsWith("--") && arg.contains('=')) {
            const qsizetype equals = arg.indexOf('=');
            // The recorded position is the index of the whole "--name=value" word within args.
            m_Raw.push_back({arg.mid(2, equals - 2), arg.mid(equals + 1)});
            if (IsSecret(m_Raw.back().Name))
                m_Result.SecretPositions.push_back(n);
        } else if (arg.startsWith("--") && n + 1 < m_Args.size()) {
            m_Raw.push_back({arg.mid(2), m_Args[++n]});
            if (IsSecret(m_Raw.back().Name))
                m_Result.SecretPositions.push_back(n);
        } else {
            // Reached for a final "--name" with no value, or for a single-dash word. Splitting
            // stops here, so a -h after the bad word is not seen.
            return arg.startsWith("--") ? QStringLiteral("%1 needs a value").arg(arg)
                                        : QStringLiteral("unknown option %1").arg(arg);
        }
    }
    return {};
}

// Only the shared options are validated and stored here; a command's own values are stored as
// given. Unknown names never reach this function because Apply filters them first.
QString CParser::ApplyCommon(const RawOption& option) {
    CCliOptions& o = m_Result.Options;
    if (option.Name == "adapter") {
        // Repeatable: each --adapter adds to the list.
        o.Adapters << option.Value;
    } else if (option.Name == "password") {
        // "--password=" sets an empty password, which still counts as given.
        o.Password = option.Value;
    } else if (option.Name == "device") {
        // Compiled once; anchored, six hex pairs joined by colons only, so dashes are refused.
        // "aa:bb:cc:dd:ee:ff" is stored as "AA:BB:CC:DD:EE:FF".
        static const QRegularExpression mac("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$");
        if (!mac.match(option.Value).hasMatch())
            return QStringLiteral("--device needs a MAC address like 00:0C:43:5A:00:01");
        o.Device = option.Value.toUpper();
    } else if (option.Name == "timeout") {
        bool ok = false;
        // TimeScale is assigned before the check, but a failing value ends the parse anyway.
        // isfinite refuses infinite or NaN results, and the range check refuses e.g. 0.01 or 200.
        o.TimeScale = option.Value.toDouble(&ok);
        if (!ok || !std::isfinite(o.TimeScale) || o.TimeScale < 0.05 || o.TimeScale > 100)
            return QStringLiteral("--timeout needs a factor from 0.05 to 100");
    } else if (option.Name == "settings") {
        // Only the extension is checked here, not whether the file exists.
        if (!option.Value.endsWith(".ini", Qt::CaseInsensitive))
            return QStringLiteral("--settings needs a .ini file");
        o.Settings = option.Value;
    }
    return {};
}

// Walks the options in command-line order and stops at the first error; the command's check runs
// only once every option has been stored.
QString CParser::Apply(const CommandSpec& command) {
    CCliOptions& o = m_Result.Options;
    QStringList seen;
    for (const RawOption& option : m_Raw) {
        // The duplicate test comes before the name is known to be valid, so an unknown option
        // given twice reports "given twice" rather than "has no option".
        if (seen.contains(option.Name) && option.Name != "adapter")
            return QStringLiteral("--%1 given twice").arg(option.Name);
        seen << option.Name;
        if (command.Options.contains(option.Name))
            o.Values.insert(option.Name, option.Value);
        else if (!kCommonOptions.contains(option.Name))
            return QStringLiteral("%1 has no option --%2").arg(command.Name, option.Name);
        else if (const QString error = ApplyCommon(option); !error.isEmpty())
            return error;
    }
    return command.Check(o);
}

// The returned copy keeps what was parsed so far, including SecretPositions, so a caller can still
// keep secrets out of view after an error.
CCliParsed CParser::Fail(const QString& text) {
    m_Result.Outcome = CliParse::Error;
    m_Result.Text = text;
    return m_Result;
}

CCliParsed CParser::Parse() {
    const QString error = Split();
    // Empty when there is no positional word at all.
    QString name = m_Positional.value(0);
    // "help set-ip" and "set-ip --help" both end with the set-ip help text, since the command name
    // is looked up the same way.
    if (name == "help") {
        m_Help = true;
        name = m_Positional.value(1);
    }
    const CommandSpec* command = FindCommand(name);
    // Help comes before the splitting error: "-h --device" prints the help rather than "--device
    // needs a value".
    if (m_Help) {
        m_Result.Outcome = CliParse::Help;
        m_Result.Text = command ? command->Help : kGeneralHelp;
        return m_Result;
    }
    if (!error.isEmpty())
        return Fail(error);
    if (name.isEmpty())
        return Fail(QStringLiteral("no command given (see apwizard-cli --help)"));
    if (!command)
        return Fail(QStringLiteral("unknown command \"%1\" (see apwizard-cli --help)").arg(name));
    m_Result.Options.Command = name;
    // The command name is dropped, so the checks see only the words after it.
    m_Result.Options.Arguments = m_Positional.mid(1);
    if (const QString wrong = Apply(*command); !wrong.isEmpty())
        return Fail(wrong);
    m_Result.Outcome = CliParse::Run;
    return m_Result;
}
} // namespace

CCliParsed ParseCliArguments(const QStringList& args) {
    return CParser(args).Parse();
}

// Every command other than discover and doctor logs in, so needs the password.
bool NeedsPassword(const QString& command) {
    return command != "discover" && command != "doctor";
}

// A key given on the command line, even an empty "--key=", means no prompt; security none needs no
// key.
bool NeedsKey(const CCliOptions& options) {
    return options.Command == "set-wireless" && options.Value("security") != "none" && !options.Has("key");
}

// Starts at 1 to skip the program name, so an args position p is argv index p + 1. A fresh decoder
// for each argument keeps one argument's error from carrying over. On error, args keeps the
// arguments read before the bad one.
QString ReadArguments(int argc, const char* const* argv, QStringList& args) {
    for (int n = 1; n < argc; ++n) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString arg = utf8.decode(QByteArrayView(argv[n]));
        if (utf8.hasError())
            return QStringLiteral("argument %1 is not valid UTF-8 text").arg(n);
        args << arg;
    }
    return {};
}
