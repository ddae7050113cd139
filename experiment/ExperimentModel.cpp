/*
 * Holds the experiment's state and tells listeners when it changes. The setters all end in Assign,
 * which compares, stores and then emits the flag of the part that changed.
 */
#include "experiment/ExperimentModel.h"

namespace experiment {

double& CircleAngles::operator[](Circle circle) {
    switch (circle) {
    case Circle::TwoTheta:
        return twoTheta;
    case Circle::Omega:
        return omega;
    case Circle::Phi:
        break;
    }
    // Phi leaves the switch to return here, so that each path through the function returns a
    // reference.
    return phi;
}

double CircleAngles::operator[](Circle circle) const {
    // Borrows the non-const lookup to keep one switch; the cast is harmless because the element is
    // only read.
    return const_cast<CircleAngles&>(*this)[circle];
}

template <class T> void ExperimentModel::Assign(T& field, const T& value, unsigned part) {
    // Setting an equal value emits nothing, so a listener that writes the same state back does not
    // start a loop.
    if (field == value) return;
    // Stored before the signal, so listeners that query the model see the new value.
    field = value;
    changed_.Emit(part);
}

void ExperimentModel::SetSource(const SourceState& source) {
    Assign(source_, source, changed::Source);
}

void ExperimentModel::SetAngle(Circle circle, double degrees) {
    CircleAngles angles = angles_;
    angles[circle] = degrees;
    SetAngles(angles);
}

void ExperimentModel::SetAngles(const CircleAngles& angles) {
    Assign(angles_, angles, changed::Circles);
}

void ExperimentModel::SetDetector(const DetectorState& detector) {
    Assign(detector_, detector, changed::Detector);
}

void ExperimentModel::SetShutter(const ShutterState& shutter) {
    Assign(shutter_, shutter, changed::Shutter);
}

void ExperimentModel::SetCrystal(const CrystalMount& crystal) {
    Assign(crystal_, crystal, changed::Crystal);
}

void ExperimentModel::SetDisplay(const DisplayState& display) {
    Assign(display_, display, changed::Display);
}

void ExperimentModel::SetDefinition(const CrystalDefinition& definition) {
    Assign(definition_, definition, changed::Definition);
}

void ExperimentModel::SetImaging(const ImagingState& imaging) {
    Assign(imaging_, imaging, changed::Imaging);
}

} // namespace experiment
