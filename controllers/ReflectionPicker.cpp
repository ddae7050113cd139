#include "controllers/ReflectionPicker.h"

#include "engine/BeamGeometry.h"
#include "engine/ResolutionRings.h"
#include "scene/SceneBatches.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace controllers {
namespace {
// A point drawn smaller than this is picked as if it were this large (view pixels).
constexpr double SmallestPickRadius = 4.0;
// A spot smaller than this is picked as if it were this large (frame pixels).
constexpr int SmallestSpotRadius = 3;

std::string Format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
} // namespace

ReflectionPicker::ReflectionPicker(const scene::Instrument& instrument,
                                   const engine::ReciprocalLattice& lattice,
                                   const engine::DiffractionEngine& engine, const engine::DataSet& dataSet,
                                   const engine::DetectorFrame& frame, const XRaySource& source)
    : in_(instrument), lattice_(lattice), engine_(engine), dataSet_(dataSet), frame_(frame), source_(source) {}

std::optional<std::size_t> ReflectionPicker::PointAt(const ViewProjection& view, double x, double y) const {
    const scene::SphereBatch& spheres = *in_.latticeCube->Spheres();
    const std::size_t count = std::min(lattice_.Count(), spheres.Size());
    if (count == 0 || !in_.latticeCube->Visible()) return std::nullopt;
    const engine::PassGeometry g = engine_.CurrentGeometry();
    std::optional<std::size_t> best;
    double bestDepth = 0;
    // The origin, the last point, has no reflection to tell of.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const scene::Vec3d at =
            view.toPixels(scene::Vec3d(engine::LatticePointInWorld(g, spheres.Position(i))));
        if (!(at.z > 0)) continue; // behind the camera
        const double radius =
            std::max(spheres.Radius(i) * g.ewaldScale * view.pixelsPerUnit / at.z, SmallestPickRadius);
        const double dx = at.x - x, dy = at.y - y;
        if (dx * dx + dy * dy > radius * radius) continue;
        if (!best || at.z < bestDepth) {
            best = i;
            bestDepth = at.z;
        }
    }
    return best;
}

std::optional<engine::FrameSpot> ReflectionPicker::SpotAt(int col, int row) const {
    const std::vector<engine::FrameSpot>& spots = frame_.Spots();
    // The latest spot lies on top.
    const auto hit = std::find_if(spots.rbegin(), spots.rend(), [col, row](const engine::FrameSpot& s) {
        const long dx = col - s.Col, dy = row - s.Row, r = std::max(s.Radius, SmallestSpotRadius);
        return dx * dx + dy * dy <= r * r;
    });
    if (hit == spots.rend()) return std::nullopt;
    return *hit;
}

ReflectionInfo ReflectionPicker::Describe(const engine::LatticePoint& hkl, scene::Vec3f position,
                                          std::optional<double> intensity, bool recorded) const {
    ReflectionInfo info;
    info.hkl = hkl;
    info.dSpacing = engine::SceneUnitsPerReciprocalAngstrom / Length(scene::Vec3d(position));
    info.braggTwoTheta = engine::BraggTwoTheta(source_.Wavelength(), info.dSpacing);
    if (intensity) info.structureFactor = std::sqrt(*intensity);
    info.recorded = recorded;
    return info;
}

ReflectionInfo ReflectionPicker::DescribePoint(std::size_t point) const {
    return Describe(lattice_.Points()[point], in_.latticeCube->Spheres()->Position(point), lattice_.Intensity(point),
                    dataSet_.Recorded(point));
}

ReflectionInfo ReflectionPicker::DescribeSpot(const engine::FrameSpot& spot) const {
    // A spot outlives its data set on a frame that accumulates: the data set tells.
    return Describe(spot.Hkl, spot.Position, spot.Intensity, dataSet_.Holds(spot.Hkl));
}

std::string ReflectionPicker::Text(const ReflectionInfo& info) {
    std::string text = std::to_string(info.hkl.H) + " " + std::to_string(info.hkl.K) + " " +
                       std::to_string(info.hkl.L) + "\nd = " + Format("%.4f", info.dSpacing) + " Å\n";
    text += std::isnan(info.braggTwoTheta) ? std::string("2θ: beyond reach at this wavelength")
                                           : "2θ = " + Format("%.2f", info.braggTwoTheta) + "°";
    if (info.structureFactor) text += "\n|F| = " + Format("%.2f", *info.structureFactor);
    text += info.recorded ? "\nrecorded" : "\nnot recorded";
    return text;
}

std::string ReflectionPicker::ViewTextAt(const ViewProjection& view, int x, int y) const {
    const std::optional<std::size_t> point = PointAt(view, x, y);
    return point ? Text(DescribePoint(*point)) : std::string();
}

std::string ReflectionPicker::FrameTextAt(int col, int row) const {
    const std::optional<engine::FrameSpot> spot = SpotAt(col, row);
    return spot ? Text(DescribeSpot(*spot)) : std::string();
}

void ReflectionPicker::HoverView(const ViewProjection& view, int x, int y) {
    viewReadout.Hover(ViewTextAt(view, x, y), x, y);
}

void ReflectionPicker::ClickView(const ViewProjection& view, int x, int y) {
    viewReadout.Click(ViewTextAt(view, x, y), x, y);
}

void ReflectionPicker::HoverFrame(int col, int row) {
    frameReadout.Hover(FrameTextAt(col, row), col, row);
}

void ReflectionPicker::ClickFrame(int col, int row) {
    frameReadout.Click(FrameTextAt(col, row), col, row);
}

} // namespace controllers
