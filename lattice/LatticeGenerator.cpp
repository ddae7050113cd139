#include "lattice/LatticeGenerator.h"

#include "core/Shutter.h"
#include "scene/SceneBatches.h"

#include <numbers>
#include <string>

namespace lattice {
namespace {

// Each Miller index runs over −30 … 30, whatever the cell and the limit.
constexpr std::int32_t IndexLimit = 30;
constexpr std::size_t CubePoints = (2 * IndexLimit + 1) * (2 * IndexLimit + 1) * (2 * IndexLimit + 1);
// A point's size is a random step count times this single-precision step.
constexpr int SizeSteps = 100;
constexpr float SizeStep = 0.00075f;
constexpr double OriginSize = 0.05;
constexpr double FalloffAtOrigin = 1.5;
// Scene units of a radius (the origin's radius is 0.05 · 1.5 + 0.03 = 0.105).
constexpr long double BaseRadius = 0.03L;
constexpr float FallbackRadius = 0.03f;
constexpr double SceneUnitsPerReciprocalAngstrom = 4.0;

const scene::Color4f OriginColour = scene::ColorFromValue(scene::clBlue);
const scene::Color4f PointColour = scene::ColorFromValue(scene::clGray);

// Points inside the resolution sphere: its volume (4/3)π/d_min³ over the reciprocal cell's
// volume 1/V, with room for the points near its surface; never more than the index cube holds.
std::size_t ExpectedPointCount(double cellVolume, double dMin) {
    const double inSphere = 4.0 / 3.0 * std::numbers::pi * cellVolume / (dMin * dMin * dMin);
    const double estimate = 1.1 * inSphere + 64.0;
    if (!(estimate >= 0.0 && estimate < static_cast<double>(CubePoints))) return CubePoints;
    return static_cast<std::size_t>(estimate);
}

} // namespace

LatticeGenerator::LatticeGenerator(core::TSimulationState& state, scene::Instrument& instrument,
                                   core::MainControls& controls, TUnitCellForm& form,
                                   core::DiffractionEngine& engine, core::RandomSource& random,
                                   platform::Services& services)
    : state_(state), in_(instrument), controls_(controls), form_(form), engine_(engine), random_(random),
      services_(services) {
    form_.Button2.OnClick(
        [this] { platform::RunHandler(services_.Messages, [this] { GenerateLattice(); }); });
}

void LatticeGenerator::GenerateLattice() {
    // Every field is read before anything changes, so a refusal keeps the old lattice.
    const double astar = form_.eastar.Value(), bstar = form_.ebstar.Value(), cstar = form_.ecstar.Value();
    const double alstar = form_.ealstar.Value(), bestar = form_.ebestar.Value(),
                 gastar = form_.egastar.Value();
    const double a = form_.ea.Value(), b = form_.eb.Value(), c = form_.ec.Value();
    const double al = form_.eal.Value(), be = form_.ebe.Value(), ga = form_.ega.Value();
    const double dMin = form_.e_ResLimit.Value(); // ångström
    if (!form_.CheckDirectCell()) return;
    if (dMin <= 0.0) {
        services_.Messages.Show(platform::MessageKind::Warning, "Invalid Input!",
                                "Enter a resolution limit greater than 0 Angstroms.");
        return;
    }

    random_.SeedFromClock();
    // The reciprocal cell places the points; the direct cell as displayed decides which are kept.
    state_.ReciprocalCell.Init(astar, bstar, cstar, alstar, bestar, gastar);
    crystmath::TUnitCell direct;
    direct.Init(a, b, c, al, be, ga);

    state_.LatticePointCount = 0;
    in_.LatticeCube->ClearChildren();
    std::vector<core::TLatticePoint>().swap(state_.LatticePoints);
    const std::size_t expected = ExpectedPointCount(direct.vol, dMin);
    state_.LatticePoints.reserve(expected);
    in_.LatticeCube->Spheres()->Reserve(expected);

    // One member of each Friedel pair is tested; both share one random size and
    // are neighbours in the list, the one with the negative first non-zero index first.
    const double resolutionRadius = 1.0 / dMin;
    const auto addPair = [&](std::int32_t h, std::int32_t k, std::int32_t l) {
        if (!(direct.DSpacing(h, k, l) > dMin)) return;
        const double size = static_cast<double>(random_.Next(SizeSteps) * static_cast<long double>(SizeStep));
        AddLatticePoint(h, k, l, size, resolutionRadius);
        AddLatticePoint(-h, -k, -l, size, resolutionRadius);
    };
    for (std::int32_t h = -IndexLimit; h <= -1; ++h)
        for (std::int32_t k = -IndexLimit; k <= IndexLimit; ++k)
            for (std::int32_t l = -IndexLimit; l <= IndexLimit; ++l)
                addPair(h, k, l);
    for (std::int32_t k = -IndexLimit; k <= -1; ++k)
        for (std::int32_t l = -IndexLimit; l <= IndexLimit; ++l)
            addPair(0, k, l);
    for (std::int32_t l = -IndexLimit; l <= -1; ++l)
        addPair(0, 0, l);
    AddLatticePoint(0, 0, 0, OriginSize, resolutionRadius);

    form_.NumRLLabel.SetText("# R.L. Points = " + std::to_string(state_.LatticePointCount));
    state_.LatticeGenerated = true;
    engine_.AlignLatticeToCrystal();
    engine_.UpdateReflections();
    core::ApplyLatticeVisibility(in_, controls_.ShutterSwitch, form_.cb_RLVisible);
}

void LatticeGenerator::AddLatticePoint(std::int32_t h, std::int32_t k, std::int32_t l, double size,
                                       double resolutionRadius) {
    const crystmath::TVec3 p = state_.ReciprocalCell.ToCartesian(crystmath::MakeVec3(h, k, l));
    // 1.5 at the origin, falling linearly to 0 at the resolution limit.
    const double falloff = (resolutionRadius - crystmath::VecLength(p)) * FalloffAtOrigin / resolutionRadius;
    float radius = static_cast<float>(static_cast<long double>(size) * falloff + BaseRadius);
    if (!(radius >= 0.0f)) radius = FallbackRadius;
    const crystmath::TVec3 position = crystmath::VecScale(p, SceneUnitsPerReciprocalAngstrom);
    const bool origin = h == 0 && k == 0 && l == 0;
    state_.LatticePoints.push_back({h, k, l});
    in_.LatticeCube->Spheres()->Add(
        {static_cast<float>(position.x), static_cast<float>(position.y), static_cast<float>(position.z)},
        radius, origin ? OriginColour : PointColour);
    ++state_.LatticePointCount;
}

} // namespace lattice
