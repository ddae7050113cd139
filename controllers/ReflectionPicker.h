#pragma once

#include "diffraction/DetectorFrame.h"
#include "diffraction/DiffractionEngine.h"
#include "experiment/ExperimentModel.h"
#include "foundation/Signal.h"
#include "reflections/DataSet.h"
#include "scene/Instrument.h"
#include "toolkit/HoverReadout.h"

#include <functional>
#include <optional>
#include <string>

namespace controllers {

// How a view's camera pictures a world point: x and y in view pixels (y down)
// and the depth in front of the camera (scene units).
struct ViewProjection {
    std::function<scene::Vec3d(scene::Vec3d world)> toPixels;
    double pixelsPerUnit = 1; // pixels per scene unit of lateral offset at unit depth
};

// What the read-outs say about one reflection.
struct ReflectionInfo {
    crystal::LatticePoint hkl;
    double dSpacing = 0;                   // ångström
    double braggTwoTheta = 0;              // degrees at the present wavelength; NaN when out of reach
    std::optional<double> structureFactor; // |F|, when a structure gives one
    std::string absentIn;                  // the space group that makes it absent; empty when not absent
    bool recorded = false;                 // in the data set
    bool hidden = false;                   // of a mystery crystal: no indices, no space group
};

// The reflection under the mouse: a lattice point in the main view or a spot
// on the frame, found from the engine's own geometry, told recorded by the
// data set, and shown by the two hover read-outs.
class ReflectionPicker {
public:
    ReflectionPicker(const scene::Instrument& instrument, const crystal::ReciprocalLattice& lattice,
                     const diffraction::DiffractionEngine& engine, const reflections::DataSet& dataSet,
                     const diffraction::DetectorFrame& frame, const experiment::ExperimentModel& model);
    ReflectionPicker(const ReflectionPicker&) = delete;
    ReflectionPicker& operator=(const ReflectionPicker&) = delete;

    toolkit::HoverReadout viewReadout;
    toolkit::HoverReadout frameReadout;

    // The drawn lattice point whose picture covers view pixel (x, y), nearest the camera
    // first; points drawn smaller than a few pixels are taken as that large.
    std::optional<std::size_t> PointAt(const ViewProjection& view, double x, double y) const;
    // The spot whose disc covers frame pixel (col, row), the latest drawn first.
    std::optional<diffraction::FrameSpot> SpotAt(int col, int row) const;

    ReflectionInfo DescribePoint(std::size_t point) const;
    ReflectionInfo DescribeSpot(const diffraction::FrameSpot& spot) const;
    // Indices, d, 2θ, |F| when known or why it is absent or extinct, and whether it was
    // recorded, one to a line.
    static std::string Text(const ReflectionInfo& info);

    // A pinned view read-out follows its point: its place as `view` now pictures it, and
    // what it says now. A new lattice releases it.
    void FollowPinned(const ViewProjection& view);

    void HoverView(const ViewProjection& view, int x, int y);
    void ClickView(const ViewProjection& view, int x, int y);
    void HoverFrame(int col, int row);
    void ClickFrame(int col, int row);
    // A mystery crystal's reflections are described without their indices or space group.
    void SetCrystalHidden(bool hidden) { hidden_ = hidden; }
    bool CrystalHidden() const { return hidden_; }
    // Runs with the reflection of a lattice point or spot the user clicked.
    foundation::Signal<crystal::LatticePoint>& Clicked() { return clicked_; }

private:
    std::string ViewTextAt(const ViewProjection& view, int x, int y) const;
    std::string FrameTextAt(int col, int row) const;
    ReflectionInfo Describe(const crystal::LatticePoint& hkl, double dSpacing,
                            std::optional<double> intensity, bool recorded) const;

    const scene::Instrument& in_;
    const crystal::ReciprocalLattice& lattice_;
    const diffraction::DiffractionEngine& engine_;
    const reflections::DataSet& dataSet_;
    const diffraction::DetectorFrame& frame_;
    const experiment::ExperimentModel& model_;
    bool hidden_ = false;
    foundation::Signal<crystal::LatticePoint> clicked_;
    std::size_t pinnedPoint_ = 0; // the point the pinned view read-out describes
    crystal::LatticePoint pinnedHkl_;
};

} // namespace controllers
