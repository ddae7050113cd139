#pragma once

#include "cli/CliSession.h"
#include "simulator/Simulator.h"
#include "support/FakeServices.h"
#include "toolkit/SettingsStore.h"

#include <vector>

namespace bench {

// The simulator as the program starts it, with its scene, set up by command-line actions:
// services that never block, no settings file and a fixed seed.
struct ScriptedSimulator {
    explicit ScriptedSimulator(const std::vector<cli::Action>& actions = {}) {
        for (const cli::Action& a : actions)
            session.Apply(a);
    }
    testsupport::FakeServices fakes;
    toolkit::SettingsStore settings{""};
    simulator::Simulator sim{fakes.services, settings, 1};
    cli::CliSession session{sim.Lab()};
};

} // namespace bench
