#include "cli/JsonReport.h"

#include "foundation/JsonWriter.h"
#include "scene/SceneBatches.h"

#include <algorithm>

namespace cli {
namespace {

using foundation::JsonWriter;

JsonWriter& WriteVector(JsonWriter& w, scene::Vec3f v) {
    return w.Raw("[").Number(v.x).Raw(", ").Number(v.y).Raw(", ").Number(v.z).Raw("]");
}

void WriteIndices(const crystal::LatticePoint& p, bool hidden, JsonWriter& w) {
    if (hidden) {
        w.Key("h").String("hidden").Raw(", ").Key("k").String("hidden").Raw(", ").Key("l").String("hidden");
        w.Raw(", ");
        return;
    }
    w.Key("h").Integer(p.H).Raw(", ").Key("k").Integer(p.K).Raw(", ").Key("l").Integer(p.L).Raw(", ");
}

JsonWriter& WriteCell(const crystal::CellParameters& c, JsonWriter& w) {
    w.Raw("[").Number(c.a).Raw(", ").Number(c.b).Raw(", ").Number(c.c).Raw(", ");
    return w.Number(c.alpha).Raw(", ").Number(c.beta).Raw(", ").Number(c.gamma).Raw("]");
}

const char* ColourName(scene::Color4f c) {
    if (c == scene::ToColor4f(foundation::colours::Red)) return "red";
    if (c == scene::ToColor4f(foundation::colours::Blue)) return "blue";
    if (c == scene::ToColor4f(foundation::colours::DarkSlate)) return "dark slate";
    return "grey";
}

void WriteBeams(const simulator::Simulator& sim, JsonWriter& w) {
    const auto& points = sim.Lattice().Points();
    w.Key("beams").Raw("[");
    const auto& beams = sim.Engine().LastBeams();
    for (std::size_t i = 0; i < beams.size(); ++i) {
        const diffraction::BeamRecord& b = beams[i];
        const crystal::LatticePoint& p = points[b.point];
        w.Raw(i ? ",\n    {" : "\n    {");
        WriteIndices(p, sim.Model().Definition().hidden, w);
        w.Key("weight").Number(b.weight).Raw(", ").Key("on_frame").Bool(b.onFrame).Raw(", ");
        w.Key("spot").Bool(b.spot).Raw(", ");
        if (b.onFrame) {
            w.Key("row").Integer(b.row).Raw(", ").Key("col").Integer(b.col).Raw(", ");
            w.Key("spot_radius").Integer(b.spotRadius).Raw(", ");
        }
        w.Key("elevation").Number(b.Elevation()).Raw(", ").Key("azimuth").Number(b.Azimuth()).Raw(", ");
        w.Key("length").Number(b.length).Raw(", ").Key("width").Number(b.width).Raw(", ");
        w.Key("colour").String(b.onFrame ? "green" : "red").Raw("}");
    }
    w.Raw(beams.empty() ? "]" : "\n  ]");
}

// What the lattice was generated from; nulls before the first generation, "hidden" for a mystery.
void WriteDefinition(const crystal::ReciprocalLattice& lattice, bool hidden, JsonWriter& w) {
    w.Raw(", ");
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
    w.Key("cell").Raw("[").Number(d.direct.a).Raw(", ").Number(d.direct.b).Raw(", ").Number(d.direct.c);
    w.Raw(", ").Number(d.direct.alpha).Raw(", ").Number(d.direct.beta).Raw(", ").Number(d.direct.gamma);
    w.Raw("], ").Key("resolution").Number(d.dMin).Raw(", ");
    w.Key("space_group").String(d.spaceGroup).Raw(", ").Key("structure");
    if (d.structureFile.empty())
        w.Raw("null");
    else
        w.String(d.structureFile);
}

// Every lattice point; for a hidden crystal only those the view draws, since the
// places of the others would give the lattice away.
void WritePoints(const simulator::Simulator& sim, JsonWriter& w) {
    const scene::SphereBatch& spheres = *sim.Instrument().latticeCube->Spheres();
    const scene::Frame toWorld = sim.Instrument().latticeCube->LocalToWorld();
    const auto& points = sim.Lattice().Points();
    const bool hidden = sim.Model().Definition().hidden;
    bool first = true;
    w.Key("points").Raw("[");
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (hidden && spheres.Hidden(i)) continue;
        const crystal::LatticePoint& p = points[i];
        w.Raw(first ? "\n    {" : ",\n    {");
        first = false;
        WriteIndices(p, hidden, w);
        w.Key("radius").Number(spheres.Radius(i)).Raw(", ");
        w.Key("position");
        WriteVector(w, toWorld.ApplyPoint(scene::Vec3d(spheres.Position(i))).ToFloat()).Raw(", ");
        w.Key("colour").String(ColourName(spheres.Diffuse(i))).Raw(", ");
        w.Key("absent").Bool(p.Absent).Raw(", ").Key("intensity");
        if (const std::optional<double> intensity = sim.Lattice().Intensity(i))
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
    w.Raw(shells.empty() ? "]}" : "\n  ]}");
}

// The distinct reflections recorded, and how many remain merged under the Laue group.
void WriteDataSet(const reflections::DataSet& dataSet, const reflections::CompletenessTally& tally,
                  JsonWriter& w) {
    w.Key("data_set").Raw("{").Key("reflections").Integer(static_cast<long long>(dataSet.Count())).Raw(", ");
    w.Key("unique").Integer(tally.UniqueRecorded()).Raw("}");
}

void WriteIndexing(const indexing::IndexingOutcome& outcome, JsonWriter& w) {
    w.Key("indexing").Raw("{");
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

void WriteReport(const simulator::Simulator& sim, bool withPoints, std::string& out,
                 const ReportEnding& ending) {
    const scene::Instrument& in = sim.Instrument();
    const controllers::Goniometer& goniometer = sim.Goniometer();
    const scene::SphereBatch& spheres = *in.latticeCube->Spheres();
    const scene::Color4f red = scene::ToColor4f(foundation::colours::Red);
    const auto recorded = std::count(spheres.Diffuses().begin(), spheres.Diffuses().end(), red);

    JsonWriter w(out);
    w.Raw("{\n  ").Key("wavelength").Number(sim.Source().Wavelength()).Raw(",\n  ");
    w.Key("ewald").Raw("{").Key("radius").Number(in.ewaldSphere->Shape().Radius).Raw(", ");
    w.Key("scale").Number(sim.Source().EwaldScale()).Raw("},\n  ");
    w.Key("angles")
        .Raw("{")
        .Key("two_theta")
        .Number(goniometer.Angle(controllers::Circle::TwoTheta))
        .Raw(", ");
    w.Key("omega").Number(goniometer.Angle(controllers::Circle::Omega)).Raw(", ");
    w.Key("phi").Number(goniometer.Angle(controllers::Circle::Phi)).Raw("},\n  ");
    w.Key("detector_distance").Number(sim.Detector().Distance()).Raw(",\n  ");
    w.Key("shutter_open").Bool(sim.Shutter().Open()).Raw(",\n  ");
    w.Key("crystal").Raw("{").Key("up");
    WriteVector(w, in.crystal->WorldUp()).Raw(", ").Key("direction");
    WriteVector(w, in.crystal->WorldDirection()).Raw("},\n  ");
    w.Key("lattice").Raw("{").Key("generated").Bool(sim.Lattice().Generated()).Raw(", ");
    w.Key("count").Integer(static_cast<long long>(sim.Lattice().Count())).Raw(", ");
    w.Key("red").Integer(static_cast<long long>(recorded));
    WriteDefinition(sim.Lattice(), sim.Model().Definition().hidden, w);
    w.Raw("},\n  ");
    w.Key("frame").Raw("{").Key("size").Integer(sim.Frame().Size()).Raw("},\n  ");
    WriteBeams(sim, w);
    if (withPoints) {
        w.Raw(",\n  ");
        WritePoints(sim, w);
    }
    w.Raw(",\n  ");
    WriteCompleteness(sim.Completeness().Tally(), w);
    w.Raw(",\n  ");
    WriteDataSet(sim.DataSet(), sim.Completeness().Tally(), w);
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
