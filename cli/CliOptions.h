#pragma once
// The command line of apwizard-cli: commands, their options and arguments, and their help.
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The program's exit codes.
enum class CliExit : int {
    Ok = 0,
    Usage = 2,
    NoDevice = 3,
    LoginRefused = 4,
    NoAnswer = 5, // the device did not answer or refused the change
    Invalid = 6,  // an entry the wizard's pages would refuse
};

struct CCliOptions {
    QString Command;
    QStringList Arguments;         // after the command
    QMap<QString, QString> Values; // the command's own options, by name without dashes
    QString Device;                // --device: "AA:BB:CC:DD:EE:FF", upper case; empty: the only one found
    std::optional<QString> Password;
    QStringList Adapters;
    bool Json = false;
    double TimeScale = 1.0;
    QString Settings; // --settings: the settings file; empty: the wizard's, next to this program

    bool Has(const QString& name) const { return Values.contains(name); }
    QString Value(const QString& name, const QString& def = {}) const { return Values.value(name, def); }
};

enum class CliParse { Run, Help, Error };

struct CCliParsed {
    CliParse Outcome = CliParse::Error;
    CCliOptions Options;
    QString Text; // Help: the help to print; Error: what is wrong, one line
    // Positions in the argument list whose text is a password, to be kept out of the process list.
    std::vector<int> SecretPositions;
};

// args without the program name.
CCliParsed ParseCliArguments(const QStringList& args);
// Whether a command needs the device password.
bool NeedsPassword(const QString& command);
// Whether set-wireless needs a key that the command line did not give.
bool NeedsKey(const CCliOptions& options);
// argv[1..] as text; an error naming the first argument that is not valid UTF-8 (it would reach the device
// as U+FFFD), else empty.
QString ReadArguments(int argc, const char* const* argv, QStringList& args);
