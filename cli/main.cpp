// apwizard-cli: the setup wizard's engine, state and settings file on the command line.
#include "cli/CliCommands.h"
#include "core/Debug.h"
#include "core/GlobalVar.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"
#include "platform/Terminal.h"
#include "protocol/wire/WireLog.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

namespace {
const char kProgram[] = "apwizard-cli";

void PrintError(const QString& text) {
    if (!text.isEmpty())
        std::fprintf(stderr, "%s: %s\n", kProgram, qPrintable(text));
}

// Qt's own notices go to the diagnostic log: standard error carries only the program's one-line errors.
void LogQtMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    g_Debug.Log(text.toStdString());
}

std::optional<QString> AskPassword() {
    if (Terminal::StdinIsTerminal()) {
        const std::optional<QString> typed =
            Terminal::ReadSecret(QStringLiteral("Password ( default password : %1 ): ").arg(g_Var.Password));
        if (typed && typed->isEmpty())
            return g_Var.Password; // the built-in default, as the password page offers it
        return typed;
    }
    return Terminal::ReadStdinLine();
}

// Keys are taken like the password, so that they need not show in the process list.
std::optional<QString> WirelessKey() {
    if (qEnvironmentVariableIsSet("APWIZ_KEY"))
        return qEnvironmentVariable("APWIZ_KEY");
    if (Terminal::StdinIsTerminal())
        return Terminal::ReadSecret(QStringLiteral("Wireless key: "));
    return Terminal::ReadStdinLine();
}

std::optional<QString> DevicePassword(const CCliOptions& options) {
    if (options.Password)
        return options.Password;
    if (qEnvironmentVariableIsSet("APWIZ_PASSWORD"))
        return qEnvironmentVariable("APWIZ_PASSWORD");
    return AskPassword();
}

// The wizard's settings file, next to this program, unless --settings names another.
bool LoadSettings(const CCliOptions& options) {
    if (options.Settings.isEmpty()) {
        g_Var.Load(QFileInfo(ProgramFilePath()).absolutePath() + "/apwizard");
        return true;
    }
    const QFileInfo file(options.Settings);
    if (!file.isFile())
        return false;
    g_Var.Load(file.absoluteFilePath()); // the file name with ".ini" is this file itself
    return true;
}

void UseAdapters(const QStringList& names) {
    CEngineNetwork network;
    if (!names.isEmpty())
        network.AdapterSource = [names] { return AdaptersNamed(names); };
    TFormUDP::SetNetwork(network);
}

int Run(CCliOptions options) {
    qInstallMessageHandler(LogQtMessage);
    if (g_Debug.IsOn())
        SetWireLogSink([](const char* text) { g_Debug.Log(text); });
    if (!LoadSettings(options)) {
        PrintError(QStringLiteral("no settings file %1").arg(options.Settings));
        return int(CliExit::Usage);
    }
    if (NeedsPassword(options.Command)) {
        const std::optional<QString> password = DevicePassword(options);
        if (!password) {
            PrintError(
                QStringLiteral("no password: give --password, set APWIZ_PASSWORD, or run on a terminal"));
            return int(CliExit::Usage);
        }
        g_Var.Password = *password;
    }
    if (NeedsKey(options)) {
        const std::optional<QString> key = WirelessKey();
        if (!key) {
            PrintError(QStringLiteral("no key: give --key, set APWIZ_KEY, or run on a terminal"));
            return int(CliExit::Usage);
        }
        options.Values.insert("key", *key);
    }
    UseAdapters(options.Adapters);
    // Nobody answers a box here: the engine's messages become lines on standard error like ours.
    MessageBoxMode::SetNonInteractive(kProgram);

    // The engine is a hidden window, so a GUI application object is needed; it never shows anything, so
    // no display is used unless the user chose one. Qt sees no arguments of ours (nor the password).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static char name[] = "apwizard-cli";
    static char* qtArgv[] = {name, nullptr};
    int qtArgc = 1;
    QApplication app(qtArgc, qtArgv);
    CCliResult result;
    {
        CCliSession session(options.TimeScale);
        result = RunCliCommand(options, session);
    }
    PrintError(result.Message);
    return int(result.Code);
}
} // namespace

int main(int argc, char** argv) {
    QStringList args;
    if (const QString error = ReadArguments(argc, argv, args); !error.isEmpty()) {
        PrintError(error);
        return int(CliExit::Usage);
    }
    const CCliParsed parsed = ParseCliArguments(args);
    for (const int position : parsed.SecretPositions)
        Terminal::BlankArgument(argv[position + 1]);
    switch (parsed.Outcome) {
    case CliParse::Help:
        std::fputs(qPrintable(parsed.Text), stdout);
        return int(CliExit::Ok);
    case CliParse::Error:
        PrintError(parsed.Text);
        return int(CliExit::Usage);
    case CliParse::Run:
        break;
    }
    return Run(parsed.Options);
}
