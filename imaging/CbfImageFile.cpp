/*
 * Encodes one simulated detector frame, its counts and the geometry behind them, as the bytes of a
 * binary CBF file. EncodeCbf first describes the experiment in one of two ways: a short text
 * header for a forward ω frame with the detector at 2θ = 0, or a full set of linked imgCIF tables
 * for other frames. Both ways end with the array_data table, whose data value is left null until
 * SetCounts fills it; Bytes then writes the finished document to memory. CBFlib errors leave as
 * CbfEncodingError.
 */
#include "imaging/CbfImageFile.h"

#include "imaging/ImageModel.h"

#include <cbflib/cbf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace imaging {

using crystmath::Vec3d;
using experiment::Circle;

namespace {

constexpr double MetresPerMillimetre = 1e-3;

// Ten significant digits without trailing zeros hide the last-bit noise of arithmetic: 0.172 * 1e3
// is written "172" even if the product is a hair off.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// CBFlib returns 0 for success. An int has at most ten digits, so Number prints the error code in
// full.
void Check(int error, const char* what) {
    if (error != 0)
        throw CbfEncodingError(std::string("CBFlib could not ") + what + " (error " + Number(error) + ")");
}

// One CBFlib handle, freed whatever happens.
class CbfDocument {
public:
    // Categories live inside a data block, so the block is made here, before AddTable can be
    // called.
    CbfDocument() {
        Check(cbf_make_handle(&handle_), "make a handle");
        Check(cbf_new_datablock(handle_, "image_1"), "add the data block");
    }
    ~CbfDocument() { cbf_free_handle(handle_); }
    // A copy would hold the same handle, and both destructors would free it.
    CbfDocument(const CbfDocument&) = delete;
    CbfDocument& operator=(const CbfDocument&) = delete;

    // A category of `columns` holding `rows` of values, each as long as `columns`.
    void AddTable(const char* category, const std::vector<const char*>& columns,
                  const std::vector<std::vector<std::string>>& rows) {
        // CBFlib works on a current position: a new category, column or row becomes the current
        // one, and the calls that follow act on it. Finding a column keeps the row, so the inner
        // loop fills one row value by value. After the last table its last row is still current,
        // which SetCounts relies on.
        Check(cbf_new_category(handle_, category), "add a category");
        for (const char* column : columns)
            Check(cbf_new_column(handle_, column), "add a column");
        for (const std::vector<std::string>& row : rows) {
            Check(cbf_new_row(handle_), "add a row");
            for (std::size_t i = 0; i < columns.size(); ++i) {
                Check(cbf_find_column(handle_, columns[i]), "find a column");
                Check(cbf_set_value(handle_, row[i].c_str()), "set a value");
                // "." is CIF's null (no parent axis, data to come), not the text ".".
                if (row[i] == ".") Check(cbf_set_typeofvalue(handle_, "null"), "mark a null value");
            }
        }
    }
    // The counts as the current row's `data`, byte-offset compressed.
    void SetCounts(const DetectorImage& image) {
        // Finds the column in the current category and row, so the table with the data column must
        // be the last one added.
        Check(cbf_find_column(handle_, "data"), "find the data column");
        // CBFlib takes a pointer to non-const data, so it gets a copy and the image stays
        // untouched. The element count and the dimensions are passed separately: the counts must
        // number Width × Height, with the index along the width running fastest.
        std::vector<std::int32_t> counts = image.Counts;
        Check(cbf_set_integerarray_wdims_fs(handle_, CBF_BYTE_OFFSET, 1, counts.data(), sizeof(std::int32_t),
                                            1, counts.size(), "little_endian",
                                            static_cast<std::size_t>(image.Width),
                                            static_cast<std::size_t>(image.Height), 1, 0),
              "compress the counts");
    }
    std::string Bytes() {
        char* buffer = nullptr;
        std::size_t size = 0;
        std::FILE* stream = open_memstream(&buffer, &size);
        if (!stream) throw CbfEncodingError("no memory for the CBF file");
        const int error = cbf_write_file(handle_, stream, 0, CBF, MSG_DIGEST | MIME_HEADERS, ENC_NONE);
        // Closing the stream flushes it and brings buffer and size up to date, so it must come
        // before either is read. The write error is checked only once the buffer has an owner, so
        // that the throw does not leak it.
        std::fclose(stream);
        const std::unique_ptr<char, decltype(&std::free)> owned(buffer, &std::free);
        Check(error, "write the file");
        return std::string(buffer, size);
    }

private:
    cbf_handle handle_ = nullptr;
};

// The circles as the frame starts: the turning one at the scan's start, the other as set.
experiment::CircleAngles PoseAtStart(const experiment::Goniometer& goniometer,
                                     const PhysicalDetector& detector, const experiment::Scan& frame) {
    // The frame's own start replaces the goniometer's setting for the turning circle: with ω set
    // to 10 and a φ frame starting at 30, the pose has ω = 10 and φ = 30.
    experiment::CircleAngles pose{detector.TwoTheta(), goniometer.omega, goniometer.phi};
    pose[frame.circle] = frame.start;
    return pose;
}

// Holds for frames that UsesMiniHeader accepts: the turning circle is ω, so the pose's ω is the
// frame's start, and 2θ is zero, so that line can be a constant.
std::string MiniHeader(const experiment::Beam& beam, const experiment::Goniometer& goniometer,
                       const PhysicalDetector& detector, const experiment::Scan& frame) {
    const experiment::CircleAngles pose = PoseAtStart(goniometer, detector, frame);
    // The size is in millimetres; times 1e3 it is in micrometres, which the appended exponent
    // turns into metres: 0.172 becomes "172e-6 m".
    const std::string pixel = Number(detector.PixelSize() * 1e3) + "e-6 m";
    const std::string exposure = Fixed(frame.exposure, 7) + " s";
    const PixelPoint centre = detector.BeamCentre();
    // Appended piece by piece: GCC 12 warns of an overlap that is not there for "(" + text.
    std::string beamCentre = "(";
    beamCentre.append(Number(centre.fast)).append(", ").append(Number(centre.slow)).append(") pixels");
    const std::pair<const char*, std::string> lines[] = {
        {"Detector:", "EwaldLab simulated pixel detector"},
        {"Pixel_size", pixel + " x " + pixel},
        {"Exposure_time", exposure},
        {"Exposure_period", exposure},
        {"Count_cutoff", Number(imaging::CountCutoff) + " counts"},
        {"Wavelength", Number(beam.wavelength) + " A"},
        {"Detector_distance", Number(detector.DistanceMm() * MetresPerMillimetre) + " m"},
        {"Beam_xy", beamCentre},
        {"Start_angle", Fixed(pose.omega, 4) + " deg."},
        {"Angle_increment", Fixed(frame.step, 4) + " deg."},
        {"Detector_2theta", "0.0000 deg."},
        {"Phi", Fixed(pose.phi, 4) + " deg."}};
    // The leading newline puts the first item on a line of its own, like those after it.
    std::string header = "\n";
    for (const auto& [key, value] : lines)
        header += std::string("# ") + key + " " + value + "\n";
    return header;
}

// The instrument's vectors in the imgCIF laboratory frame: X along ω's axis, Z towards the source.
class LabFrame {
public:
    // y = z × x completes a right-handed frame: ω's axis (0, 1, 0) and a beam along (0, 0, 1) give
    // z = (0, 0, -1) and y = (1, 0, 0). Only ω's axis is normalised here, so the beam direction
    // must come as a unit vector perpendicular to it for the components to keep a vector's length.
    LabFrame(Vec3d omegaAxis, Vec3d beamDirection)
        : x_(Normalized(omegaAxis)), z_(TowardsSource(beamDirection)), y_(Cross(z_, x_)) {}
    static Vec3d TowardsSource(Vec3d beamDirection) { return -1.0 * beamDirection; }
    std::vector<std::string> Vector(Vec3d v) const {
        return {Clean(Dot(v, x_)), Clean(Dot(v, y_)), Clean(Dot(v, z_))};
    }

private:
    // Dot products of perpendicular vectors can leave a residue such as 6e-17. Writing it as 0
    // keeps the table readable, and also turns a negative zero into "0".
    static std::string Clean(double value) { return Number(std::abs(value) < 1e-12 ? 0.0 : value); }
    // Members are initialised in the order declared here, so y_ must stay last: its cross product
    // reads the other two.
    Vec3d x_, z_, y_;
};

// Joins the parts of an axis row: four names, three vector components and three offsets make the
// ten values its columns need.
std::vector<std::string> Row(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> row;
    for (const auto& part : parts)
        row.insert(row.end(), part.begin(), part.end());
    return row;
}

// +1, or −1 for the circle a frame turns backwards: readers take a rotation's increment as
// positive, so such a frame is written as the same rotation, forwards about the reversed axis.
double Sense(Circle circle, const experiment::Scan& frame) {
    // The circle that stands still gets +1, and so does a step of zero.
    return frame.circle == circle && frame.step < 0 ? -1.0 : 1.0;
}

// An angle of a circle as written for its sense; never "-0".
double Written(double sense, double degrees) {
    // The addition is not idle: -1 * 0 is -0.0, which would print as "-0", and adding 0.0 makes it
    // +0.0.
    return sense * degrees + 0.0;
}

// Writes the instrument as tables that refer to one another by text ids such as EWALDLAB, DETECTOR
// and ARRAY1. An id that is renamed must change wherever it is repeated, or the link between the
// tables breaks.
void AddFullGeometry(CbfDocument& cbf, const experiment::Beam& beam, const experiment::Goniometer& goniometer,
                     const PhysicalDetector& detector, const experiment::Scan& frame) {
    const LabFrame lab(goniometer.omegaAxis, beam.direction);
    const experiment::CircleAngles pose = PoseAtStart(goniometer, detector, frame);
    // The sense goes into both the written angle and the axis vector, so the two reversals cancel.
    // A frame from 10 with step -0.5 is written as starting at -10 with increment 0.5 about the
    // reversed axis, which is the same turn from 10 to 9.5.
    const double omegaSense = Sense(Circle::Omega, frame), phiSense = Sense(Circle::Phi, frame);
    const std::string omega = Number(Written(omegaSense, pose.omega)),
                      phi = Number(Written(phiSense, pose.phi));
    const std::vector<std::string> noOffset{"0", "0", "0"};
    // At zero settings the arm lies along the beam and the panel's axes are those of 2θ = 0.
    const PhysicalDetector atRest({.twoTheta = 0}, goniometer.omegaAxis); // only its axes are used
    const PixelPoint centre = detector.BeamCentre();
    const double pixel = detector.PixelSize();
    // Leads from the beam centre back to the corner where pixel (0, 0) begins. With the centre at
    // (500, 400) and pixels of 0.1 mm that is -50 mm along the fast axis and -40 mm along the slow
    // one.
    const Vec3d toFirstPixel =
        (-centre.fast * pixel) * atRest.FastAxis() + (-centre.slow * pixel) * atRest.SlowAxis();

    cbf.AddTable("diffrn", {"id"}, {{"EWALDLAB"}});
    cbf.AddTable("diffrn_source", {"diffrn_id", "source", "type"},
                 {{"EWALDLAB", "sealed X-ray tube", "simulated"}});
    cbf.AddTable("diffrn_radiation",
                 {"diffrn_id", "wavelength_id", "probe", "monochromator", "polarizn_source_ratio",
                  "polarizn_source_norm", "div_x_source", "div_y_source", "div_x_y_source"},
                 {{"EWALDLAB", "WAVELENGTH1", "x-ray", "none", Number(beam.polarisationRatio),
                   Number(beam.polarisationNormal), Number(imaging::BeamDivergence),
                   Number(imaging::BeamDivergence), "0"}});
    cbf.AddTable("diffrn_radiation_wavelength", {"id", "wavelength", "wt"},
                 {{"WAVELENGTH1", Number(beam.wavelength), "1"}});
    cbf.AddTable("diffrn_measurement", {"diffrn_id", "id", "number_of_axes", "method"},
                 {{"EWALDLAB", "GONIOMETER", "2", "rotation"}});
    // The two rows here must agree with the number_of_axes given for the goniometer above; the
    // detector's tables below are paired in the same way.
    cbf.AddTable("diffrn_measurement_axis", {"measurement_id", "axis_id"},
                 {{"GONIOMETER", "GONIOMETER_OMEGA"}, {"GONIOMETER", "GONIOMETER_PHI"}});
    cbf.AddTable("diffrn_detector", {"diffrn_id", "id", "type", "number_of_axes"},
                 {{"EWALDLAB", "DETECTOR", "simulated pixel detector", "2"}});
    cbf.AddTable("diffrn_detector_axis", {"detector_id", "axis_id"},
                 {{"DETECTOR", "DETECTOR_TWO_THETA"}, {"DETECTOR", "DETECTOR_Z"}});
    cbf.AddTable("diffrn_detector_element", {"id", "detector_id"}, {{"ELEMENT1", "DETECTOR"}});
    cbf.AddTable("diffrn_data_frame", {"id", "detector_element_id", "array_id", "binary_id"},
                 {{"FRAME1", "ELEMENT1", "ARRAY1", "1"}});

    // Only the turning circle has an increment, and a circle other than ω is taken to be φ. The
    // size alone is written, since the axis vector already carries the direction.
    const double omegaIncrement = frame.circle == Circle::Omega ? std::abs(frame.step) : 0.0;
    const double phiIncrement = frame.circle == Circle::Omega ? 0.0 : std::abs(frame.step);
    const std::string distance = Number(detector.DistanceMm());
    cbf.AddTable("diffrn_scan", {"id", "frame_id_start", "frame_id_end", "frames"},
                 {{"SCAN1", "FRAME1", "FRAME1", "1"}});
    // The scan holds a single frame, so a circle's range equals its increment. The detector
    // distance is a displacement along DETECTOR_Z, while the panel's shift from the beam is left
    // to the offset in the axis table.
    cbf.AddTable(
        "diffrn_scan_axis",
        {"axis_id", "scan_id", "angle_start", "angle_range", "angle_increment", "displacement_start",
         "displacement_range", "displacement_increment"},
        {{"GONIOMETER_OMEGA", "SCAN1", omega, Number(omegaIncrement), Number(omegaIncrement), "0", "0", "0"},
         {"GONIOMETER_PHI", "SCAN1", phi, Number(phiIncrement), Number(phiIncrement), "0", "0", "0"},
         {"DETECTOR_TWO_THETA", "SCAN1", Number(detector.TwoTheta()), "0", "0", "0", "0", "0"},
         {"DETECTOR_Z", "SCAN1", "0", "0", "0", distance, "0", "0"},
         {"ELEMENT_X", "SCAN1", "0", "0", "0", "0", "0", "0"},
         {"ELEMENT_Y", "SCAN1", "0", "0", "0", "0", "0", "0"}});
    // A fixed date keeps a seeded run's files the same byte for byte.
    cbf.AddTable("diffrn_scan_frame", {"frame_id", "scan_id", "frame_number", "integration_time", "date"},
                 {{"FRAME1", "SCAN1", "1", Number(frame.exposure), "1970-01-01T00:00:00"}});
    // The settings of the one frame repeat the start of the scan; both tables use the same
    // strings, so they cannot drift apart.
    cbf.AddTable("diffrn_scan_frame_axis", {"axis_id", "frame_id", "angle", "displacement"},
                 {{"GONIOMETER_OMEGA", "FRAME1", omega, "0"},
                  {"GONIOMETER_PHI", "FRAME1", phi, "0"},
                  {"DETECTOR_TWO_THETA", "FRAME1", Number(detector.TwoTheta()), "0"},
                  {"DETECTOR_Z", "FRAME1", "0", distance},
                  {"ELEMENT_X", "FRAME1", "0", "0"},
                  {"ELEMENT_Y", "FRAME1", "0", "0"}});

    // An axis is carried by the one it depends on: φ rides on ω, and ELEMENT_X on ELEMENT_Y,
    // DETECTOR_Z and DETECTOR_TWO_THETA in turn. The vectors therefore describe zero settings, and
    // the angles and distance of the scan tables are applied to them. Vectors that already
    // included 2θ or ω would be turned twice. The offset to the first pixel stands on ELEMENT_Y
    // alone, because ELEMENT_X inherits it.
    cbf.AddTable("axis",
                 {"id", "type", "equipment", "depends_on", "vector[1]", "vector[2]", "vector[3]", "offset[1]",
                  "offset[2]", "offset[3]"},
                 {Row({{"GONIOMETER_OMEGA", "rotation", "goniometer", "."},
                       lab.Vector(omegaSense * goniometer.omegaAxis),
                       noOffset}),
                  Row({{"GONIOMETER_PHI", "rotation", "goniometer", "GONIOMETER_OMEGA"},
                       lab.Vector(phiSense * goniometer.phiAxisAtOmegaZero),
                       noOffset}),
                  Row({{"SOURCE", "general", "source", "."},
                       lab.Vector(LabFrame::TowardsSource(beam.direction)),
                       noOffset}),
                  Row({{"GRAVITY", "general", "gravity", "."}, lab.Vector({0, -1, 0}), noOffset}),
                  Row({{"DETECTOR_TWO_THETA", "rotation", "detector", "."}, lab.Vector({0, 1, 0}), noOffset}),
                  Row({{"DETECTOR_Z", "translation", "detector", "DETECTOR_TWO_THETA"},
                       lab.Vector(atRest.Normal()),
                       noOffset}),
                  Row({{"ELEMENT_Y", "translation", "detector", "DETECTOR_Z"},
                       lab.Vector(atRest.SlowAxis()),
                       lab.Vector(toFirstPixel)}),
                  Row({{"ELEMENT_X", "translation", "detector", "ELEMENT_Y"},
                       lab.Vector(atRest.FastAxis()),
                       noOffset})});

    // Precedence 1 marks the index that runs fastest, here along the width. This must match the
    // order of the dimensions SetCounts passes, or the picture would be read with its rows and
    // columns mixed up.
    cbf.AddTable("array_structure_list",
                 {"array_id", "index", "dimension", "precedence", "direction", "axis_set_id"},
                 {{"ARRAY1", "1", Number(detector.Width()), "1", "increasing", "ELEMENT_X"},
                  {"ARRAY1", "2", Number(detector.Height()), "2", "increasing", "ELEMENT_Y"}});
    // Index (i, j) is where pixel (i, j) begins, as processing programs read the panel's origin.
    const std::string step = Number(pixel);
    cbf.AddTable("array_structure_list_axis",
                 {"axis_set_id", "axis_id", "displacement", "displacement_increment"},
                 {{"ELEMENT_X", "ELEMENT_X", "0", step}, {"ELEMENT_Y", "ELEMENT_Y", "0", step}});
    // Counts are stored signed, which leaves -1 free to mark a pixel without a value.
    cbf.AddTable("array_intensities",
                 {"array_id", "binary_id", "linearity", "gain", "overload", "undefined_value"},
                 {{"ARRAY1", "1", "linear", "1", Number(imaging::CountCutoff), "-1"}});
    // Describes the encoding SetCounts applies: signed four-byte elements, byte-offset
    // compression, little-endian order. Change the two together.
    cbf.AddTable("array_structure", {"id", "encoding_type", "compression_type", "byte_order"},
                 {{"ARRAY1", "signed 32-bit integer", "byte_offsets", "little_endian"}});
    cbf.AddTable("array_data", {"array_id", "binary_id", "data"}, {{"ARRAY1", "1", "."}});
}

} // namespace

// The comparison with zero is exact: a 2θ of 0.001 already takes the full tables, as does an ω
// frame with step -0.5. A still ω frame, with step 0, keeps the short header.
bool UsesMiniHeader(const PhysicalDetector& detector, const experiment::Scan& frame) {
    return frame.circle == Circle::Omega && frame.step >= 0 && detector.TwoTheta() == 0.0;
}

std::string EncodeCbf(const DetectorImage& image, const experiment::Beam& beam,
                      const experiment::Goniometer& goniometer, const PhysicalDetector& detector,
                      const experiment::Scan& frame) {
    CbfDocument cbf;
    if (UsesMiniHeader(detector, frame))
        cbf.AddTable("array_data", {"header_convention", "header_contents", "data"},
                     {{"GENERIC_MINI", MiniHeader(beam, goniometer, detector, frame), "."}});
    else
        AddFullGeometry(cbf, beam, goniometer, detector, frame);
    // Either branch has just added array_data with its single row, so the counts land there in
    // place of the null.
    cbf.SetCounts(image);
    return cbf.Bytes();
}

} // namespace imaging
