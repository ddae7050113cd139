/*
 * Finds the reflection under the mouse and puts it into words for the read-outs. A position goes
 * through PointAt or SpotAt to a lattice index or a frame spot, DescribePoint or DescribeSpot
 * collects the facts into a ReflectionInfo, and Text turns that into lines. Hovering only shows
 * the text, while a click also emits the reflection's indices when something was hit. A click in
 * the view remembers its point as well, and FollowPinned relies on that to keep the read-out with
 * the point.
 */
#include "controllers/ReflectionPicker.h"

#include "diffraction/BeamGeometry.h"
#include "diffraction/ResolutionRings.h"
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
                                   const crystal::ReciprocalLattice& lattice,
                                   const diffraction::DiffractionEngine& engine,
                                   const reflections::DataSet& dataSet,
                                   const diffraction::DetectorFrame& frame,
                                   const experiment::ExperimentModel& model)
    : in_(instrument), lattice_(lattice), engine_(engine), dataSet_(dataSet), frame_(frame), model_(model) {}

std::optional<std::size_t> ReflectionPicker::PointAt(const ViewProjection& view, double x, double y) const {
    const scene::SphereBatch& spheres = *in_.latticeCube->Spheres();
    // Lattice points and spheres are matched by index, so only indices that both have are tried.
    const std::size_t count = std::min(lattice_.Count(), spheres.Size());
    if (count == 0 || !in_.latticeCube->Visible()) return std::nullopt;
    // The lattice as drawn, turned with the view.
    const scene::Frame toWorld = in_.latticeCube->LocalToWorld();
    const double scale = in_.latticeCube->Scale().x;
    std::optional<std::size_t> best;
    double bestDepth = 0;
    // The origin, the last point, has no reflection to tell of.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (spheres.Hidden(i)) continue; // not drawn: nothing to point at
        const scene::Vec3d at =
            view.toPixels(scene::Vec3d(toWorld.ApplyPoint(scene::Vec3d(spheres.Position(i))).ToFloat()));
        // Written as a negation so that a depth of NaN is skipped as well.
        if (!(at.z > 0)) continue; // behind the camera
        // The drawn size falls with depth: radius 0.1 at scale 1 and 800 pixels per unit covers 16
        // pixels at depth 5, but at depth 40 only 2, which is raised to 4.
        const double radius =
            std::max(spheres.Radius(i) * scale * view.pixelsPerUnit / at.z, SmallestPickRadius);
        const double dx = at.x - x, dy = at.y - y;
        if (dx * dx + dy * dy > radius * radius) continue;
        // At equal depth the point with the lower index stays.
        if (!best || at.z < bestDepth) {
            best = i;
            bestDepth = at.z;
        }
    }
    return best;
}

std::optional<diffraction::FrameSpot> ReflectionPicker::SpotAt(int col, int row) const {
    const std::vector<diffraction::FrameSpot>& spots = frame_.Spots();
    // The latest spot lies on top.
    const auto hit = std::find_if(spots.rbegin(), spots.rend(), [col, row](const diffraction::FrameSpot& s) {
        // The rim counts as inside: a spot of radius 1 is taken as 3, so an offset of (3, 0) hits
        // with 9 against 9 and (3, 1) misses with 10.
        const long dx = col - s.Col, dy = row - s.Row, r = std::max(s.Radius, SmallestSpotRadius);
        return dx * dx + dy * dy <= r * r;
    });
    if (hit == spots.rend()) return std::nullopt;
    return *hit;
}

ReflectionInfo ReflectionPicker::Describe(const crystal::LatticePoint& hkl, double dSpacing,
                                          std::optional<double> intensity, bool recorded) const {
    ReflectionInfo info;
    info.hkl = hkl;
    info.dSpacing = dSpacing;
    // The wavelength is read from the model at each call, so an older spot is described at the
    // present one.
    info.braggTwoTheta = diffraction::BraggTwoTheta(model_.Source().wavelength, info.dSpacing);
    // An intensity of 144 gives |F| = 12; without one the field stays empty and Text has no |F| to
    // print.
    if (intensity) info.structureFactor = std::sqrt(*intensity);
    if (hkl.Absent) info.absentIn = lattice_.Definition().spaceGroup;
    info.recorded = recorded;
    info.hidden = hidden_;
    return info;
}

// `point` must be an index into the lattice's points, as PointAt returns it.
ReflectionInfo ReflectionPicker::DescribePoint(std::size_t point) const {
    const crystal::LatticePoint& hkl = lattice_.Points()[point];
    return Describe(hkl, 1.0 / lattice_.ReciprocalLength(hkl), lattice_.Intensity(point),
                    dataSet_.Recorded(point));
}

ReflectionInfo ReflectionPicker::DescribeSpot(const diffraction::FrameSpot& spot) const {
    // A spot outlives its data set on a frame that accumulates: the data set tells.
    return Describe(spot.Hkl, spot.DSpacing, spot.Intensity, dataSet_.Holds(spot.Hkl));
}

std::string ReflectionPicker::Text(const ReflectionInfo& info) {
    std::string text = info.hidden ? std::string("h k l hidden")
                                   : std::to_string(info.hkl.H) + " " + std::to_string(info.hkl.K) + " " +
                                         std::to_string(info.hkl.L);
    text += "\nd = " + Format("%.4f", info.dSpacing) + " Å\n";
    // NaN means that no angle satisfies Bragg's law: at 1.5 Å and d = 0.5 Å the sine would have to
    // be 1.5.
    text += std::isnan(info.braggTwoTheta) ? std::string("2θ: beyond reach at this wavelength")
                                           : "2θ = " + Format("%.2f", info.braggTwoTheta) + "°";
    // Only the first reason that applies is told: absence before extinction before |F|.
    if (!info.absentIn.empty())
        text += info.hidden ? "\nsystematically absent" : "\nsystematically absent in " + info.absentIn;
    else if (info.hkl.Extinct)
        text += "\n|F| = 0: extinct by the atoms' positions";
    else if (info.structureFactor)
        text += "\n|F| = " + Format("%.2f", *info.structureFactor);
    text += info.recorded ? "\nrecorded" : "\nnot recorded";
    return text;
}

std::string ReflectionPicker::ViewTextAt(const ViewProjection& view, int x, int y) const {
    const std::optional<std::size_t> point = PointAt(view, x, y);
    return point ? Text(DescribePoint(*point)) : std::string();
}

std::string ReflectionPicker::FrameTextAt(int col, int row) const {
    const std::optional<diffraction::FrameSpot> spot = SpotAt(col, row);
    return spot ? Text(DescribeSpot(*spot)) : std::string();
}

void ReflectionPicker::HoverView(const ViewProjection& view, int x, int y) {
    viewReadout.Hover(ViewTextAt(view, x, y), x, y);
}

void ReflectionPicker::ClickView(const ViewProjection& view, int x, int y) {
    const std::optional<std::size_t> point = PointAt(view, x, y);
    viewReadout.Click(point ? Text(DescribePoint(*point)) : std::string(), x, y);
    if (!point) return;
    // Both are kept because an index alone may mean another reflection in a new lattice. They are
    // set before the signal, so a listener that leads to FollowPinned finds the new point.
    pinnedPoint_ = *point;
    pinnedHkl_ = lattice_.Points()[*point];
    clicked_.Emit(pinnedHkl_);
}

void ReflectionPicker::FollowPinned(const ViewProjection& view) {
    if (!viewReadout.Pinned()) return;
    const std::vector<crystal::LatticePoint>& points = lattice_.Points();
    // If point 12 was 1 0 0 at the click and is now 0 1 0, or the list has become too short, the
    // pin no longer holds. The size is tested first to keep the index in range.
    const bool samePoint = pinnedPoint_ < points.size() && points[pinnedPoint_].H == pinnedHkl_.H &&
                           points[pinnedPoint_].K == pinnedHkl_.K && points[pinnedPoint_].L == pinnedHkl_.L;
    if (!samePoint) {
        // An empty click at the read-out's own place releases it.
        viewReadout.Click({}, viewReadout.X(), viewReadout.Y());
        return;
    }
    const scene::Vec3d at =
        view.toPixels(scene::Vec3d(in_.latticeCube->Spheres()->WorldPosition(pinnedPoint_)));
    // Behind the camera the read-out stays where it was last seen.
    const bool seen = at.z > 0;
    // The text is made anew, so a changed wavelength or a point recorded since the click shows
    // too.
    viewReadout.Follow(Text(DescribePoint(pinnedPoint_)),
                       seen ? static_cast<int>(std::lrint(at.x)) : viewReadout.X(),
                       seen ? static_cast<int>(std::lrint(at.y)) : viewReadout.Y());
}

void ReflectionPicker::HoverFrame(int col, int row) {
    frameReadout.Hover(FrameTextAt(col, row), col, row);
}

void ReflectionPicker::ClickFrame(int col, int row) {
    const std::optional<diffraction::FrameSpot> spot = SpotAt(col, row);
    frameReadout.Click(spot ? Text(DescribeSpot(*spot)) : std::string(), col, row);
    if (spot) clicked_.Emit(spot->Hkl);
}

} // namespace controllers
