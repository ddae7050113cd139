// Capturing the experiment for a file, and making a file's experiment the present one.
#include "simulator/Simulator.h"

#include "lab/CrystalDefinitions.h"

#include <algorithm>
#include <map>

namespace simulator {
namespace {

using experiment::MillerIndices;

// Gives the form the experiment document uses, which also serves as the ordered map key in
// OpenExperiment.
MillerIndices IndicesOf(const crystal::LatticePoint& point) {
    return {point.H, point.K, point.L};
}

crystal::LatticePoint PointOf(const MillerIndices& hkl) {
    return {hkl[0], hkl[1], hkl[2]};
}

// Writes the indices for a refusal message, separated by spaces because they can be negative or
// have several digits: {1, 0, -2} becomes "(1 0 -2)".
std::string Named(const MillerIndices& hkl) {
    std::string name = "(";
    for (std::size_t i = 0; i < hkl.size(); ++i)
        name.append(i ? " " : "").append(std::to_string(hkl[i]));
    return name.append(")");
}

} // namespace

experiment::ExperimentDocument Simulator::CaptureExperiment() const {
    return lab_.Capture();
}

// Returns the first reason found, or nullopt when the document can be opened. It changes nothing,
// so OpenExperiment can call it before touching the present experiment. The order of the checks
// matters: the reflections are tested last, against a definition that has already passed.
std::optional<std::string> Simulator::ExperimentRefusal(const experiment::ExperimentDocument& d) const {
    const std::string& anode = d.source.anode;
    const auto& anodes = source_.anodeBox.Items();
    // An empty anode name passes; only a name that is given has to be in the source's list.
    if (!anode.empty() && std::find(anodes.begin(), anodes.end(), anode) == anodes.end())
        return "\"" + anode + "\" is not an anode of this source";
    if (const std::optional<std::string> refusal =
            lab::DefinitionRefusal(d.definition, d.latticeGenerated ? d.latticeDraws : ""))
        return refusal;
    if (d.latticeGenerated && d.latticeDraws.empty())
        return std::string("the lattice's random draws are missing");
    // Reflections are looked up among the lattice points when the document is opened, so without a
    // lattice both lists have to be empty.
    if (!d.latticeGenerated && !(d.redPoints.empty() && d.dataSet.empty()))
        return std::string("reflections are recorded, but there is no lattice");

    // The lattice will be that of the cell as the dialog's fields show it.
    const experiment::CrystalDefinition shown = lab::AsShown(d.definition);
    const std::array<double, 6>& c = shown.cell;
    crystmath::UnitCell direct;
    direct.Init(c[0], c[1], c[2], c[3], c[4], c[5]);
    // The lambda below dereferences group without testing it, so it relies on DefinitionRefusal
    // having turned away a space group that Find does not know.
    const std::optional<crystal::SpaceGroup> group = crystal::SpaceGroup::Find(d.definition.spaceGroup);
    const auto refusal = [&](const MillerIndices& hkl) -> std::optional<std::string> {
        const crystal::LatticePoint point = PointOf(hkl);
        // Uses the shown cell and resolution, not the raw ones from the document: a reflection
        // near the resolution limit could be inside by one and outside by the other.
        if (!crystal::ReciprocalLattice::Includes(direct, shown.resolution, point))
            return Named(hkl) + " is not a reflection of this crystal to its resolution";
        if (group->IsAbsent(hkl[0], hkl[1], hkl[2]))
            return Named(hkl) + " is absent in " + d.definition.spaceGroup;
        return std::nullopt;
    };
    // Stops at the first reflection refused, with the red points checked before the data set.
    // Repeated indices are not refused.
    for (const MillerIndices& hkl : d.redPoints)
        if (auto r = refusal(hkl)) return "red points: " + *r;
    for (const experiment::RecordedReflection& r : d.dataSet)
        if (auto why = refusal(r.hkl)) return "data set: " + *why;
    return std::nullopt;
}

// Everything that can be refused is checked first, because the steps after it change the controls
// and the model one by one and nothing here undoes them.
std::optional<std::string> Simulator::OpenExperiment(const experiment::ExperimentDocument& d) {
    if (std::optional<std::string> refusal = ExperimentRefusal(d)) return refusal;

    // The instrument first, so the crystal's lattice is placed where the file left it.
    source_.ShowSource(d.source, d.display.ewaldScale);
    options_.ShowOnlyDetected(d.display.onlyDetected);
    for (const experiment::Circle circle :
         {experiment::Circle::TwoTheta, experiment::Circle::Omega, experiment::Circle::Phi})
        goniometer_.SetCircle(circle, d.angles[circle]);
    lab_.Model().SetDetector(d.detector);
    centring_.ShowMount(d.mount);
    frameImage_.ShowSettings(d.frame);
    lab_.Model().SetImaging(d.imaging);
    // A null pointer for the draws tells the dialog that the document has no generated lattice.
    cellDialog_.Define(d.definition, d.latticeGenerated ? &d.latticeDraws : nullptr);

    // A new lattice began a new data set; it takes the file's reflections.
    std::map<MillerIndices, std::size_t> index;
    // Read only after Define, so that the positions in the map belong to the new lattice. The
    // document names reflections by indices, while the records refer to them by position in this
    // list.
    const std::vector<crystal::LatticePoint>& points = lab_.Lattice().Points();
    for (std::size_t i = 0; i < points.size(); ++i)
        index.emplace(IndicesOf(points[i]), i);
    std::vector<std::size_t> red;
    // at() throws for indices that are not in the lattice. ExperimentRefusal has tested each one
    // against the cell, resolution and absences, and with no lattice both lists are empty, so
    // these loops do not run.
    for (const MillerIndices& hkl : d.redPoints)
        red.push_back(index.at(hkl));
    std::vector<reflections::Observation> observations;
    for (const experiment::RecordedReflection& r : d.dataSet)
        observations.push_back({index.at(r.hkl), r.angles, r.detectorDistance, r.beamDirection});
    lab_.RestoreRecords(observations, red);

    // The shutter last: the one pass of the action follows it.
    shutter_.ShowShutter(d.shutter);
    // Cleared before the pass, so that nothing the pass puts on the frame is wiped.
    frameImage_.ClearFrame();
    lab_.Pass();
    return std::nullopt;
}

} // namespace simulator
