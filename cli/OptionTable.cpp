#include "cli/OptionTable.h"

#include "cli/CliSession.h"
#include "experiment/ExperimentFile.h"
#include "experiment/QuantityLimits.h"
#include "experiment/SliderScales.h"
#include "foundation/StopCheck.h"
#include "foundation/TextExcerpt.h"
#include "lab/ExampleStructures.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <utility>

namespace cli {
namespace {

using controllers::Circle;

// A whole number within the range of the slider that sets it in the windows, given to `Set`.
template <toolkit::SliderModel& (*Slider)(simulator::Simulator&), void (*Set)(simulator::Simulator&, int)>
void SetWhole(CliSession& session, const Action& a, bool act) {
    const toolkit::SliderModel& slider = Slider(session.Sim());
    const int value = ReadInteger(a.option, a.value, slider.Min(), slider.Max());
    if (act) Set(session.Sim(), value);
}

// "on" or "off", given to `set`.
template <void (*Set)(simulator::Simulator&, bool)>
void SetSwitch(CliSession& session, const Action& a, bool act) {
    const bool on = ReadSwitch(a.option, a.value, "on", "off");
    if (act) Set(session.Sim(), on);
}

template <Circle circle> toolkit::SliderModel& CircleSlider(simulator::Simulator& s) {
    return s.Goniometer().Slider(circle);
}
toolkit::SliderModel& DistanceSlider(simulator::Simulator& s) {
    return s.Detector().distanceSlider;
}
toolkit::SliderModel& WavelengthSlider(simulator::Simulator& s) {
    return s.Source().wavelengthSlider;
}
toolkit::SliderModel& IntensitySlider(simulator::Simulator& s) {
    return s.Shutter().intensitySlider;
}
toolkit::SliderModel& FrameSizeSlider(simulator::Simulator& s) {
    return s.FrameImage().frameSizeSlider;
}
toolkit::SliderModel& EwaldScaleSlider(simulator::Simulator& s) {
    return s.Source().ewaldScaleSlider;
}

template <Circle circle> void TurnCircle(simulator::Simulator& s, int degrees) {
    s.Goniometer().TurnCircle(circle, degrees);
}
void MoveDetector(simulator::Simulator& s, int position) {
    s.Detector().SetDetectorDistance(experiment::DetectorDistanceAt(position));
}
void SetWavelength(simulator::Simulator& s, int position) {
    s.Source().SetWavelength(experiment::WavelengthAt(position));
}
void SetEwaldScale(simulator::Simulator& s, int position) {
    s.Source().SetEwaldScale(experiment::EwaldScaleAt(position));
}
void SetIntensity(simulator::Simulator& s, int intensity) {
    s.Shutter().SetIntensity(intensity);
}
void SetFrameSize(simulator::Simulator& s, int step) {
    s.FrameImage().SetFrameSize(step);
}
void SetKeepOpen(simulator::Simulator& s, bool on) {
    s.Shutter().SetKeepOpen(on);
}
void SetOnlyDetected(simulator::Simulator& s, bool on) {
    s.Options().SetOnlyDetected(on);
}

// The number `text` gives a quantity that `field` shows in the windows: as the field
// shows it, with a note when that rounds what was typed.
double AsShownBy(CliSession& session, const toolkit::NumericEditModel& field, const Action& a,
                 const std::string& text) {
    const double typed = ReadNumber(a.option, text), shown = field.Shown(typed);
    if (shown != typed)
        session.NoteRounding(a.option, text, foundation::FormatFixed(typed, field.Decimals()));
    return shown;
}

// A quantity in the domain's units within `limits`, given to the laboratory by `set`.
double ReadQuantity(const Action& a, experiment::Limits limits, const char* unit) {
    const double value = ReadNumber(a.option, a.value);
    if (!limits.Holds(value))
        throw UsageError(a.option + ": " + a.value + " is outside " + foundation::FormatPlain(limits.min) +
                         ".." + foundation::FormatPlain(limits.max) + " " + unit);
    return value;
}

void Wavelength(CliSession& session, const Action& a, bool act) {
    const double wavelength = ReadQuantity(a, experiment::limits::Wavelength, "angstrom");
    if (act) session.Sim().Lab().SetSource({"", wavelength});
}

void Distance(CliSession& session, const Action& a, bool act) {
    using experiment::detector::MillimetresPerSceneUnit;
    const experiment::Limits sceneUnits = experiment::limits::DetectorDistance;
    const double mm = ReadQuantity(
        a, {sceneUnits.min * MillimetresPerSceneUnit, sceneUnits.max * MillimetresPerSceneUnit}, "mm");
    if (act) session.Sim().Lab().SetDetectorDistance(mm / MillimetresPerSceneUnit);
}

// A quantity of how the detector images are simulated.
template <double experiment::ImagingState::*quantity, const experiment::Limits& limits, const char* unit>
void SetImaging(CliSession& session, const Action& a, bool act) {
    const double value = ReadQuantity(a, limits, unit);
    if (!act) return;
    experiment::ImagingState imaging = session.Sim().Model().Imaging();
    imaging.*quantity = value;
    session.Sim().Lab().SetImaging(imaging);
}
constexpr char Degrees[] = "degrees";
constexpr char Seconds[] = "seconds";

void Cell(CliSession& session, const Action& a, bool act) {
    const std::vector<std::string> v = SplitList(a.option, a.value, 6);
    for (const std::string& text : v)
        ReadNumber(a.option, text);
    if (!act) return;
    controllers::CellDialogModel& dialog = session.Sim().CellDialog();
    const toolkit::NumericEditModel* fields[] = {&dialog.aField,     &dialog.bField,    &dialog.cField,
                                                 &dialog.alphaField, &dialog.betaField, &dialog.gammaField};
    std::array<double, 6> cell{};
    for (std::size_t i = 0; i < v.size(); ++i)
        cell[i] = AsShownBy(session, *fields[i], a, v[i]);
    dialog.EnterCell(cell);
    session.ThrowIfRefused(a.option);
}

void Resolution(CliSession& session, const Action& a, bool act) {
    ReadNumber(a.option, a.value);
    if (!act) return;
    controllers::CellDialogModel& dialog = session.Sim().CellDialog();
    dialog.EnterResolution(AsShownBy(session, dialog.resolutionField, a, a.value));
}

void SpaceGroup(CliSession& session, const Action& a, bool act) {
    if (!crystal::SpaceGroup::Find(a.value))
        throw UsageError(a.option + ": " + foundation::QuotedExcerpt(a.value) +
                         " is not a known space group");
    if (act) session.Sim().CellDialog().EnterSpaceGroup(a.value);
}

// The file is read once, when the options are checked; acting uses what was read.
void Structure(CliSession& session, const Action& a, bool act) {
    std::optional<crystal::CrystalStructure> structure =
        act ? session.Take<crystal::CrystalStructure>(a) : std::nullopt;
    if (!structure) {
        try {
            structure = crystal::CrystalStructure::Read(a.value);
        } catch (const crystal::StructureError& e) {
            throw UsageError(a.option + ": " + e.what());
        }
    }
    if (!act) {
        session.Keep(a, std::move(*structure));
        return;
    }
    if (!structure->SymmetryNote().empty())
        session.Warn(a.option + ": " + structure->FileName() + ": the space group is " +
                     structure->SymmetryNote());
    session.Sim().CellDialog().UseStructure(std::move(*structure));
}

// An example is loaded as "Load Structure..." loads its file.
void Example(CliSession& session, const Action& a, bool act) {
    const lab::ExampleStructure* example = lab::FindExample(a.value);
    if (!example) {
        std::string names;
        for (const lab::ExampleStructure& e : lab::ExampleStructures())
            names += (names.empty() ? "" : ", ") + lab::ExampleName(e);
        throw UsageError(a.option + ": '" + a.value + "' is not an example (" + names + ")");
    }
    Structure(session, {a.option, lab::ExamplePath(*example)}, act);
}

void Generate(CliSession& session, const Action& a, bool act) {
    if (!act) return;
    session.Sim().CellDialog().GenerateLattice();
    session.ThrowIfRefused(a.option);
}

void Anode(CliSession& session, const Action& a, bool act) {
    const auto& items = session.Sim().Source().anodeBox.Items();
    if (std::find(items.begin(), items.end(), a.value) == items.end())
        throw UsageError(a.option + ": '" + a.value + "' is not one of Ag, Mo, Cu, Co, Fe, Cr");
    if (act) session.Sim().Source().ChooseAnode(a.value);
}

void ShutterSwitch(CliSession& session, const Action& a, bool act) {
    const bool open = ReadSwitch(a.option, a.value, "open", "closed");
    if (act) session.Sim().Shutter().SetShutterOpen(open);
}

void FrameColour(CliSession& session, const Action& a, bool act) {
    const foundation::Rgb colour = ReadColour(a.option, a.value);
    if (act) session.Sim().FrameImage().SetFrameColour(colour);
}

void Bump(CliSession& session, const Action& a, bool act) {
    const int n = ReadInteger(a.option, a.value, 0, 1000000);
    if (!act) return;
    LongWork work = session.BeginWork(a.option, n, "bumps");
    for (int i = 1; i <= n; ++i) {
        session.Sim().Centring().Bump();
        work.Done(i);
    }
    work.Finish();
}

void ResetColours(CliSession& session, const Action&, bool act) {
    if (act) session.Sim().ResetReflectionColors();
}

// A number `field` takes when it is left; `name` says which of the option's values it is.
void CheckFieldRange(const Action& a, const char* name, const std::string& text,
                     const toolkit::NumericEditModel& field) {
    if (!field.InRange(ReadNumber(a.option, text)))
        throw UsageError(a.option + ": " + name + " " + text + " is outside " +
                         foundation::FormatPlain(field.MinValue()) + ".." +
                         foundation::FormatPlain(field.MaxValue()));
}

void RunSweep(CliSession& session, const Action& a, bool act) {
    const std::vector<std::string> v = SplitList(a.option, a.value, 7);
    const bool omega = ReadSwitch(a.option, v[0], "omega", "phi");
    controllers::Sweep& sweep = session.Sim().Sweep();
    const std::pair<toolkit::NumericEditModel*, const char*> fields[] = {
        {&sweep.twoThetaField, "2T"},   {&sweep.omegaField, "OMEGA"},       {&sweep.phiField, "PHI"},
        {&sweep.detectorField, "DIST"}, {&sweep.frameCountField, "FRAMES"}, {&sweep.stepField, "STEP"}};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        CheckFieldRange(a, fields[i].second, v[i + 1], *fields[i].first);
    if (!act) return;
    double shown[std::size(fields)] = {};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        shown[i] = AsShownBy(session, *fields[i].first, a, v[i + 1]);
    controllers::SweepDialogPlan plan = sweep.ShownPlan(); // the dialog's interval
    plan.sweep = {omega ? Circle::Omega : Circle::Phi, shown[0], shown[1], shown[2], shown[3],
                  foundation::RoundToInt(shown[4]),    shown[5]};
    if (const std::optional<std::string>& folder = session.ImagesFolder()) {
        std::error_code ignored; // a folder that cannot be made fails at its first frame
        std::filesystem::create_directories(*folder, ignored);
        session.Sim().DetectorImages().RecordNextSweep(*folder);
    }
    sweep.Start(plan);
    session.ThrowIfRefused(a.option);
    LongWork work = session.BeginWork(a.option, sweep.FrameCount(), "frames");
    while (sweep.Sweeping()) {
        sweep.SweepStep();
        work.Done(sweep.FramesDone());
    }
    work.Finish();
    session.ThrowIfRefused(a.option); // a detector image that could not be written
}

void HideCrystal(CliSession& session, const Action&, bool act) {
    if (act) session.Sim().SetCrystalHidden(true);
}

void DriveTo(CliSession& session, const Action& a, bool act) {
    const std::vector<std::string> v = SplitList(a.option, a.value, 3);
    int hkl[3] = {};
    for (std::size_t i = 0; i < v.size(); ++i)
        hkl[i] = ReadInteger(a.option, v[i], -1000000, 1000000);
    if (!act) return;
    controllers::ReflectionDrive& drive = session.Sim().Drive();
    if (!drive.DriveTo({hkl[0], hkl[1], hkl[2]})) throw UsageError(a.option + ": " + drive.outcome.Text());
    while (drive.Driving()) {
        foundation::ThrowIfStopRequested();
        drive.DriveStep();
    }
}

// The file is read and checked once, when the options are checked; acting opens what was read.
void OpenExperiment(CliSession& session, const Action& a, bool act) {
    std::optional<experiment::ExperimentDocument> document =
        act ? session.Take<experiment::ExperimentDocument>(a) : std::nullopt;
    if (!document) {
        try {
            document = experiment::ReadExperimentFile(a.value);
        } catch (const experiment::ExperimentFileError& e) {
            throw UsageError(a.option + ": " + foundation::QuotedExcerpt(a.value) + ": " + e.what());
        }
    }
    if (!act) {
        session.Keep(a, std::move(*document));
        return;
    }
    if (const std::optional<std::string> refusal = session.Sim().OpenExperiment(*document))
        throw UsageError(a.option + ": " + foundation::QuotedExcerpt(a.value) + ": " + *refusal);
}

constexpr std::array Table = {
    CliOption{"--seed", "N", "fix the random generator so a run repeats", nullptr},
    CliOption{"--cell", "a,b,c,alpha,beta,gamma", "the direct cell (angstrom, degrees)", Cell},
    CliOption{"--resolution", "D", "the resolution limit (angstrom)", Resolution},
    CliOption{"--space-group", "SYMBOL|NUMBER", "the space group (Hermann-Mauguin symbol or 1..230)",
              SpaceGroup},
    CliOption{"--structure", "FILE.cif", "\"Load Structure...\": cell, space group and atoms", Structure},
    CliOption{"--example", "NAME", "Tools > Examples: load the example NAME (--example list names them)",
              Example},
    CliOption{"--generate", "", "\"Update R.L.\"", Generate},
    CliOption{"--anode", "Ag|Mo|Cu|Co|Fe|Cr", "pick the anode", Anode},
    CliOption{"--wavelength-slider", "P", "wavelength slider, 1000..40000",
              SetWhole<WavelengthSlider, SetWavelength>},
    CliOption{"--wavelength", "A", "the wavelength (angstrom, 0.1..4)", Wavelength},
    CliOption{"--two-theta", "P", "2-theta slider, -180..180",
              SetWhole<CircleSlider<Circle::TwoTheta>, TurnCircle<Circle::TwoTheta>>},
    CliOption{"--omega", "P", "omega slider, -180..180",
              SetWhole<CircleSlider<Circle::Omega>, TurnCircle<Circle::Omega>>},
    CliOption{"--phi", "P", "phi slider, -180..180",
              SetWhole<CircleSlider<Circle::Phi>, TurnCircle<Circle::Phi>>},
    CliOption{"--detector-slider", "P", "detector distance slider, 0..200",
              SetWhole<DistanceSlider, MoveDetector>},
    CliOption{"--distance", "MM", "the crystal-to-detector distance (mm, 0..200)", Distance},
    CliOption{"--shutter", "open|closed", "the shutter switch", ShutterSwitch},
    CliOption{"--keep-open", "on|off", "\"Keep Shutter Open\"", SetSwitch<SetKeepOpen>},
    CliOption{"--only-detected", "on|off", "\"Only Detected Reflections\"", SetSwitch<SetOnlyDetected>},
    CliOption{"--intensity", "S", "intensity slider, 5..140", SetWhole<IntensitySlider, SetIntensity>},
    CliOption{"--frame-size", "N", "frame-size slider, 3..6", SetWhole<FrameSizeSlider, SetFrameSize>},
    CliOption{"--frame-colour", "#RRGGBB", "frame background colour", FrameColour},
    CliOption{"--ewald-scale", "P", "Ewald sphere scale slider, 1..15",
              SetWhole<EwaldScaleSlider, SetEwaldScale>},
    CliOption{"--mosaicity", "DEG", "the detector images' mosaic spread (degrees, 0..5)",
              SetImaging<&experiment::ImagingState::mosaicSpread, experiment::limits::MosaicSpread, Degrees>},
    CliOption{"--exposure", "S", "the detector images' exposure time (seconds a frame, 0.001..3600)",
              SetImaging<&experiment::ImagingState::exposureTime, experiment::limits::ExposureTime, Seconds>},
    CliOption{"--bump", "N", "press \"Bump Xtal\" N times", Bump},
    CliOption{"--reset-colours", "", "\"Reset Reflection Colors\"", ResetColours},
    CliOption{"--sweep", "AXIS,2T,OMEGA,PHI,DIST,FRAMES,STEP", "run a whole sweep (AXIS omega or phi)",
              RunSweep},
    CliOption{"--drive-to", "H,K,L", "turn 2-theta, omega and phi to bring reflection H,K,L onto the frame",
              DriveTo},
    CliOption{"--open", "FILE.ewx", "\"Open Experiment...\": the experiment saved in FILE", OpenExperiment},
    CliOption{"--hide-crystal", "", "\"Hide Crystal\": the report hides the cell, group, structure and h k l",
              HideCrystal},
    CliOption{"--find-cell", "", "Tools > Find Cell...: index the recorded spots into the report", nullptr},
    CliOption{"--answer", "A,B,C,AL,BE,GA",
              "Tools > Check My Answer...: check a cell (a Bravais symbol may lead: cF,5.64,...)", nullptr},
    CliOption{"--json", "FILE", "write the report (- for standard output)", nullptr},
    CliOption{"--points", "", "list every lattice point in the report", nullptr},
    CliOption{"--frame", "FILE.png", "write the used square of the frame image", nullptr},
    CliOption{"--reflections", "FILE.csv", "write the recorded reflections", nullptr},
    CliOption{"--save", "FILE.ewx", "write the experiment as \"Save Experiment...\" does", nullptr},
    CliOption{"--hkl", "FILE.hkl", "write the measured reflections as SHELX HKLF 4, with FILE.ins beside it",
              nullptr},
    CliOption{"--mtz", "FILE.mtz", "write the measured reflections merged, as MTZ", nullptr},
    CliOption{"--images", "DIR", "write every frame of the sweeps as DIR/frame_00001.cbf onward", nullptr},
};

} // namespace

std::span<const CliOption> CliOptions() {
    return Table;
}

const CliOption* FindOption(const std::string& name) {
    const auto it =
        std::find_if(Table.begin(), Table.end(), [&name](const CliOption& o) { return name == o.name; });
    return it == Table.end() ? nullptr : &*it;
}

std::string UsageText() {
    std::string text = "Usage: ewaldlab-cli [OPTION]...\n"
                       "  or:  ewaldlab-cli --help | --version | --example list\n"
                       "Runs the EwaldLab simulator without a window. Options act in the order given.\n";
    for (const CliOption& o : Table) {
        std::string synopsis = std::string("  ") + o.name;
        if (*o.value) synopsis += std::string(" ") + o.value;
        synopsis.resize(std::max<std::size_t>(synopsis.size() + 2, 31), ' ');
        text += synopsis + o.help + "\n";
    }
    return text;
}

} // namespace cli
