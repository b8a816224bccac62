#include "app/AppEntry.h"

#include "app/IniCheck.h"
#include "app/IniTemplate.h"
#include "core/AppLook.h"
#include "core/Debug.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "launcher/TFormAutorun.h"
#include "pages/TFormWPSSurvey.h"
#include "platform/Messages.h"
#include "platform/Program.h"
#include "platform/SingleInstance.h"
#include "protocol/TFormUDP.h"
#include "protocol/wire/WireLog.h"
#include "wizard/FormMain.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

namespace {
// The value after `flag`, or `def` when the flag is last or followed by another flag; nullopt without it.
std::optional<QString> FlagValue(int argc, char** argv, const char* flag, const QString& def = {}) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return i + 1 < argc && argv[i + 1][0] != '-' ? QString::fromLocal8Bit(argv[i + 1]) : def;
    return std::nullopt;
}

// "--ini-template [FILE]" and "--check-ini FILE" lay the windows out offscreen: no display, no device, no
// second-instance guard. Returns the exit code, or nullopt when neither flag is given.
std::optional<int> RunMakerTool(int argc, char** argv) {
    const std::optional<QString> templateFile = FlagValue(argc, argv, "--ini-template");
    const std::optional<QString> checkedFile = FlagValue(argc, argv, "--check-ini");
    if (!templateFile && !checkedFile)
        return std::nullopt;
    if (checkedFile && checkedFile->isEmpty()) {
        std::fprintf(stderr, "usage: apwizard --check-ini FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_Var.LoadBuiltIn(ProgramFilePath());
    QApplication app(argc, argv);
    ApplyApplicationLook(app);
    return templateFile ? WriteIniTemplate(*templateFile) : CheckIni(*checkedFile);
}

// "--demo": the engine uses loopback only, where the bundled device simulator answers; nothing leaves the
// machine.
bool DemoMode(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--demo") == 0)
            return true;
    return false;
}

} // namespace

// The wizard with its sixteen pages and the access-point dialog take most of the start-up time and memory,
// so they are built when the wizard is first opened, not before the launcher shows. Nothing reaches them
// before: the engine sends only on a page's request.
void CreateWizardWindows() {
    FormMain = new TFormMain();
    FormWPSSurvey = new TFormWPSSurvey();
    // The wizard's first Next, and the pages that pass themselves on from there, run before it is shown, as
    // they would have in the message loop; each round sends what the previous one posted.
    for (int round = 0; round < 8; ++round)
        QCoreApplication::sendPostedEvents();
}

namespace {
void CreateWindows() {
    FormAutorun = new TFormAutorun();
    SetMainWindow(FormAutorun);
    FormAutorun->CreateWizard = CreateWizardWindows;
    FormAutorun->show();
    FormUDP = new TFormUDP();
}

void DestroyWindows() {
    delete FormWPSSurvey;
    FormWPSSurvey = nullptr;
    delete FormUDP;
    FormUDP = nullptr;
    delete FormMain;
    FormMain = nullptr;
    delete FormAutorun;
    FormAutorun = nullptr;
    SetMainWindow(nullptr);
}
} // namespace

int AppMain(int argc, char** argv, const std::function<void()>& started) {
    if (const std::optional<int> code = RunMakerTool(argc, argv))
        return *code;
    SetWireLogSink([](const char* text) { g_Debug.Log(text); });
    g_Var.Load();

    CSingleInstance instance;
    switch (instance.Acquire(g_Var.MutexName)) {
    case CSingleInstance::Failed:
        DebugPrintf("FAIL CreateMutex()");
        return 0;
    case CSingleInstance::AlreadyRunning:
        DebugPrintf("FAIL another instance is running");
        return 0;
    case CSingleInstance::Acquired:
        break;
    }

    if (DemoMode(argc, argv)) {
        CEngineNetwork network;
        network.Adapters = AdapterPolicy::LoopbackOnly;
        TFormUDP::SetNetwork(network);
        DebugPrintf("demo mode: loopback only");
    }

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(g_Var.AppTitle);
    ApplyApplicationLook(app);
    LoadQtTranslations(app, g_Var.Language);
    FormRes = new TFormRes(&app);
    CreateWindows();
    if (started)
        QTimer::singleShot(0, &app, started);
    try {
        app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, g_Var.AppTitle, QString::fromLocal8Bit(e.what()));
    }
    DestroyWindows();
    delete FormRes;
    FormRes = nullptr;
    return 0;
}
