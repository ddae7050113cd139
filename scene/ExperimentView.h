#pragma once

#include "diffraction/DiffractionEngine.h"
#include "experiment/ExperimentModel.h"
#include "foundation/Rgb.h"
#include "scene/Instrument.h"

namespace scene {

// The colour of a lattice point that has not been recorded: the origin blue, a
// point that never diffracts dark, the others grey.
inline foundation::Rgb RestingColour(const crystal::LatticePoint& point) {
    if (point.H == 0 && point.K == 0 && point.L == 0) return foundation::colours::Blue;
    return crystal::NeverDiffracts(point) ? foundation::colours::DarkSlate : foundation::colours::Grey;
}

// The colours of the beams and the recorded points.
struct BeamPalette {
    foundation::Rgb onFrame = foundation::colours::Green; // beams that fall on the frame
    foundation::Rgb missed = foundation::colours::Red;    // beams that miss it
    foundation::Rgb recorded = foundation::colours::Red;  // lattice points whose beams fell on the frame
    friend bool operator==(const BeamPalette&, const BeamPalette&) = default;
};

// Shows the experiment in the instrument's scene, one way: it turns and moves the
// drawn circles, detector, crystal, Ewald sphere and lattice as the model says,
// fills the lattice's spheres when a new lattice is complete, and draws the beams
// and colours the recorded points after every pass. Nothing reads the
// experiment's state back from the scene.
class ExperimentView {
public:
    ExperimentView(Instrument& instrument, experiment::ExperimentModel& model,
                   crystal::ReciprocalLattice& lattice, diffraction::DiffractionEngine& engine);
    ExperimentView(const ExperimentView&) = delete;
    ExperimentView& operator=(const ExperimentView&) = delete;

    const BeamPalette& Palette() const { return palette_; }
    // Recolours the beams drawn and the points recorded so far, and those of every later pass.
    void SetPalette(const BeamPalette& palette);
    // Points that never diffract are drawn, or hidden.
    void ShowAbsent(bool shown);
    // Whether lattice point `i` is left undrawn: an absent point while absent points are
    // hidden, and, while the crystal is a mystery, every point not recorded, so the
    // lattice shows only where reflections were seen.
    bool PointHidden(std::size_t i) const {
        if (model_.Definition().hidden && !engine_.Recorded(i)) return true;
        return !absentShown_ && crystal::NeverDiffracts(lattice_.Points()[i]);
    }

private:
    void OnModelChanged(unsigned parts);
    void PlaceLattice();
    void FillLattice();
    void ShowPass();
    // The beams gone, every point in its resting colour or, recorded, in the recorded one.
    void ShowReset();
    void DrawBeamLines();
    // Sets every sphere's hidden flag from PointHidden.
    void ApplyHidden();

    Instrument& in_;
    const experiment::ExperimentModel& model_;
    const crystal::ReciprocalLattice& lattice_;
    const diffraction::DiffractionEngine& engine_;
    BeamPalette palette_;
    bool absentShown_ = true;
    bool crystalHidden_ = false; // as the points' visibility shows it
};

} // namespace scene
