/*
 * Ties each command-line option to the code that checks and performs it. Table pairs an option's
 * name and help text with a handler of one common signature, and CliSession finds the handler
 * through FindOption and runs it with `act` false to check the value or true to act on the
 * laboratory or the crystal draft. Bad values and refusals leave the handlers as UsageError. What
 * a check has read from a file is passed to the later action through the session's Keep and Take.
 */
#include "cli/OptionTable.h"

#include "cli/CliSession.h"
#include "experiment/Anodes.h"
#include "experiment/ExperimentFile.h"
#include "experiment/QuantityLimits.h"
#include "experiment/SliderScales.h"
#include "foundation/StopCheck.h"
#include "foundation/TextExcerpt.h"
#include "lab/CrystalDefinitions.h"
#include "lab/ExampleStructures.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <utility>

namespace cli {
namespace {

using experiment::Circle;

// A whole number within the range of the slider that sets it in the windows, given to `Set`.
template <const experiment::SliderRange& range, void (*Set)(lab::Laboratory&, int)>
void SetWhole(CliSession& session, const Action& a, bool act) {
    // Reading comes before the test of `act`, so checking and acting refuse the same values.
    const int value = ReadInteger(a.option, a.value, range.min, range.max);
    if (act) Set(session.Lab(), value);
}

// "on" or "off", given to `Set` when it changes what `Now` reads, as a check box does.
template <bool (*Now)(const experiment::ExperimentModel&), void (*Set)(lab::Laboratory&, bool)>
void SetSwitch(CliSession& session, const Action& a, bool act) {
    const bool on = ReadSwitch(a.option, a.value, "on", "off");
    // The present state is read when acting, not when checking, because options acted on in
    // between may have changed it.
    if (act && on != Now(session.Lab().Model())) Set(session.Lab(), on);
}

// With the circle as a template argument, each instance has the plain (Laboratory&, int) signature
// that SetWhole takes.
template <Circle circle> void TurnCircle(lab::Laboratory& lab, int degrees) {
    lab.TurnCircle(circle, degrees);
}
// The number is a slider position, not millimetres; DetectorDistanceAt converts it before the
// laboratory sees it.
void MoveDetector(lab::Laboratory& lab, int position) {
    lab.SetDetectorDistance(experiment::DetectorDistanceAt(position));
}
// Converts the position to a wavelength and then ends in the same SetSource call as --wavelength,
// which takes the wavelength itself.
void SetWavelength(lab::Laboratory& lab, int position) {
    lab.SetSource({"", experiment::WavelengthAt(position)});
}
void SetEwaldScale(lab::Laboratory& lab, int position) {
    lab.SetEwaldScale(experiment::EwaldScaleAt(position));
}
void SetIntensity(lab::Laboratory& lab, int intensity) {
    lab.SetIntensity(intensity);
}
void SetFrameSize(lab::Laboratory& lab, int step) {
    lab.SetFrameSize(step);
}
// The reader half of a SetSwitch pair. It must be given together with SetKeepOpen, or SetSwitch
// would compare one setting and change another; OnlyDetected and SetOnlyDetected are bound in the
// same way.
bool KeepOpen(const experiment::ExperimentModel& model) {
    return model.Shutter().keepOpen;
}
void SetKeepOpen(lab::Laboratory& lab, bool on) {
    lab.SetKeepShutterOpen(on);
}
bool OnlyDetected(const experiment::ExperimentModel& model) {
    return model.Display().onlyDetected;
}
void SetOnlyDetected(lab::Laboratory& lab, bool on) {
    lab.SetOnlyDetected(on);
}

// The number `text` gives a quantity typed into a field of `limits`: as the field shows
// it, with a note when that rounds what was typed.
double AsShownBy(CliSession& session, const experiment::FieldLimits& limits, const Action& a,
                 const std::string& text) {
    const double typed = ReadNumber(a.option, text);
    const double shown = limits.Shown(typed);
    // With 2 decimals, a typed 1.237 is shown as 1.24; the two differ, so the note quotes the text
    // as typed beside 1.24. Notes gather in the session and appear when ThrowIfRefused has a
    // refusal to report.
    if (shown != typed) session.NoteRounding(a.option, text, foundation::FormatFixed(typed, limits.decimals));
    return shown;
}

// A quantity in the domain's units within `limits`, given to the laboratory by `set`.
double ReadQuantity(const Action& a, experiment::Limits limits, const char* unit) {
    // Unlike AsShownBy, this does not round to a field's decimals: the value goes on just as it
    // was read.
    const double value = ReadNumber(a.option, a.value);
    if (!limits.Holds(value))
        throw UsageError(a.option + ": " + a.value + " is outside " + foundation::FormatPlain(limits.min) +
                         ".." + foundation::FormatPlain(limits.max) + " " + unit);
    return value;
}

// Bound by the quantity's own limits rather than by slider positions, so a wavelength between two
// positions can be set.
void Wavelength(CliSession& session, const Action& a, bool act) {
    const double wavelength = ReadQuantity(a, experiment::limits::Wavelength, "angstrom");
    if (act) session.Lab().SetSource({"", wavelength});
}

void Distance(CliSession& session, const Action& a, bool act) {
    const double mm = ReadQuantity(a, experiment::limits::DetectorDistance, "mm");
    if (act) session.Lab().SetDetectorDistance(mm);
}

// A quantity of how the detector images are simulated.
template <double experiment::ImagingState::*quantity, const experiment::Limits& limits, const char* unit>
void SetImaging(CliSession& session, const Action& a, bool act) {
    const double value = ReadQuantity(a, limits, unit);
    if (!act) return;
    // SetImaging takes the whole state, so the present one is copied and a single member replaced.
    // Starting from a fresh state would lose the other quantity, such as the mosaic spread when
    // the exposure is set.
    experiment::ImagingState imaging = session.Lab().Model().Imaging();
    imaging.*quantity = value;
    session.Lab().SetImaging(imaging);
}
// Named arrays, because a string literal cannot be a template argument while an array with static
// storage can.
constexpr char Degrees[] = "degrees";
constexpr char Seconds[] = "seconds";

void Cell(CliSession& session, const Action& a, bool act) {
    const std::vector<std::string> v = SplitList(a.option, a.value, 6);
    // The numbers are dropped here; they are read so that bad text is refused during the check.
    // Whether the six make an acceptable cell is answered by EnterCell, when acting.
    for (const std::string& text : v)
        ReadNumber(a.option, text);
    if (!act) return;
    crystmath::UnitCell cell;
    // One index picks the typed text, the cell's member and the field's limits, so CellParameters
    // and CellFieldLimits must keep the order in which the option lists its values.
    for (std::size_t i = 0; i < v.size(); ++i)
        cell.*crystmath::CellParameters[i] = AsShownBy(session, lab::CellFieldLimits(i), a, v[i]);
    // The cell goes into the draft; the laboratory's lattice is made from it by the draft's
    // Generate.
    session.ThrowIfRefused(a.option, session.Draft().EnterCell(cell));
}

void Resolution(CliSession& session, const Action& a, bool act) {
    ReadNumber(a.option, a.value);
    if (!act) return;
    // Only the decimals are given, because these limits serve the rounding; no range is tested
    // here.
    constexpr experiment::FieldLimits resolution{{}, experiment::fields::ResolutionDecimals};
    session.Draft().EnterResolution(AsShownBy(session, resolution, a, a.value));
}

void SpaceGroup(CliSession& session, const Action& a, bool act) {
    // The lookup only decides whether the group is known. The draft is given the typed text, not
    // the group found.
    if (!crystal::SpaceGroup::Find(a.value))
        throw UsageError(a.option + ": " + foundation::QuotedExcerpt(a.value) +
                         " is not a known space group");
    if (act) session.Draft().EnterSpaceGroup(a.value);
}

// The file is read once, when the options are checked; acting uses what was read.
void Structure(CliSession& session, const Action& a, bool act) {
    // Take removes what it returns and finds it by the address of the Action, so a kept structure
    // reaches the action only when the same Action object is passed both times.
    std::optional<crystal::CrystalStructure> structure =
        act ? session.Take<crystal::CrystalStructure>(a) : std::nullopt;
    // Reached during a check, and also when acting with nothing kept, in which case the file is
    // read now and can still be refused.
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
    // Placed after the check's return so that checking does not print the warning as well, and
    // before the structure is moved into the draft, after which its note could no longer be relied
    // on.
    if (!structure->SymmetryNote().empty())
        session.Warn(a.option + ": " + structure->FileName() + ": the space group is " +
                     structure->SymmetryNote());
    session.ThrowIfRefused(a.option, session.Draft().UseStructure(std::move(*structure)));
}

// An example is loaded as "Load Structure..." loads its file.
void Example(CliSession& session, const Action& a, bool act) {
    const lab::ExampleStructure* example = lab::FindExample(a.value);
    // The list of names is put together only for the error message, so an unknown name shows the
    // user what can be typed.
    if (!example) {
        std::string names;
        for (const lab::ExampleStructure& e : lab::ExampleStructures())
            names += (names.empty() ? "" : ", ") + lab::ExampleName(e);
        throw UsageError(a.option + ": '" + a.value + "' is not an example (" + names + ")");
    }
    Structure(session, {a.option, lab::ExamplePath(*example)}, act);
}

void Generate(CliSession& session, const Action& a, bool act) {
    // There is no value to check, and whether the draft can be generated depends on the options
    // acted on before this one, so a refusal can come only when acting.
    if (!act) return;
    session.ThrowIfRefused(a.option, session.Draft().Generate(session.Lab()));
}

void Anode(CliSession& session, const Action& a, bool act) {
    // The names in the message come from Anodes and follow changes to it; the list in Table's
    // value text does not and has to be edited by hand.
    if (!experiment::FindAnode(a.value)) {
        std::string names;
        for (const experiment::Anode& anode : experiment::Anodes)
            names += (names.empty() ? "" : ", ") + std::string(anode.name);
        throw UsageError(a.option + ": '" + a.value + "' is not one of " + names);
    }
    if (act) session.Lab().ChooseAnode(a.value);
}

void ShutterSwitch(CliSession& session, const Action& a, bool act) {
    const bool open = ReadSwitch(a.option, a.value, "open", "closed");
    // Passes on only a change, as SetSwitch does, but reads the words "open" and "closed" instead
    // of "on" and "off".
    if (act && open != session.Lab().Model().Shutter().open) session.Lab().SetShutterOpen(open);
}

void FrameColour(CliSession& session, const Action& a, bool act) {
    const foundation::Rgb colour = ReadColour(a.option, a.value);
    if (act) session.Lab().SetFrameColour(colour);
}

void Bump(CliSession& session, const Action& a, bool act) {
    // Zero is accepted: the loop is then skipped and the laboratory is left as it was.
    const int n = ReadInteger(a.option, a.value, 0, 1000000);
    if (!act) return;
    LongWork work = session.BeginWork(a.option, n, "bumps");
    // Counts from 1 because Done takes the number of units finished. Done can throw Interrupted,
    // and the bumps made up to then stay made.
    for (int i = 1; i <= n; ++i) {
        session.Lab().BumpCrystal();
        work.Done(i);
    }
    work.Finish();
}

void ResetColours(CliSession& session, const Action&, bool act) {
    if (act) session.Lab().ResetReflectionColors();
}

// The sweep's values after the axis: their names and their fields.
struct SweepValue {
    const char* name;
    experiment::FieldLimits limits;
};
// The order is that of the typed values after AXIS, and RunSweep relies on it twice: entry i
// limits v[i + 1], and the plan picks shown[0] to shown[5] by position. A new or moved entry needs
// both changed.
constexpr SweepValue SweepValues[] = {
    {"2T", experiment::fields::SweepTwoTheta},   {"OMEGA", experiment::fields::SweepCircle},
    {"PHI", experiment::fields::SweepCircle},    {"DIST", experiment::fields::SweepDetectorCentimetres},
    {"FRAMES", experiment::fields::SweepFrames}, {"STEP", experiment::fields::SweepStep}};

// Why the sweep's images stopped the sweep, as a refusal of `option`.
void ThrowIfRecordingStopped(CliSession& session, const std::string& option) {
    session.ThrowIfRefused(option, session.Lab().TakeRecordingStop());
}

void RunSweep(CliSession& session, const Action& a, bool act) {
    // Seven parts: the axis in v[0], then one for each of the six entries of SweepValues.
    const std::vector<std::string> v = SplitList(a.option, a.value, 7);
    const bool omega = ReadSwitch(a.option, v[0], "omega", "phi");
    for (std::size_t i = 0; i < std::size(SweepValues); ++i) {
        const experiment::FieldLimits& limits = SweepValues[i].limits;
        // Tested in both modes and ahead of everything else, so a value out of range ends the
        // option before a folder is made or the laboratory is touched.
        if (!limits.Takes(ReadNumber(a.option, v[i + 1])))
            throw UsageError(a.option + ": " + SweepValues[i].name + " " + v[i + 1] + " is outside " +
                             foundation::FormatPlain(limits.range.min) + ".." +
                             foundation::FormatPlain(limits.range.max));
    }
    if (!act) return;
    // For omega,0,10,20,5,90,0.5, values the fields need not round, this holds 0, 10, 20, 5, 90
    // and 0.5. The plan then sweeps omega with 2-theta 0, omega 10 and phi 20, a distance of 50 mm
    // made from the 5 cm, 90 frames and a step of 0.5.
    double shown[std::size(SweepValues)] = {};
    for (std::size_t i = 0; i < std::size(SweepValues); ++i)
        shown[i] = AsShownBy(session, SweepValues[i].limits, a, v[i + 1]);
    // DIST is in centimetres.
    const lab::SweepPlan plan{omega ? Circle::Omega : Circle::Phi,
                              shown[0],
                              shown[1],
                              shown[2],
                              experiment::detector::Millimetres(shown[3]),
                              foundation::RoundToInt(shown[4]),
                              shown[5]};
    lab::Laboratory& lab = session.Lab();
    if (const std::optional<std::string>& folder = session.ImagesFolder()) {
        std::error_code ignored; // a folder that cannot be made fails at its first frame
        std::filesystem::create_directories(*folder, ignored);
        // The run's own earlier sweeps are followed on without a word; frames the folder
        // held before the run are told of.
        const bool firstRecording = lab.Imaging().FramesWritten() == 0;
        // Has to come before StartSweep, since it arranges the recording of the sweep about to
        // start. The count of frames written is read before it for the same reason.
        const std::optional<std::string> followsOn = lab.Imaging().RecordNextSweep(*folder);
        if (followsOn && firstRecording) session.Warn(a.option + ": " + *followsOn);
    }
    session.ThrowIfRefused(a.option, lab.StartSweep(plan));
    // Asked once before the first step, so a recording that has already stopped is reported before
    // progress starts.
    ThrowIfRecordingStopped(session, a.option);
    // The total comes from the laboratory's own sweep, so this must follow a successful
    // StartSweep.
    LongWork work = session.BeginWork(a.option, lab.Sweep().frames, "frames");
    // The laboratory decides when the sweep is over. Sweeping() turning false does not say why, so
    // the loop is followed by a second look for a recording stop.
    while (lab.Sweeping()) {
        lab.SweepStep();
        work.Done(lab.Sweep().framesDone);
    }
    work.Finish();
    ThrowIfRecordingStopped(session, a.option);
}

void HideCrystal(CliSession& session, const Action&, bool act) {
    if (act) session.Lab().SetCrystalHidden(true);
}

void DriveTo(CliSession& session, const Action& a, bool act) {
    const std::vector<std::string> v = SplitList(a.option, a.value, 3);
    int hkl[3] = {};
    for (std::size_t i = 0; i < v.size(); ++i)
        hkl[i] = ReadInteger(a.option, v[i], -1000000, 1000000);
    if (!act) return;
    lab::Laboratory& lab = session.Lab();
    // The check covers only the three integers. Whether the reflection can be reached depends on
    // the state that earlier options leave, so StartDrive answers that when acting, and its
    // message becomes the error.
    const lab::Laboratory::DriveStart start = lab.StartDrive({hkl[0], hkl[1], hkl[2]});
    if (!start.started) throw UsageError(a.option + ": " + start.message);
    while (lab.Driving()) {
        // No LongWork is used here, so the loop shows no progress and has to ask about a stop
        // itself before each step.
        foundation::ThrowIfStopRequested();
        lab.DriveStep();
    }
}

// The file is read and checked once, when the options are checked; acting opens what was read.
void OpenExperiment(CliSession& session, const Action& a, bool act) {
    // The same hand-over as in Structure: a check leaves the document with the session, and acting
    // takes it out or, with nothing kept, reads the file.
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
    // A document that was read without error can still be refused by the laboratory. Once this
    // returns, CliSession::Apply makes the draft follow the laboratory, so a later --cell or
    // --resolution starts from the opened crystal.
    if (const std::optional<std::string> refusal = session.Lab().Open(*document))
        throw UsageError(a.option + ": " + foundation::QuotedExcerpt(a.value) + ": " + *refusal);
}

// The ranges and names in the help texts are typed by hand, while the handlers take theirs from
// the slider, limit and anode definitions, so a change there needs one here. An entry with a null
// handler is listed and found like the others, but CliSession reports it as an unknown option, so
// the caller must deal with it before passing actions to a session.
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
              SetWhole<experiment::sliders::Wavelength, SetWavelength>},
    CliOption{"--wavelength", "A", "the wavelength (angstrom, 0.1..4)", Wavelength},
    CliOption{"--two-theta", "P", "2-theta slider, -180..180",
              SetWhole<experiment::sliders::Circle, TurnCircle<Circle::TwoTheta>>},
    CliOption{"--omega", "P", "omega slider, -180..180",
              SetWhole<experiment::sliders::Circle, TurnCircle<Circle::Omega>>},
    CliOption{"--phi", "P", "phi slider, -180..180",
              SetWhole<experiment::sliders::Circle, TurnCircle<Circle::Phi>>},
    CliOption{"--detector-slider", "P", "detector distance slider, 0..200",
              SetWhole<experiment::sliders::Detector, MoveDetector>},
    CliOption{"--distance", "MM", "the crystal-to-detector distance (mm, 0..200)", Distance},
    CliOption{"--shutter", "open|closed", "the shutter switch", ShutterSwitch},
    CliOption{"--keep-open", "on|off", "\"Keep Shutter Open\"", SetSwitch<KeepOpen, SetKeepOpen>},
    CliOption{"--only-detected", "on|off", "\"Only Detected Reflections\"",
              SetSwitch<OnlyDetected, SetOnlyDetected>},
    CliOption{"--intensity", "S", "intensity slider, 5..140",
              SetWhole<experiment::sliders::Intensity, SetIntensity>},
    CliOption{"--frame-size", "N", "frame-size slider, 3..6",
              SetWhole<experiment::sliders::FrameSize, SetFrameSize>},
    CliOption{"--frame-colour", "#RRGGBB", "frame background colour", FrameColour},
    CliOption{"--ewald-scale", "P", "Ewald sphere scale slider, 1..15",
              SetWhole<experiment::sliders::EwaldScale, SetEwaldScale>},
    CliOption{"--mosaicity", "DEG", "the detector images' mosaic spread (degrees, 0..5)",
              SetImaging<&experiment::ImagingState::mosaicSpread, experiment::limits::MosaicSpread, Degrees>},
    CliOption{"--exposure", "S", "the detector images' exposure time (seconds a frame, 0.001..3600)",
              SetImaging<&experiment::ImagingState::exposureTime, experiment::limits::ExposureTime, Seconds>},
    CliOption{"--bump", "N", "press \"Bump Xtal\" N times", Bump},
    CliOption{"--reset-colours", "", "\"Reset Reflection Colors\"", ResetColours},
    CliOption{"--sweep", "AXIS,2T,OMEGA,PHI,DIST,FRAMES,STEP",
              "run a whole sweep (AXIS omega or phi; DIST in cm)", RunSweep},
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
    CliOption{"--images", "DIR",
              "write every frame of the sweeps as DIR/frame_00001.cbf onward, after any frames DIR holds",
              nullptr},
};

} // namespace

// The span views Table itself, which lives as long as the program, so callers may keep it.
std::span<const CliOption> CliOptions() {
    return Table;
}

// The name must match exactly, dashes included. The result points into Table, is not the caller's
// to free, and is null for an unknown name.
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
        // An empty value text marks an option that takes no value, and then no space is added
        // after the name.
        if (*o.value) synopsis += std::string(" ") + o.value;
        // Help starts at column 31, or two spaces after a longer synopsis: "  --seed N" has 10
        // characters and is padded to 31, while the --sweep synopsis has 44 and becomes 46,
        // pushing its help to the right instead of being cut.
        synopsis.resize(std::max<std::size_t>(synopsis.size() + 2, 31), ' ');
        text += synopsis + o.help + "\n";
    }
    return text;
}

} // namespace cli
