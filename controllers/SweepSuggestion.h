#pragma once

#include "controllers/Completeness.h"
#include "controllers/Detector.h"
#include "controllers/Goniometer.h"
#include "controllers/Sweep.h"
#include "planning/SweepPlanner.h"
#include "toolkit/NumericEditModel.h"

#include <optional>

namespace controllers {

// "Suggest" in the sweep dialog: fills the sweep's fields with the sweep of at most
// the frame budget that records the most unique reflections not yet recorded, at
// the present 2θ, the present angle of the circle not swept and the present
// detector distance. Its message stands until a field of the dialog changes.
class SweepSuggestion {
public:
    SweepSuggestion(Sweep& sweep, Goniometer& goniometer, const Detector& detector,
                    const Completeness& completeness, const diffraction::DiffractionEngine& engine);
    SweepSuggestion(const SweepSuggestion&) = delete;
    SweepSuggestion& operator=(const SweepSuggestion&) = delete;

    toolkit::NumericEditModel frameBudgetField{0, 1, 3600, 100};
    toolkit::ButtonModel suggestButton{"Suggest"};
    toolkit::TextModel outcome; // what the suggested sweep would record

    // Fills the sweep's fields and returns the sweep they now describe; with a frame
    // budget outside 1 … 3600 says so and changes nothing.
    std::optional<planning::SweepPlan> Suggest();

private:
    Sweep& sweep_;
    Goniometer& goniometer_;
    const Detector& detector_;
    const Completeness& completeness_;
    const diffraction::DiffractionEngine& engine_;
    bool filling_ = false; // the fields change because Suggest fills them
};

} // namespace controllers
