#pragma once
// The device pages' main paths and the error paths worth watching, each driven as a user would inside the
// real wizard against simulated devices, up to the moment the page has finished. The tests of the waits the
// pages ask for and of the lines they log run the same scenarios, each with expectations of its own.
#include "tests/gui/support/PageRig.h"

#include <QString>
#include <functional>
#include <vector>

struct CPageScenario {
    const char* Name;
    std::function<DevSimOptions()> Device;
    // The device is added this often: the same device answering several times.
    int Sims = 1;
    // Brings the wizard to the moment before the user acts; not what a test watches.
    std::function<bool(CPageRig&)> Reach;
    // What the user does, until the page has finished with it; false when the page ended otherwise than the
    // scenario says it should.
    std::function<bool(CPageRig&)> Act;
};

const std::vector<CPageScenario>& PageScenarios();
// The scenario of that name; the test fails when there is none.
const CPageScenario* FindPageScenario(const QString& name);
// The scenario's devices added to `rig` and the wizard brought to where the user acts.
bool ReachScenario(CPageRig& rig, const CPageScenario& scenario);
