#pragma once
// The wizard as the program builds it, with its engine on loopback (ports of its own, so parallel test runs
// do not hear each other), simulated devices, scripted message boxes and compressed time. The wizard window
// is the main window, so pages receive the engine's messages and their navigation requests.
#include "tests/support/TestFolder.h"
#include "tools/devsim/DevSim.h"

#include <QByteArray>
#include <memory>
#include <vector>

class TFrameBase;

class CPageRig {
public:
    explicit CPageRig(const QByteArray& ini = {});
    ~CPageRig();
    CPageRig(const CPageRig&) = delete;
    CPageRig& operator=(const CPageRig&) = delete;

    // A simulated device on loopback listening on this rig's device port.
    DevSim& AddSim(DevSimOptions options = {});
    // Shows `page` as the wizard does going forward from whatever is shown, and lets posted messages run.
    bool Enter(TFrameBase* page);
    // Runs the event loop until the wizard shows `page` (false after a few seconds).
    bool WaitForPage(TFrameBase* page);
    // How many requests of `kind` ("Discover", "Login", ...) the simulators have handled.
    int Requests(const char* kind) const;

    CTestFolder Folder;
    const quint16 HostPort;
    const quint16 DevicePort;
    std::vector<std::unique_ptr<DevSim>> Sims;
};
