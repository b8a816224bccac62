/*
 * CPageRig builds the wizard's globals FormRes, FormUDP and FormMain in that order. Before that it
 * sets up a settings folder, scripted message boxes, timers scaled by 0.1 and a loopback-only
 * network on two free ports. The destructor deletes the globals in reverse and restores the scale,
 * network and script. Simulators attach to the rig's device port and answer to its host port.
 * Enter and WaitForPage move the wizard between pages, and Requests sums what the simulators
 * handled.
 */
#include "tests/gui/support/PageRig.h"

#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "pages/FrameBase.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/TimerFactory.h"
#include "protocol/TFormUDP.h"
#include "tests/support/EngineProbe.h"
#include "wizard/FormMain.h"

#include <QTest>

namespace {
// Long waits (the 4 s discovery, the 10 s search) pass ten times faster.
constexpr double kTimeScale = 0.1;

CAdapterInfo Loopback() {
    CAdapterInfo lo;
    lo.Name = "lo";
    lo.Description = "loopback";
    lo.MAC = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
    lo.Addresses = {{"127.0.0.1", "255.0.0.0"}};
    lo.GatewayText = "0.0.0.0";
    return lo;
}
} // namespace

CPageRig::CPageRig(const QByteArray& ini) : HostPort(FreeUdpPort()), DevicePort(FreeUdpPort()) {
    Folder.WriteIni(ini);
    Folder.LoadSettings();
    MessageBoxScript::Enable();
    CTimerFactory::SetScaleForTests(kTimeScale);
    CEngineNetwork network;
    network.Adapters = AdapterPolicy::LoopbackOnly;
    network.LocalPort = HostPort;
    network.DevicePort = DevicePort;
    // The engine sees only this one loopback adapter.
    network.AdapterSource = [] { return CAdapterList{Loopback()}; };
    TFormUDP::SetNetwork(network);
    FormRes = new TFormRes();
    FormUDP = new TFormUDP();
    FormMain = new TFormMain();
    SetMainWindow(FormMain);
    // The wizard's first Next, and the pages that pass themselves on from there, settle before a test starts.
    for (int i = 0; i < 8; ++i)
        QCoreApplication::sendPostedEvents();
}

// Queued events are processed after the globals are deleted and before the simulators are
// destroyed. The network, the time scale of 1.0 and the message-box script are then restored for
// the next test.
CPageRig::~CPageRig() {
    SetMainWindow(nullptr);
    delete FormMain;
    FormMain = nullptr;
    delete FormUDP;
    FormUDP = nullptr;
    delete FormRes;
    FormRes = nullptr;
    QCoreApplication::processEvents();
    Sims.clear();
    TFormUDP::SetNetwork({});
    CTimerFactory::SetScaleForTests(1.0);
    MessageBoxScript::Clear();
}

DevSim& CPageRig::AddSim(DevSimOptions options) {
    // The simulator listens on DevicePort and replies to HostPort. The returned reference stays
    // valid as Sims grows, because each DevSim is held by a unique_ptr.
    Sims.push_back(StartLoopbackSim(std::move(options), DevicePort, HostPort));
    return *Sims.back();
}

bool CPageRig::Enter(TFrameBase* page) {
    // The events this page change posted are processed before returning.
    const bool shown = FormMain->ShowPage(page, 0, 0);
    QCoreApplication::processEvents();
    return shown;
}

bool CPageRig::WaitForPage(TFrameBase* page) {
    return QTest::qWaitFor([page] { return FormMain->CurrentPage == page; }, 5000);
}

int CPageRig::Requests(const char* kind) const {
    int count = 0;
    for (const auto& sim : Sims)
        for (int i = 0; i < sim->DeviceCount(); ++i) {
            const auto& handled = sim->Device(i).State().Requests;
            // find leaves the map unchanged, and a kind a device never handled adds 0.
            const auto it = handled.find(kind);
            count += it == handled.end() ? 0 : it->second;
        }
    return count;
}
