#include "app/AppEntry.h"

#include "core/AppLook.h"
#include "core/Debug.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "launcher/TFormAutorun.h"
#include "pages/TFormWPSSurvey.h"
#include "platform/Messages.h"
#include "platform/SingleInstance.h"
#include "protocol/TFormUDP.h"
#include "protocol/wire/WireLog.h"
#include "wizard/FormMain.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstring>
#include <exception>

namespace {
// "--demo": the engine uses loopback only, where the bundled device simulator answers; nothing leaves the
// machine.
bool DemoMode(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--demo") == 0)
            return true;
    return false;
}

void CreateWindows() {
    FormAutorun = new TFormAutorun();
    SetMainWindow(FormAutorun);
    FormAutorun->show();
    FormMain = new TFormMain();
    FormUDP = new TFormUDP();
    FormWPSSurvey = new TFormWPSSurvey();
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
