#include "app/AppEntry.h"

#include "app/AppLook.h"
#include "app/Debug.h"
#include "app/FormMain.h"
#include "app/FormRes.h"
#include "app/GlobalVar.h"
#include "launcher/TFormAutorun.h"
#include "pages/TFormWPSSurvey.h"
#include "platform/Messages.h"
#include "platform/SingleInstance.h"
#include "protocol/TFormUDP.h"
#include "protocol/wire/WireLog.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace {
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

int AppMain(int argc, char** argv) {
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

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(g_Var.AppTitle);
    ApplyApplicationLook(app);
    FormRes = new TFormRes(&app);
    CreateWindows();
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
