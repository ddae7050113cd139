#pragma once

#include "lab/Laboratory.h"

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

// The laboratory ready to record: a primitive orthorhombic crystal of 6.1 × 7.3 × 8.5 Å
// generated to 1 Å, the shutter open, a fixed seed. For the core's tests, which link no Qt.
class RecordingLab : public ::testing::Test {
protected:
    RecordingLab() {
        experiment::CrystalDefinition crystal = lab.Model().Definition();
        crystal.cell = {6.1, 7.3, 8.5, 90, 90, 90};
        crystal.resolution = 1.0;
        lab.GenerateLattice(crystal, std::nullopt);
        lab.SetShutterOpen(true);
    }

    // Runs a sweep to its end.
    void RunSweep(const lab::SweepPlan& plan) {
        EXPECT_EQ(lab.StartSweep(plan), std::nullopt);
        while (lab.Sweeping())
            lab.SweepStep();
    }

    lab::Laboratory lab{20261215};
};

} // namespace testsupport
