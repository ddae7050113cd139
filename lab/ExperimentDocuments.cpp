// The experiment as a file keeps it, and a file's experiment made the present one.
#include "lab/Laboratory.h"

#include "experiment/Anodes.h"
#include "lab/CrystalDefinitions.h"

#include <map>
#include <set>

namespace lab {
namespace {

using experiment::MillerIndices;

MillerIndices IndicesOf(const crystal::LatticePoint& point) {
    return {point.H, point.K, point.L};
}

std::string Named(const MillerIndices& hkl) {
    std::string name = "(";
    for (std::size_t i = 0; i < hkl.size(); ++i)
        name.append(i ? " " : "").append(std::to_string(hkl[i]));
    return name.append(")");
}

// Why `d` cannot be the experiment; nothing when it can.
std::optional<std::string> OpenRefusal(const experiment::ExperimentDocument& d) {
    const std::string& anode = d.source.anode;
    if (!anode.empty() && !experiment::FindAnode(anode))
        return "\"" + anode + "\" is not an anode of this source";
    if (std::optional<std::string> refusal =
            DefinitionRefusal(d.definition, d.latticeGenerated ? d.latticeDraws : ""))
        return refusal;
    if (d.latticeGenerated && d.latticeDraws.empty())
        return std::string("the lattice's random draws are missing");
    if (!d.latticeGenerated && !(d.redPoints.empty() && d.dataSet.empty()))
        return std::string("reflections are recorded, but there is no lattice");

    // The lattice will be that of the cell as the dialog's fields show it.
    const experiment::CrystalDefinition shown = AsShown(d.definition);
    const crystmath::CellGeometry direct(shown.cell);
    const std::optional<crystal::SpaceGroup> group = crystal::SpaceGroup::Find(d.definition.spaceGroup);
    const auto refusal = [&](const MillerIndices& hkl) -> std::optional<std::string> {
        if (!crystal::ReciprocalLattice::Includes(direct, shown.resolution, {hkl[0], hkl[1], hkl[2]}))
            return Named(hkl) + " is not a reflection of this crystal to its resolution";
        if (group->IsAbsent(hkl[0], hkl[1], hkl[2]))
            return Named(hkl) + " is absent in " + d.definition.spaceGroup;
        return std::nullopt;
    };
    for (const MillerIndices& hkl : d.redPoints)
        if (auto r = refusal(hkl)) return "red points: " + *r;
    std::set<MillerIndices> listed;
    for (const experiment::RecordedReflection& r : d.dataSet) {
        if (auto why = refusal(r.hkl)) return "data set: " + *why;
        // The data set keeps a reflection's first listing only, which would leave a later
        // listing's measurements without their reflection.
        if (!listed.insert(r.hkl).second) return "data set: " + Named(r.hkl) + " is listed twice";
    }
    return std::nullopt;
}

} // namespace

experiment::ExperimentDocument Laboratory::Capture() const {
    experiment::ExperimentDocument d;
    d.source = model_.Source();
    d.angles = model_.Angles();
    d.detector = model_.Detector();
    d.shutter = model_.Shutter();
    d.mount = model_.Crystal();
    d.display = model_.Display();
    d.definition = model_.Definition();
    d.imaging = model_.Imaging();
    d.frame = {frame_.Size() / 100, frame_.Colour()};
    d.latticeGenerated = lattice_.Generated();
    if (d.latticeGenerated) d.latticeDraws = lattice_.Draws();
    const std::vector<crystal::LatticePoint>& points = lattice_.Points();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (engine_.Recorded(i)) d.redPoints.push_back(IndicesOf(points[i]));
    for (const reflections::Observation& o : dataSet_.Observations()) {
        std::optional<experiment::MeasurementSums> measured;
        if (const reflections::MeasurementMean* sums = measurements_.Sums(o.point))
            measured = experiment::MeasurementSums{sums->IntensitySum(), sums->VarianceSum(), sums->Count()};
        d.dataSet.push_back({IndicesOf(points[o.point]), o.angles, o.detectorDistance, o.wavelength,
                             o.beamDirection, o.braggOmegaTurn, measured});
    }
    return d;
}

std::optional<std::string> Laboratory::Open(const experiment::ExperimentDocument& d) {
    if (std::optional<std::string> refusal = OpenRefusal(d)) return refusal;

    // The instrument first, so the crystal's lattice is placed where the file left it.
    model_.SetSource(d.source);
    model_.SetDisplay(d.display);
    model_.SetAngles(d.angles);
    model_.SetDetector(d.detector);
    model_.SetCrystal(d.mount);
    model_.SetImaging(d.imaging);
    frame_.SetColour(d.frame.colour);
    frame_.SetSize(d.frame.size * 100);
    // The fields' rounding is the crystal's, as when the user types the cell.
    Define(AsShown(d.definition), StructureOf(d.definition), d.latticeGenerated,
           d.latticeGenerated ? &d.latticeDraws : nullptr);

    // A new lattice began a new data set; it takes the file's reflections.
    std::map<MillerIndices, std::size_t> index;
    const std::vector<crystal::LatticePoint>& points = lattice_.Points();
    for (std::size_t i = 0; i < points.size(); ++i)
        index.emplace(IndicesOf(points[i]), i);
    std::vector<std::size_t> red;
    for (const MillerIndices& hkl : d.redPoints)
        red.push_back(index.at(hkl));
    std::vector<reflections::Observation> observations;
    for (const experiment::RecordedReflection& r : d.dataSet)
        observations.push_back(
            {index.at(r.hkl), r.angles, r.detectorDistance, r.wavelength, r.beamDirection, r.braggOmegaTurn});
    dataSet_.Restore(observations);
    for (const experiment::RecordedReflection& r : d.dataSet)
        if (r.measured)
            measurements_.Restore(index.at(r.hkl),
                                  {r.measured->intensity, r.measured->variance, r.measured->repeats});
    engine_.RestoreRecorded(red);

    // The shutter last: the one pass of the action follows it.
    model_.SetShutter(d.shutter);
    frame_.Erase();
    frame_.Show();
    Pass();
    return std::nullopt;
}

} // namespace lab
