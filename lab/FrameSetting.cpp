/*
 * Gathers the instrument values a frame depends on, for equality comparison.
 */
#include "lab/FrameSetting.h"

namespace lab {

InstrumentPose PoseOf(const experiment::ExperimentModel& model) {
    return {model.Angles(), model.Detector().distanceMm, model.Source().wavelength};
}

} // namespace lab
