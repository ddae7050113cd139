#pragma once

#include "simulator/Simulator.h"

#include <string>

namespace cli {

// Appends the JSON report of the simulator's present state to `out`: the
// geometry, the lattice, the beams of the last pass and, when asked, every
// lattice point. Numbers are written in full precision; non-finite ones as null.
void WriteReport(const simulator::Simulator& sim, bool withPoints, std::string& out);

} // namespace cli
