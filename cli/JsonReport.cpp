/*
 * Turns the laboratory's present state into one JSON object, written as text in a single forward
 * pass. WriteReport opens the object, writes the plain settings itself and hands the larger
 * sections to helpers that append through the same JsonWriter, so the order of the calls is the
 * order of the keys. Braces, commas and line breaks are put in by hand with Raw, which makes each
 * helper's leading or trailing comma part of its contract with its caller. What a hidden crystal
 * would give away is held back by asking the laboratory's Shown() separately about the definition,
 * the indices and the points.
 */
#include "cli/JsonReport.h"

#include "experiment/InstrumentKinematics.h"
#include "foundation/JsonWriter.h"

#include <algorithm>

namespace cli {
namespace {

using foundation::JsonWriter;

// Returns the writer so that the caller can chain the separator that follows; no comma is written
// after the bracket.
JsonWriter& WriteVector(JsonWriter& w, crystmath::Vec3f v) {
    return w.Raw("[").Number(v.x).Raw(", ").Number(v.y).Raw(", ").Number(v.z).Raw("]");
}

// Ends with a comma, so the caller must go on with another key. The three keys are there in both
// cases; only their values change from integers to strings.
void WriteIndices(const crystal::LatticePoint& p, bool hidden, JsonWriter& w) {
    if (hidden) {
        w.Key("h").String("hidden").Raw(", ").Key("k").String("hidden").Raw(", ").Key("l").String("hidden");
        w.Raw(", ");
        return;
    }
    w.Key("h").Integer(p.H).Raw(", ").Key("k").Integer(p.K).Raw(", ").Key("l").Integer(p.L).Raw(", ");
}

// One array of six numbers, the lengths before the angles. WriteIndexing uses it for the esds as
// well, which come in the same order.
JsonWriter& WriteCell(const crystmath::UnitCell& c, JsonWriter& w) {
    w.Raw("[").Number(c.a).Raw(", ").Number(c.b).Raw(", ").Number(c.c).Raw(", ");
    return w.Number(c.alpha).Raw(", ").Number(c.beta).Raw(", ").Number(c.gamma).Raw("]");
}

// The colour a lattice point is drawn in: red once recorded since the colours were
// reset, the origin blue, a point that never diffracts dark slate, the others grey.
const char* ColourName(const lab::Laboratory& lab, std::size_t i) {
    const crystal::LatticePoint& p = lab.Lattice().Points()[i];
    // The first test that holds wins: a recorded point is red whatever else is true of it, and 0 0
    // 0 is blue before NeverDiffracts is asked.
    if (lab.Engine().Recorded(i)) return "red";
    if (p.H == 0 && p.K == 0 && p.L == 0) return "blue";
    if (crystal::NeverDiffracts(p)) return "dark slate";
    return "grey";
}

void WriteBeams(const lab::Laboratory& lab, JsonWriter& w) {
    const auto& points = lab.Lattice().Points();
    w.Key("beams").Raw("[");
    const auto& beams = lab.Engine().LastBeams();
    for (std::size_t i = 0; i < beams.size(); ++i) {
        const diffraction::BeamRecord& b = beams[i];
        // A beam names its lattice point by its index in Points(), so the beams of the last pass
        // must belong to the lattice held now.
        const crystal::LatticePoint& p = points[b.point];
        // The separator goes before each beam except the first, so no comma is left after the last
        // one.
        w.Raw(i ? ",\n    {" : "\n    {");
        WriteIndices(p, !lab.Shown().IndicesShown(), w);
        w.Key("weight").Number(b.weight).Raw(", ").Key("on_frame").Bool(b.onFrame).Raw(", ");
        w.Key("spot").Bool(b.spot).Raw(", ");
        // A beam off the frame has no row, col or spot_radius keys at all, so a reader must look
        // at on_frame first.
        if (b.onFrame) {
            w.Key("row").Integer(b.row).Raw(", ").Key("col").Integer(b.col).Raw(", ");
            w.Key("spot_radius").Integer(b.spotRadius).Raw(", ");
        }
        w.Key("elevation").Number(b.Elevation()).Raw(", ").Key("azimuth").Number(b.Azimuth()).Raw(", ");
        w.Key("length").Number(b.length).Raw(", ").Key("width").Number(b.width).Raw(", ");
        // This is the beam's colour, green on the frame and red off it, and has nothing to do with
        // the point's colour from ColourName.
        w.Key("colour").String(b.onFrame ? "green" : "red").Raw("}");
    }
    w.Raw(beams.empty() ? "]" : "\n  ]");
}

// What the lattice was generated from; nulls before the first generation, "hidden" for a mystery.
void WriteDefinition(const crystal::ReciprocalLattice& lattice, bool hidden, JsonWriter& w) {
    // Brings its own leading comma, because it continues the "lattice" object after the count of
    // red points.
    w.Raw(", ");
    // Tested before Generated(), so a hidden crystal reads "hidden" even where a visible one would
    // read null. The resolution limit is still given as a number.
    if (hidden) {
        w.Key("cell").String("hidden").Raw(", ");
        w.Key("resolution").Number(lattice.Definition().dMin).Raw(", ");
        w.Key("space_group").String("hidden").Raw(", ").Key("structure").String("hidden");
        return;
    }
    if (!lattice.Generated()) {
        w.Key("cell").Raw("null, ").Key("resolution").Raw("null, ");
        w.Key("space_group").Raw("null, ").Key("structure").Raw("null");
        return;
    }
    const crystal::LatticeDefinition& d = lattice.Definition();
    w.Key("cell");
    WriteCell(d.direct, w).Raw(", ").Key("resolution").Number(d.dMin).Raw(", ");
    w.Key("space_group").String(d.spaceGroup).Raw(", ").Key("structure");
    if (d.structureFile.empty())
        w.Raw("null");
    else
        w.String(d.structureFile);
}

// Every lattice point, in the instrument's frame; for a hidden crystal only those
// recorded, since the places of the others would give the lattice away.
void WritePoints(const lab::Laboratory& lab, JsonWriter& w) {
    const crystal::ReciprocalLattice& lattice = lab.Lattice();
    // Taken from the model once, before the loop, since the same transform serves every point.
    const crystmath::Frame toInstrument = experiment::LatticeFrame(lab.Model());
    const auto& points = lattice.Points();
    const bool hidden = !lab.Shown().IndicesShown();
    // Points can be skipped, so the index cannot tell which one is written first: if 0 and 1 are
    // withheld and 2 is shown, testing i would put a comma right after the opening bracket.
    bool first = true;
    w.Key("points").Raw("[");
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!lab.Shown().PointShown(lab.Engine().Recorded(i))) continue;
        const crystal::LatticePoint& p = points[i];
        w.Raw(first ? "\n    {" : ",\n    {");
        first = false;
        WriteIndices(p, hidden, w);
        w.Key("radius").Number(lattice.Radii()[i]).Raw(", ");
        w.Key("position");
        // The transform is done in double and only its result is narrowed to float for writing.
        WriteVector(w, toInstrument.ApplyPoint(crystmath::Vec3d(lattice.Positions()[i])).ToFloat()).Raw(", ");
        w.Key("colour").String(ColourName(lab, i)).Raw(", ");
        w.Key("absent").Bool(p.Absent).Raw(", ").Key("intensity");
        // A point without an intensity gets null, which keeps it apart from one whose intensity is
        // 0.
        if (const std::optional<double> intensity = lattice.Intensity(i))
            w.Number(*intensity).Raw("}");
        else
            w.Raw("null}");
    }
    w.Raw(first ? "]" : "\n  ]");
}

void WriteCompleteness(const reflections::CompletenessTally& tally, JsonWriter& w) {
    w.Key("completeness").Raw("{").Key("unique_possible").Integer(tally.UniquePossible()).Raw(", ");
    w.Key("unique_recorded").Integer(tally.UniqueRecorded()).Raw(", ");
    w.Key("overall").Number(tally.Overall()).Raw(", ").Key("shells").Raw("[");
    const auto& shells = tally.Shells();
    for (std::size_t i = 0; i < shells.size(); ++i) {
        const reflections::ShellCount& s = shells[i];
        w.Raw(i ? ",\n    {" : "\n    {");
        w.Key("d_max").Number(s.dMax).Raw(", ").Key("d_min").Number(s.dMin).Raw(", ");
        w.Key("possible").Integer(s.possible).Raw(", ").Key("recorded").Integer(s.recorded).Raw("}");
    }
    // Closes both the shells array and the completeness object.
    w.Raw(shells.empty() ? "]}" : "\n  ]}");
}

// The distinct reflections recorded, and how many remain merged under the Laue group.
void WriteDataSet(const reflections::DataSet& dataSet, const reflections::CompletenessTally& tally,
                  JsonWriter& w) {
    w.Key("data_set").Raw("{").Key("reflections").Integer(static_cast<long long>(dataSet.Count())).Raw(", ");
    // The same figure as unique_recorded under "completeness", since both sections are given the
    // one tally.
    w.Key("unique").Integer(tally.UniqueRecorded()).Raw("}");
}

void WriteIndexing(const indexing::IndexingOutcome& outcome, JsonWriter& w) {
    w.Key("indexing").Raw("{");
    // After a refusal the refusal text is the only key, so a reader tells the two outcomes apart
    // by the keys present.
    if (!outcome.result) {
        w.Key("refusal").String(outcome.refusal).Raw("}");
        return;
    }
    const indexing::IndexingResult& r = *outcome.result;
    w.Key("niggli_cell");
    WriteCell(r.cell, w).Raw(", ").Key("esd");
    WriteCell(r.esd, w).Raw(", ").Key("spots").Integer(static_cast<long long>(r.spots)).Raw(", ");
    w.Key("indexed_fraction").Number(r.indexedFraction).Raw(", ");
    w.Key("rmsd_px").Number(r.rmsdPixels).Raw(", ");
    w.Key("lattices").Raw("[");
    for (std::size_t i = 0; i < r.lattices.size(); ++i) {
        w.Raw(i ? ",\n    {" : "\n    {").Key("symbol").String(r.lattices[i].symbol).Raw(", ").Key("cell");
        WriteCell(r.lattices[i].cell, w).Raw("}");
    }
    w.Raw("\n  ]}");
}

void WriteAnswer(const indexing::AnswerVerdict& verdict, JsonWriter& w) {
    w.Key("answer").Raw("{").Key("correct").Bool(verdict.correct).Raw(", ");
    w.Key("message").String(verdict.message).Raw("}");
}

} // namespace

void WriteReport(const lab::Laboratory& lab, bool withPoints, std::string& out, const ReportEnding& ending) {
    const reflections::CompletenessTally& tally = lab.Completeness().Tally();
    const experiment::ExperimentModel& model = lab.Model();
    const crystal::ReciprocalLattice& lattice = lab.Lattice();
    // Counts over the whole lattice, also when points are withheld from the list. It agrees with
    // ColourName, which makes exactly the recorded points red.
    std::size_t recorded = 0;
    for (std::size_t i = 0; i < lattice.Count(); ++i)
        recorded += lab.Engine().Recorded(i);
    const crystmath::Attitude crystal =
        experiment::CrystalAttitudeInInstrument(model.Angles(), model.Crystal());

    JsonWriter w(out);
    w.Raw("{\n  ").Key("wavelength").Number(model.Source().wavelength).Raw(",\n  ");
    w.Key("ewald")
        .Raw("{")
        .Key("radius")
        .Number(experiment::EwaldRadius(model.Source().wavelength))
        .Raw(", ");
    w.Key("scale").Number(model.Display().ewaldScale).Raw("},\n  ");
    w.Key("angles").Raw("{").Key("two_theta").Number(model.Angle(experiment::Circle::TwoTheta)).Raw(", ");
    w.Key("omega").Number(model.Angle(experiment::Circle::Omega)).Raw(", ");
    w.Key("phi").Number(model.Angle(experiment::Circle::Phi)).Raw("},\n  ");
    // In the drawing's scene units, as the report always gave it.
    w.Key("detector_distance")
        .Number(experiment::detector::SceneUnits(model.Detector().distanceMm))
        .Raw(",\n  ");
    w.Key("shutter_open").Bool(model.Shutter().open).Raw(",\n  ");
    w.Key("crystal").Raw("{").Key("up");
    WriteVector(w, crystal.up).Raw(", ").Key("direction");
    WriteVector(w, crystal.direction).Raw("},\n  ");
    w.Key("lattice").Raw("{").Key("generated").Bool(lattice.Generated()).Raw(", ");
    w.Key("count").Integer(static_cast<long long>(lattice.Count())).Raw(", ");
    w.Key("red").Integer(static_cast<long long>(recorded));
    WriteDefinition(lattice, !lab.Shown().DefinitionShown(), w);
    w.Raw("},\n  ");
    w.Key("frame").Raw("{").Key("size").Integer(lab.Frame().Size()).Raw("},\n  ");
    WriteBeams(lab, w);
    // From here on each section is preceded by its own comma, so the object stays well formed
    // whichever optional sections are left out.
    if (withPoints) {
        w.Raw(",\n  ");
        WritePoints(lab, w);
    }
    w.Raw(",\n  ");
    WriteCompleteness(tally, w);
    w.Raw(",\n  ");
    WriteDataSet(lab.DataSet(), tally, w);
    // The pointers in `ending` are only read during this call; a null one drops its section
    // together with the comma before it.
    if (ending.indexing) {
        w.Raw(",\n  ");
        WriteIndexing(*ending.indexing, w);
    }
    if (ending.answer) {
        w.Raw(",\n  ");
        WriteAnswer(*ending.answer, w);
    }
    w.Raw("\n}\n");
}

} // namespace cli
