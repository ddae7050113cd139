// Detector images as CBF files, read back through CBFlib's own reader and its
// imgCIF geometry, never through the code that wrote them.
#include "imaging/CbfImageFile.h"
#include "imaging/SweepImager.h"
#include "support/TemporaryFolder.h"

#include <cbflib/cbf.h>
#include <cbflib/cbf_simple.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

using crystmath::Vec3d;
using imaging::PhysicalDetector;

// A file CBFlib has read, and its handle.
class ReadBack {
public:
    // Puts the encoded bytes through a real file, because CBFlib reads from a FILE*. A failed open
    // or parse leaves Ok() false, so tests assert Ok() before they use the handle.
    explicit ReadBack(const std::string& bytes) {
        path_ = (folder_.Path() / "frame.cbf").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is opened again for reading. Binary mode keeps the compressed counts
        // from having their newline bytes translated.
        std::ofstream(path_, std::ios::binary) << bytes;
        cbf_make_handle(&handle_);
        std::FILE* file = std::fopen(path_.c_str(), "rb"); // CBFlib keeps and closes it
        // MSG_DIGEST asks CBFlib to compare a binary section with the digest in its header. It may
        // put that off until the section is decoded, so a damaged image can pass here and show up
        // in Counts() instead.
        ok_ = file && cbf_read_file(handle_, file, MSG_DIGEST) == 0;
    }
    // The destructor's body runs before the members are destroyed, so CBFlib lets go of the file
    // while folder_ still exists.
    ~ReadBack() { cbf_free_handle(handle_); }
    bool Ok() const { return ok_; }
    cbf_handle Handle() const { return handle_; }

    // CBFlib calls return 0 on success, so the chain stops at the first lookup that fails and the
    // result is an empty string. The lookups move the handle's current position, even though the
    // method is const. The text is copied out because CBFlib owns the buffer.
    std::string Value(const char* category, const char* column) const {
        const char* value = nullptr;
        if (cbf_find_category(handle_, category) || cbf_find_column(handle_, column) ||
            cbf_get_value(handle_, &value) || !value)
            return {};
        return value;
    }
    // Decodes the image and checks how it is stored on the way. The checks are EXPECTs since a
    // fatal ASSERT cannot be used in a function that returns a value. A failure to find or decode
    // the data gives an empty vector, which then differs from the simulated counts in the caller's
    // comparison.
    std::vector<std::int32_t> Counts(const char* category) const {
        std::vector<std::int32_t> counts;
        unsigned int compression = 0;
        int id = 0, isSigned = 0, isUnsigned = 0, minimum = 0, maximum = 0, realarray = 0;
        std::size_t elsize = 0, elements = 0, fast = 0, mid = 0, slow = 0, padding = 0, read = 0;
        const char* order = nullptr;
        if (cbf_find_category(handle_, category) || cbf_find_column(handle_, "data") ||
            cbf_get_arrayparameters_wdims_fs(handle_, &compression, &id, &elsize, &isSigned, &isUnsigned,
                                             &elements, &minimum, &maximum, &realarray, &order, &fast, &mid,
                                             &slow, &padding))
            return counts;
        EXPECT_EQ(compression, static_cast<unsigned>(CBF_BYTE_OFFSET));
        EXPECT_EQ(elsize, sizeof(std::int32_t));
        EXPECT_TRUE(isSigned);
        EXPECT_FALSE(realarray);
        EXPECT_EQ(fast, static_cast<std::size_t>(experiment::detector::PixelsAlongEdge));
        EXPECT_EQ(mid, static_cast<std::size_t>(experiment::detector::PixelsAlongEdge));
        // A single image is a three-dimensional array with one section, so the slowest dimension
        // is 1.
        EXPECT_EQ(slow, 1u);
        EXPECT_EQ(padding, 0u);
        EXPECT_STREQ(order, "little_endian");
        counts.resize(elements);
        // A short read is treated like a failed one; otherwise the zeros left by resize would pass
        // for counts.
        if (cbf_get_integerarray(handle_, &id, counts.data(), sizeof(std::int32_t), 1, elements, &read) ||
            read != elements)
            counts.clear();
        return counts;
    }

private:
    testsupport::TemporaryFolder folder_;
    std::string path_;
    cbf_handle handle_ = nullptr;
    bool ok_ = false;
};

// The mini header's "# Key value…" lines.
std::map<std::string, std::string> HeaderLines(const std::string& text) {
    std::map<std::string, std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string hash, key, rest;
        words >> hash >> key;
        // The rest of the line keeps the space after the key, which is why the test expects "
        // (182, 182) pixels" with a leading blank.
        std::getline(words, rest);
        if (hash == "#") lines[key] = rest;
    }
    return lines;
}

double FirstNumber(const std::string& text) {
    // Skips ahead to the number and lets stod stop at the unit behind it. Text without a number
    // gives NAN, which fails every EXPECT_NEAR instead of passing for a zero.
    std::size_t start = text.find_first_of("-0123456789.");
    return start == std::string::npos ? NAN : std::stod(text.substr(start));
}

// Everything the encoder takes, kept together so that a test can copy a frame and alter its scan
// alone.
struct Frame {
    imaging::DetectorImage image;
    experiment::Beam beam;
    // The pose at the start of the sweep, so its turning angle is not the frame's: for an ω sweep
    // it holds 12 while scan.start is 12.5.
    experiment::Goniometer goniometer;
    PhysicalDetector detector;
    experiment::Scan scan; // the frame's own

    bool UsesMiniHeader() const { return imaging::UsesMiniHeader(detector, scan); }
    std::string Encode() const { return imaging::EncodeCbf(image, beam, goniometer, detector, scan); }
};

// A random lattice's worth of reflections around the beam, on a panel at `twoTheta`.
Frame MakeFrame(double twoTheta, bool omegaTurns, const Vec3d& omegaAxis, double step = 0.5) {
    // The sweep's start pose; frame 1 starts a step on, at ω 12.5° or φ −30°.
    experiment::Goniometer goniometer;
    goniometer.omegaAxis = omegaAxis;
    // About 58.8° from a vertical ω axis (cosine 0.5 / √0.93), so the two axes cannot be mistaken
    // for each other.
    goniometer.phiAxisAtOmegaZero = Normalized(Vec3d{0.2, 0.5, -0.8});
    goniometer.omega = omegaTurns ? 12 : 12.5;
    goniometer.phi = omegaTurns ? -30 : -30.5;
    imaging::SweepSetup setup;
    setup.scan.circle = omegaTurns ? experiment::Circle::Omega : experiment::Circle::Phi;
    setup.scan.start = omegaTurns ? goniometer.omega : goniometer.phi;
    // A step of −0.5 makes frame 1 start at ω 11.5° or φ −31° instead.
    setup.scan.step = step;
    setup.scan.frames = 4;
    setup.scan.exposure = 2.5;
    setup.axis = omegaAxis;
    for (int h = -6; h <= 6; ++h)
        for (int k = -6; k <= 6; ++k)
            for (int l = -6; l <= 6; ++l) {
                setup.reciprocal.push_back(Vec3d{0.13 * h + 0.02 * k, 0.11 * k, 0.09 * l + 0.01 * h});
                // The three lists run in parallel, one entry for each reflection. The mask keeps
                // the low four bits, also of a negative sum, so strengths run from 1 to 16: h = −6
                // with k = l = 0 gives −42 & 15 = 6, hence 7.
                setup.strength.push_back(1.0 + ((h * 7 + k * 5 + l * 3) & 15));
                setup.indices.push_back({h, k, l});
            }
    const PhysicalDetector detector({.twoTheta = twoTheta, .distanceMm = 40.0}, omegaAxis);
    const imaging::SweepImager imager(setup, detector, 5);
    return {imager.Frame(1), setup.beam, goniometer, detector, setup.scan.Frame(1)};
}

TEST(CbfImageFile, AnOmegaFrameAtZeroTwoThetaHasTheMiniHeaderAndItsCounts) {
    const Frame f = MakeFrame(0, true, {0, 1, 0});
    ASSERT_TRUE(f.UsesMiniHeader());
    const ReadBack cbf(f.Encode());
    ASSERT_TRUE(cbf.Ok());
    EXPECT_EQ(cbf.Value("array_data", "header_convention"), "GENERIC_MINI");
    const auto header = HeaderLines(cbf.Value("array_data", "header_contents"));
    EXPECT_NEAR(FirstNumber(header.at("Pixel_size")), 172e-6, 1e-12);
    EXPECT_NEAR(FirstNumber(header.at("Wavelength")), f.beam.wavelength, 1e-9);
    EXPECT_NEAR(FirstNumber(header.at("Detector_distance")), 0.040, 1e-12);
    EXPECT_EQ(header.at("Beam_xy"), " (182, 182) pixels");
    EXPECT_NEAR(FirstNumber(header.at("Start_angle")), 12.5, 1e-9);
    EXPECT_NEAR(FirstNumber(header.at("Phi")), -30, 1e-9);
    EXPECT_NEAR(FirstNumber(header.at("Angle_increment")), 0.5, 1e-9);
    EXPECT_NEAR(FirstNumber(header.at("Exposure_time")), 2.5, 1e-9);
    EXPECT_NEAR(FirstNumber(header.at("Count_cutoff")), 1048575, 0);

    const std::vector<std::int32_t> counts = cbf.Counts("array_data");
    // Without spots the comparison below would cover background alone.
    ASSERT_FALSE(f.image.Spots.empty());
    EXPECT_EQ(counts, f.image.Counts);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0LL),
              std::accumulate(f.image.Counts.begin(), f.image.Counts.end(), 0LL));
}

// The instrument's vectors in the imgCIF laboratory frame: X along ω's axis, Z towards the source.
Vec3d InLab(Vec3d v, Vec3d omegaAxis) {
    // The beam travels along −x, so the source lies towards +x. Crossing z with ω's axis completes
    // a right-handed set, provided that axis is a unit vector perpendicular to x. For ω along (0,
    // 1, 0), a vector (a, b, c) becomes (b, c, a).
    const Vec3d z{1, 0, 0};
    const Vec3d y = Cross(z, omegaAxis);
    return {Dot(v, omegaAxis), Dot(v, y), Dot(v, z)};
}

// CBFlib works out from the axes and their settings where every pixel is; those places must be
// where the simulation put the pixels, for the arm away from 0 and for a φ turn.
TEST(CbfImageFile, OtherGeometryDescribesTheAxesSoThatCbflibPlacesEveryPixel) {
    struct Case {
        double twoTheta;
        bool omegaTurns;
    };
    // Either a swung arm or a φ turn is enough to rule out the mini header; the cases try both
    // together and then each alone.
    for (const Case c : {Case{25, false}, Case{-30, true}, Case{0, false}}) {
        const Vec3d omegaAxis{0, 1, 0};
        const Frame f = MakeFrame(c.twoTheta, c.omegaTurns, omegaAxis);
        ASSERT_FALSE(f.UsesMiniHeader());
        const ReadBack cbf(f.Encode());
        ASSERT_TRUE(cbf.Ok());
        EXPECT_EQ(cbf.Counts("array_data"), f.image.Counts);

        double wavelength = 0;
        ASSERT_EQ(cbf_get_wavelength(cbf.Handle(), &wavelength), 0);
        EXPECT_NEAR(wavelength, f.beam.wavelength, 1e-9);

        cbf_detector detector = nullptr;
        ASSERT_EQ(cbf_construct_detector(cbf.Handle(), &detector, 0), 0);
        // Unequal indices such as (100, 250) reveal swapped fast and slow axes, which the diagonal
        // corners would not.
        for (const auto& [fast, slow] :
             {std::pair{0, 0}, std::pair{363, 0}, std::pair{100, 250}, std::pair{363, 363}}) {
            double x = 0, y = 0, z = 0;
            cbf_get_pixel_coordinates_fs(detector, fast, slow, &x, &y, &z);
            // Index (i, j) is where pixel (i, j) begins.
            const Vec3d direction = f.detector.DirectionOf({double(fast), double(slow)});
            // Stretches the ray until its component along the panel's normal equals the distance:
            // at 40 mm, a unit ray with cosine 0.8 to the normal meets the panel 50 mm from the
            // crystal.
            const Vec3d expected =
                InLab((f.detector.DistanceMm() / Dot(direction, f.detector.Normal())) * direction, omegaAxis);
            EXPECT_NEAR(x, expected.x, 1e-6) << c.twoTheta << " " << fast << "," << slow;
            EXPECT_NEAR(y, expected.y, 1e-6);
            EXPECT_NEAR(z, expected.z, 1e-6);
        }
        cbf_free_detector(detector);

        cbf_goniometer goniometer = nullptr;
        ASSERT_EQ(cbf_construct_goniometer(cbf.Handle(), &goniometer), 0);
        double start = 0, increment = 0, ax = 0, ay = 0, az = 0;
        cbf_get_rotation_range(goniometer, 0, &start, &increment);
        cbf_get_rotation_axis(goniometer, 0, &ax, &ay, &az);
        EXPECT_NEAR(increment, 0.5, 1e-9);
        EXPECT_NEAR(start, c.omegaTurns ? 12.5 : -30, 1e-9);
        // The turning axis as it lies with the other axes at 0.
        const Vec3d axis = c.omegaTurns ? omegaAxis : f.goniometer.phiAxisAtOmegaZero;
        const Vec3d lab = InLab(axis, omegaAxis);
        // The cosine between two unit axes. It is −1 for a reversed axis, so the sense of rotation
        // is checked as well as the line; the tolerance allows about 0.08°.
        EXPECT_NEAR(ax * lab.x + ay * lab.y + az * lab.z, 1.0, 1e-6);
        cbf_free_goniometer(goniometer);
    }
}

// The orientation CBFlib's goniometer gives at `ratio` of the frame's turn, as the image of two vectors.
std::array<Vec3d, 2> TurnedAt(const ReadBack& cbf, double ratio) {
    cbf_goniometer goniometer = nullptr;
    EXPECT_EQ(cbf_construct_goniometer(cbf.Handle(), &goniometer), 0);
    std::array<Vec3d, 2> turned;
    // One vector would not show a rotation about itself; two that are not parallel pin the
    // orientation down.
    const Vec3d probes[] = {{1, 0, 0}, {0.3, 0.4, -0.5}};
    for (std::size_t i = 0; i < turned.size(); ++i)
        cbf_rotate_vector(goniometer, 0, ratio, probes[i].x, probes[i].y, probes[i].z, &turned[i].x,
                          &turned[i].y, &turned[i].z);
    cbf_free_goniometer(goniometer);
    return turned;
}

// Readers refuse or misread a negative increment, so a backward frame is written as the same
// rotation forwards: at every moment of the frame the crystal must stand as it does in the
// forward frame that covers the same turn from its far end.
TEST(CbfImageFile, ABackwardFrameIsTheSameTurnWithAPositiveIncrement) {
    struct Case {
        double twoTheta;
        bool omegaTurns;
    };
    // The first case would have the mini header if it ran forwards, so there the negative step
    // alone rules it out.
    for (const Case c : {Case{0, true}, Case{25, false}, Case{-30, true}}) {
        SCOPED_TRACE(c.twoTheta);
        const Frame backward = MakeFrame(c.twoTheta, c.omegaTurns, {0, 1, 0}, -0.5);
        ASSERT_FALSE(backward.UsesMiniHeader());
        Frame forward = backward;
        // Covers the same interval from its other end: a backward ω frame from 11.5° to 11°
        // becomes one that starts at 11° with a step of +0.5°.
        forward.scan.start = backward.scan.start + backward.scan.step;
        forward.scan.step = -backward.scan.step;
        const ReadBack written(backward.Encode());
        ASSERT_TRUE(written.Ok());
        EXPECT_EQ(written.Counts("array_data"), backward.image.Counts);
        // The 2θ = 0, ω case is skipped, as its forward frame takes the mini header; only the
        // range check below applies to it.
        if (!forward.UsesMiniHeader()) {
            const ReadBack reference(forward.Encode());
            ASSERT_TRUE(reference.Ok());
            for (const double ratio : {0.0, 0.5, 1.0}) {
                const std::array<Vec3d, 2> got = TurnedAt(written, ratio);
                // The two frames run through the turn in opposite directions, so the backward
                // frame's beginning is matched with the forward frame's end.
                const std::array<Vec3d, 2> expected = TurnedAt(reference, 1 - ratio);
                for (std::size_t i = 0; i < got.size(); ++i) {
                    EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << ratio;
                    EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << ratio;
                    EXPECT_NEAR(got[i].z, expected[i].z, 1e-9) << ratio;
                }
            }
        }
        cbf_goniometer goniometer = nullptr;
        ASSERT_EQ(cbf_construct_goniometer(written.Handle(), &goniometer), 0);
        double start = 0, increment = 0;
        cbf_get_rotation_range(goniometer, 0, &start, &increment);
        cbf_free_goniometer(goniometer);
        EXPECT_NEAR(increment, 0.5, 1e-9);
        // Turning by −a about the reversed axis equals turning by a about the original. The frame
        // from 11.5° to 11° is therefore written as −11.5° to −11°, and the φ frame from −31° to
        // −31.5° as 31° to 31.5°, both with an increment of +0.5°.
        EXPECT_NEAR(start, -backward.scan.start, 1e-9);
    }
}

} // namespace
