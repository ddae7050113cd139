/*
 * Turns an experiment document into JSON text and back. Writing appends to a single string, with
 * separators and layout spelled out by hand. Reading parses the whole text into a tree, then walks
 * it through Fields, which pairs each object with its path so that a refusal can say where it
 * arose. Both directions share key names and array orders, so a change to one needs the same
 * change in the other. The source is read before the reflections, which fall back on its
 * wavelength. JSON and file errors leave as ExperimentFileError.
 */
#include "experiment/ExperimentFile.h"

#include "experiment/QuantityLimits.h"
#include "foundation/InputFileText.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace experiment {
namespace {

using foundation::JsonValue;
using foundation::JsonWriter;

// ---- Writing --------------------------------------------------------------------

JsonWriter& Vector(JsonWriter& w, double x, double y, double z) {
    // Returns the writer so that callers can go on chaining. Indices and head steps pass through
    // here as doubles too, which hold an int exactly.
    return w.Raw("[").Number(x).Raw(", ").Number(y).Raw(", ").Number(z).Raw("]");
}

std::string ColourText(foundation::Rgb colour) {
    // Room for the hash, six digits and the terminating null; the mask keeps the value to six
    // digits. 0x0A0B0C becomes #0A0B0C.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour.value & 0xFFFFFF));
    return text;
}

// Writes the crystal member without a trailing comma, which the caller adds. The miscentring and
// head steps belong to the mount in memory but sit beside "mount" in the file, and ReadCrystal
// looks for them there.
void WriteCrystal(JsonWriter& w, const CrystalDefinition& d, const CrystalMount& m) {
    w.Key("crystal").Raw("{\n    ").Key("cell").Raw("[");
    // The order of the six numbers is that of CellParameters, which ReadCrystal also follows;
    // reordering that table would change the meaning of files already written.
    for (std::size_t i = 0; i < crystmath::CellParameters.size(); ++i)
        w.Raw(i ? ", " : "").Number(d.cell.*crystmath::CellParameters[i]);
    w.Raw("],\n    ").Key("resolution").Number(d.resolution).Raw(",\n    ");
    w.Key("space_group").String(d.spaceGroup).Raw(",\n    ");
    w.Key("structure_name").String(d.structureName).Raw(",\n    ");
    w.Key("structure_cif").String(d.structureText).Raw(",\n    ");
    w.Key("hidden").Bool(d.hidden).Raw(",\n    ");
    const crystmath::Attitude& a = m.attitude;
    w.Key("mount").Raw("{").Key("direction");
    Vector(w, a.direction.x, a.direction.y, a.direction.z).Raw(", ").Key("up");
    Vector(w, a.up.x, a.up.y, a.up.z).Raw(", ");
    w.Key("pitch").Number(a.pitch).Raw(", ").Key("turn").Number(a.turn).Raw(", ");
    w.Key("roll").Number(a.roll).Raw("},\n    ").Key("miscentring");
    Vector(w, m.miscentring.x, m.miscentring.y, m.miscentring.z).Raw(",\n    ").Key("head_steps");
    Vector(w, m.headSteps[0], m.headSteps[1], m.headSteps[2]).Raw("\n  }");
}

void WriteReflections(JsonWriter& w, const ExperimentDocument& d) {
    w.Key("red_points").Raw("[");
    for (std::size_t i = 0; i < d.redPoints.size(); ++i) {
        w.Raw(i ? ", " : "");
        Vector(w, d.redPoints[i][0], d.redPoints[i][1], d.redPoints[i][2]);
    }
    w.Raw("],\n  ").Key("data_set").Raw("[");
    // Each entry starts on its own line, with the comma before every entry but the first, so none
    // trails after the last.
    for (std::size_t i = 0; i < d.dataSet.size(); ++i) {
        const RecordedReflection& r = d.dataSet[i];
        w.Raw(i ? ",\n    {" : "\n    {").Key("hkl");
        Vector(w, r.hkl[0], r.hkl[1], r.hkl[2]).Raw(", ").Key("circles");
        Vector(w, r.angles.twoTheta, r.angles.omega, r.angles.phi).Raw(", ");
        w.Key("detector_distance_mm").Number(r.detectorDistance).Raw(", ");
        // Only a reflection recorded with another anode says so; the rest were recorded at
        // the source's wavelength, as files that keep no wavelength a reflection read.
        if (r.wavelength != d.source.wavelength) w.Key("wavelength").Number(r.wavelength).Raw(", ");
        w.Key("beam");
        Vector(w, r.beamDirection.x, r.beamDirection.y, r.beamDirection.z);
        // Zero is left out because the reader takes a missing turn as zero.
        if (r.braggOmegaTurn != 0) w.Raw(", ").Key("bragg_omega_turn").Number(r.braggOmegaTurn);
        if (r.measured) {
            w.Raw(", ").Key("measured").Raw("{").Key("intensity_sum").Number(r.measured->intensity).Raw(", ");
            w.Key("variance_sum").Number(r.measured->variance).Raw(", ");
            w.Key("repeats").Integer(r.measured->repeats).Raw("}");
        }
        w.Raw("}");
    }
    // An empty data set closes on the same line as [], without the line break that follows a last
    // entry.
    w.Raw(d.dataSet.empty() ? "]" : "\n  ]");
}

// ---- Reading --------------------------------------------------------------------

// Reads the members of one object, each under its path, so every refusal names the field.
class Fields {
public:
    // AsObject is called only for its type check, so a value of another kind is refused here,
    // before a member is asked for. It uses path_ because the parameter has been moved from.
    Fields(const JsonValue& object, std::string path) : object_(object), path_(std::move(path)) {
        object_.AsObject(path_);
    }

    const JsonValue& Get(const char* key) const { return object_.Member(path_, key); }
    // The root has an empty path and adds no dot: "source" comes from the root, "source.anode"
    // from the object below it.
    std::string PathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    Fields Object(const char* key) const { return Fields(Get(key), PathOf(key)); }

    bool Bool(const char* key) const { return Get(key).AsBool(PathOf(key)); }
    std::string String(const char* key) const { return Get(key).AsString(PathOf(key)); }
    double Number(const char* key, Limits limits) const { return Checked(Get(key), PathOf(key), limits); }
    // The limits are cut to whole numbers and bound the value before it is narrowed, so they have
    // to lie within the range of int for the cast to keep it.
    int Integer(const char* key, Limits limits) const {
        return static_cast<int>(Get(key).AsInteger(PathOf(key), static_cast<long long>(limits.min),
                                                   static_cast<long long>(limits.max)));
    }
    // Whether the object has the member, for those a file may leave out.
    bool Holds(const char* key) const {
        const JsonValue::Object& members = object_.AsObject(path_);
        return std::any_of(members.begin(), members.end(), [key](const auto& m) { return m.first == key; });
    }
    // A number within `limits`, or `absent` when the member is missing.
    double Number(const char* key, Limits limits, double absent) const {
        // Only a missing member gives `absent`; one that is present but of the wrong type or out
        // of range is still refused.
        return Holds(key) ? Number(key, limits) : absent;
    }
    // A list of exactly `n` numbers within `limits`.
    std::vector<double> Numbers(const char* key, std::size_t n, Limits limits) const {
        return NumberList(Get(key), PathOf(key), n, limits);
    }

    // Static, so that list items, which have a path but no key of their own, get the same range
    // check and message as named members.
    static double Checked(const JsonValue& value, const std::string& path, Limits limits) {
        const double n = value.AsNumber(path);
        if (!limits.Holds(n)) {
            char range[64];
            std::snprintf(range, sizeof range, "%g … %g", limits.min, limits.max);
            throw foundation::JsonError("\"" + path + "\" is " + FormatNumber(n) + ", outside " + range);
        }
        return n;
    }

    static std::vector<double> NumberList(const JsonValue& value, const std::string& path, std::size_t n,
                                          Limits limits) {
        const JsonValue::Array& items = value.AsArray(path);
        // The length is checked before the items are read, so callers may index the result up to n
        // - 1 without a test of their own.
        if (items.size() != n)
            throw foundation::JsonError("\"" + path + "\" should hold " + std::to_string(n) + " numbers");
        std::vector<double> numbers;
        for (std::size_t i = 0; i < n; ++i)
            numbers.push_back(Checked(items[i], path + "[" + std::to_string(i) + "]", limits));
        return numbers;
    }

private:
    static std::string FormatNumber(double n) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", n);
        return text;
    }

    // A reference into the parsed tree, not a copy: the tree has to outlive each Fields made from
    // it. In ParseExperiment the tree is a temporary that lives until ReadDocument has returned.
    const JsonValue& object_;
    std::string path_;
};

constexpr Limits AnyAngle{-1e6, 1e6}; // the mount's angles, degrees
// Slightly wider than 1 so that rounding in a written unit vector is not refused here;
// ReadDirection then checks the length.
constexpr Limits UnitComponent{-1.001, 1.001};
constexpr Limits IndexRange{-1000, 1000};
// Directions are written from single or double precision: far closer to 1 than this.
constexpr double UnitLengthTolerance = 1e-3;

// Needs at least three elements, which Numbers called with n = 3 guarantees.
crystmath::Vec3 ReadVec3(const std::vector<double>& v) {
    return {v[0], v[1], v[2]};
}

crystmath::Vec3f ToFloat(const crystmath::Vec3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// A direction: a zero or stretched vector would turn the crystal or a beam into NaN.
crystmath::Vec3 ReadDirection(const Fields& f, const char* key) {
    const crystmath::Vec3 v = ReadVec3(f.Numbers(key, 3, UnitComponent));
    // The negated test also refuses a length that is NaN. (0.6, 0.8, 0) has length 1 and passes;
    // (0.6, 0.6, 0) has about 0.85 and is refused.
    if (!(std::abs(crystmath::VecLength(v) - 1) <= UnitLengthTolerance))
        throw foundation::JsonError("\"" + f.PathOf(key) + "\" should be a unit vector");
    return v;
}

foundation::Rgb ReadColour(const Fields& f, const char* key) {
    const std::string text = f.String(key);
    unsigned value = 0;
    char end = 0;
    // The extra %c catches a character left over after the digits: "#12345G" converts two items
    // instead of one and is refused.
    if (text.size() != 7 || std::sscanf(text.c_str(), "#%6x%c", &value, &end) != 1)
        throw foundation::JsonError("\"" + f.PathOf(key) + "\" should be a colour written #RRGGBB");
    return {value};
}

// A list of exactly `n` whole numbers within `limits`.
std::vector<int> IntegerList(const JsonValue& value, const std::string& path, std::size_t n, Limits limits) {
    const JsonValue::Array& items = value.AsArray(path);
    if (items.size() != n)
        throw foundation::JsonError("\"" + path + "\" should hold " + std::to_string(n) + " whole numbers");
    std::vector<int> numbers;
    for (std::size_t i = 0; i < n; ++i)
        numbers.push_back(static_cast<int>(items[i].AsInteger(path + "[" + std::to_string(i) + "]",
                                                              static_cast<long long>(limits.min),
                                                              static_cast<long long>(limits.max))));
    return numbers;
}

MillerIndices ReadIndices(const JsonValue& value, const std::string& path) {
    const std::vector<int> hkl = IntegerList(value, path, 3, IndexRange);
    return {hkl[0], hkl[1], hkl[2]};
}

void ReadCrystal(const Fields& f, ExperimentDocument& d) {
    // Lengths and angles have different ranges, so this first pass, with bounds wide enough for
    // both, settles only the count and that the items are numbers. The loop then checks each
    // against its own range, wrapping it in a JsonValue again so that a refusal names the item,
    // such as crystal.cell[3] for the first angle.
    const std::vector<double> lengths = f.Numbers("cell", 6, {-1e300, 1e300});
    for (std::size_t i = 0; i < crystmath::CellParameters.size(); ++i)
        d.definition.cell.*crystmath::CellParameters[i] =
            Fields::Checked(JsonValue(lengths[i]), f.PathOf("cell") + "[" + std::to_string(i) + "]",
                            i < 3 ? limits::CellLength : limits::CellAngle);
    d.definition.resolution = f.Number("resolution", limits::Resolution);
    d.definition.spaceGroup = f.String("space_group");
    d.definition.structureName = f.String("structure_name");
    d.definition.structureText = f.String("structure_cif");
    d.definition.hidden = f.Bool("hidden");

    const Fields mount = f.Object("mount");
    const crystmath::Vec3 direction = ReadDirection(mount, "direction"), up = ReadDirection(mount, "up");
    // Along each other the two leave the crystal's turn about its direction undefined.
    const double alongDirection = direction.x * up.x + direction.y * up.y + direction.z * up.z;
    // For unit vectors the product is the cosine of the angle between them, so anything closer
    // than about 2.6° to parallel is refused; the absolute value covers opposite directions too.
    if (std::abs(alongDirection) > 1 - UnitLengthTolerance)
        throw foundation::JsonError("\"" + mount.PathOf("up") + "\" should not lie along \"" +
                                    mount.PathOf("direction") + "\"");
    // Narrowed only now, so that the checks above ran in the precision of the file.
    d.mount.attitude.direction = ToFloat(direction);
    d.mount.attitude.up = ToFloat(up);
    d.mount.attitude.pitch = static_cast<float>(mount.Number("pitch", AnyAngle));
    d.mount.attitude.turn = static_cast<float>(mount.Number("turn", AnyAngle));
    d.mount.attitude.roll = static_cast<float>(mount.Number("roll", AnyAngle));
    d.mount.miscentring = ReadVec3(f.Numbers("miscentring", 3, limits::Miscentring));
    const std::vector<int> steps =
        IntegerList(f.Get("head_steps"), f.PathOf("head_steps"), 3, limits::HeadSteps);
    std::copy(steps.begin(), steps.end(), d.mount.headSteps.begin());
}

// A distance from the crystal to the detector, in mm: version 1 kept it in the drawing's
// scene units under `key`, later versions keep millimetres under `key`_mm.
double ReadDistance(const Fields& f, const std::string& key, long long version) {
    // The limits are converted rather than the value, so a refusal quotes the number and the range
    // in the units the file uses. The reflections' key "detector_distance" is read as it stands in
    // version 1 and as "detector_distance_mm" later.
    if (version == 1) {
        const Limits sceneUnits{detector::SceneUnits(limits::DetectorDistance.min),
                                detector::SceneUnits(limits::DetectorDistance.max)};
        return detector::Millimetres(f.Number(key.c_str(), sceneUnits));
    }
    return f.Number((key + "_mm").c_str(), limits::DetectorDistance);
}

MeasurementSums ReadMeasurementSums(const Fields& f) {
    constexpr double largest = std::numeric_limits<double>::max();
    // The intensity sum may be negative, since subtracting a background can leave less than
    // nothing. At least one repeat is required because the mean divides by the count.
    return {f.Number("intensity_sum", {-largest, largest}), f.Number("variance_sum", {0, largest}),
            f.Integer("repeats", {1, std::numeric_limits<int>::max()})};
}

void ReadReflections(const Fields& f, long long version, ExperimentDocument& d) {
    // The paths are written out in full because `f` is the root, whose own path is empty.
    const JsonValue::Array& red = f.Get("red_points").AsArray("red_points");
    for (std::size_t i = 0; i < red.size(); ++i)
        d.redPoints.push_back(ReadIndices(red[i], "red_points[" + std::to_string(i) + "]"));

    const JsonValue::Array& recorded = f.Get("data_set").AsArray("data_set");
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        const Fields r(recorded[i], "data_set[" + std::to_string(i) + "]");
        RecordedReflection reflection;
        reflection.hkl = ReadIndices(r.Get("hkl"), r.PathOf("hkl"));
        const std::vector<double> circles = r.Numbers("circles", 3, limits::CircleAngle);
        reflection.angles = {circles[0], circles[1], circles[2]};
        reflection.detectorDistance = ReadDistance(r, "detector_distance", version);
        // The fallback is the document's source wavelength, so ReadDocument has to fill in
        // d.source before it calls this function.
        reflection.wavelength = r.Number("wavelength", limits::Wavelength, d.source.wavelength);
        reflection.beamDirection = ReadDirection(r, "beam");
        reflection.braggOmegaTurn = r.Number("bragg_omega_turn", limits::BraggOmegaTurn, 0);
        if (r.Holds("measured")) reflection.measured = ReadMeasurementSums(r.Object("measured"));
        d.dataSet.push_back(reflection);
    }
}

ExperimentDocument ReadDocument(const JsonValue& root) {
    const Fields f(root, "");
    // Checked before the version, so that JSON with another format name is reported as not being
    // an experiment rather than as having a bad version.
    if (f.String("format") != ExperimentFormatName)
        throw foundation::JsonError(std::string("this is not an EwaldLab experiment (\"format\" is not \"") +
                                    ExperimentFormatName + "\")");
    // The upper bound is far above the current version on purpose: version 3 passes here and meets
    // the clearer message below, instead of a plain range error.
    const long long version = f.Get("version").AsInteger("version", 1, 1LL << 40);
    if (version > ExperimentFormatVersion)
        throw foundation::JsonError("a newer EwaldLab wrote this file (format version " +
                                    std::to_string(version) + "; this one reads up to " +
                                    std::to_string(ExperimentFormatVersion) + ")");

    // The document is local until it is complete, so a refusal part way through leaves the caller
    // with no half-filled state.
    ExperimentDocument d;
    const Fields source = f.Object("source");
    d.source.anode = source.String("anode");
    d.source.wavelength = source.Number("wavelength", limits::Wavelength);
    const std::vector<double> circles = f.Numbers("circles", 3, limits::CircleAngle);
    d.angles = {circles[0], circles[1], circles[2]};
    const Fields detector = f.Object("detector");
    d.detector.shown = detector.Bool("shown");
    d.detector.distanceMm = ReadDistance(detector, "distance", version);
    const Fields shutter = f.Object("shutter");
    d.shutter.open = shutter.Bool("open");
    d.shutter.keepOpen = shutter.Bool("keep_open");
    d.shutter.intensity = shutter.Number("intensity", limits::Intensity);
    const Fields frame = f.Object("frame");
    d.frame.size = frame.Integer("size", limits::FrameSize);
    d.frame.colour = ReadColour(frame, "colour");
    const Fields display = f.Object("display");
    d.display.ewaldScale = static_cast<float>(display.Number("ewald_scale", limits::EwaldScale));
    d.display.onlyDetected = display.Bool("only_detected");
    const Fields imaging = f.Object("imaging");
    d.imaging.mosaicSpread = imaging.Number("mosaic_spread", limits::MosaicSpread);
    d.imaging.exposureTime = imaging.Number("exposure_time", limits::ExposureTime);
    ReadCrystal(f.Object("crystal"), d);
    const Fields lattice = f.Object("lattice");
    d.latticeGenerated = lattice.Bool("generated");
    d.latticeDraws = lattice.String("draws");
    // Kept after the source has been read, for the wavelength fallback.
    ReadReflections(f, version, d);
    return d;
}

} // namespace

// A member added here also needs a line in ReadDocument. If it is read there as required, files
// written earlier will be refused, so either read it with a default, as "wavelength" in a
// reflection is, or branch on the version, as ReadDistance does.
std::string FormatExperiment(const ExperimentDocument& d) {
    std::string text;
    JsonWriter w(text);
    w.Raw("{\n  ").Key("format").String(ExperimentFormatName).Raw(",\n  ");
    // The current version is written whatever the document was read from, so a version 1 file that
    // is opened and saved again comes out with its distances in millimetres.
    w.Key("version").Integer(ExperimentFormatVersion).Raw(",\n  ");
    w.Key("source").Raw("{").Key("anode").String(d.source.anode).Raw(", ");
    w.Key("wavelength").Number(d.source.wavelength).Raw("},\n  ").Key("circles");
    Vector(w, d.angles.twoTheta, d.angles.omega, d.angles.phi).Raw(",\n  ");
    w.Key("detector").Raw("{").Key("shown").Bool(d.detector.shown).Raw(", ");
    w.Key("distance_mm").Number(d.detector.distanceMm).Raw("},\n  ");
    w.Key("shutter").Raw("{").Key("open").Bool(d.shutter.open).Raw(", ");
    w.Key("keep_open").Bool(d.shutter.keepOpen).Raw(", ");
    w.Key("intensity").Number(d.shutter.intensity).Raw("},\n  ");
    w.Key("frame").Raw("{").Key("size").Integer(d.frame.size).Raw(", ");
    w.Key("colour").String(ColourText(d.frame.colour)).Raw("},\n  ");
    w.Key("display").Raw("{").Key("ewald_scale").Number(d.display.ewaldScale).Raw(", ");
    w.Key("only_detected").Bool(d.display.onlyDetected).Raw("},\n  ");
    w.Key("imaging").Raw("{").Key("mosaic_spread").Number(d.imaging.mosaicSpread).Raw(", ");
    w.Key("exposure_time").Number(d.imaging.exposureTime).Raw("},\n  ");
    WriteCrystal(w, d.definition, d.mount);
    w.Raw(",\n  ").Key("lattice").Raw("{").Key("generated").Bool(d.latticeGenerated).Raw(", ");
    w.Key("draws").String(d.latticeDraws).Raw("},\n  ");
    WriteReflections(w, d);
    w.Raw("\n}\n");
    return text;
}

ExperimentDocument ParseExperiment(std::string_view text) {
    try {
        // Syntax errors from the parser and field errors from ReadDocument are both JsonError, so
        // this one handler covers the two.
        return ReadDocument(foundation::ParseJson(text));
    } catch (const foundation::JsonError& e) {
        throw ExperimentFileError(e.what());
    }
}

ExperimentDocument ReadExperimentFile(const std::string& path) {
    std::string text;
    try {
        text = foundation::ReadInputFileText(path, MaxExperimentFileBytes, "an experiment file");
    } catch (const foundation::InputFileError& e) {
        throw ExperimentFileError(e.what());
    }
    // Outside the try block because ParseExperiment already throws ExperimentFileError itself.
    return ParseExperiment(text);
}

} // namespace experiment
