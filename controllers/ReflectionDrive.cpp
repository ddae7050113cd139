#include "controllers/ReflectionDrive.h"

#include <algorithm>
#include <cmath>

namespace controllers {
namespace {

constexpr double DegreesPerStep = 1.0; // as the spin animation turns

double& AngleOf(experiment::CircleAngles& angles, Circle circle) {
    switch (circle) {
    case Circle::TwoTheta:
        return angles.twoTheta;
    case Circle::Omega:
        return angles.omega;
    case Circle::Phi:
        break;
    }
    return angles.phi;
}

constexpr Circle Circles[] = {Circle::TwoTheta, Circle::Omega, Circle::Phi};

} // namespace

ReflectionDrive::ReflectionDrive(Goniometer& goniometer, const XRaySource& source, lab::Laboratory& lab,
                                 const crystal::ReciprocalLattice& lattice, Sweep& sweep,
                                 const toolkit::ClockService& clock)
    : driveTimer(goniometer.spinTimer.Interval(), clock), goniometer_(goniometer), source_(source), lab_(lab),
      lattice_(lattice), sweep_(sweep) {
    sweep.HoldWhile([this] { return Driving(); },
                    "The circles are being driven to a reflection: start the sweep when they arrive.");
    hField.SetHint("h of the reflection; a click on a lattice point or a spot fills in its indices");
    kField.SetHint("k of the reflection; a click on a lattice point or a spot fills in its indices");
    lField.SetHint("l of the reflection; a click on a lattice point or a spot fills in its indices");
    driveButton.SetHint("Turn 2θ, ω and φ until the reflection's beam falls near the frame's centre");
    driveButton.OnClick([this] {
        DriveTo({foundation::RoundToInt(hField.Value()), foundation::RoundToInt(kField.Value()),
                 foundation::RoundToInt(lField.Value())});
    });
    driveTimer.OnTimer([this] { DriveStep(); });
}

void ReflectionDrive::FillIndices(const crystal::LatticePoint& hkl) {
    hField.SetValue(hkl.H);
    kField.SetValue(hkl.K);
    lField.SetValue(hkl.L);
}

bool ReflectionDrive::DriveTo(const crystal::LatticePoint& hkl) {
    if (sweep_.Sweeping()) {
        outcome.SetText("A sweep is running: drive to " + planning::HklText(hkl) + " when it has ended");
        return false;
    }
    if (crystalHidden_) {
        outcome.SetText(
            "The crystal is hidden: its h k l are what you are to find, so there is none to drive to");
        return false;
    }
    const planning::DrivePlan plan = planning::PlanDrive(lab_.Engine(), lattice_, source_.Wavelength(), hkl);
    outcome.SetText(plan.message);
    if (!plan.angles) return false;
    target_ = *plan.angles;
    driveTimer.SetInterval(goniometer_.spinTimer.Interval());
    driveTimer.SetEnabled(true);
    return true;
}

void ReflectionDrive::DriveStep() {
    bool arrived = true;
    for (const Circle circle : Circles) {
        // ω and φ go the shorter way round; the arm never swings through the beam stop.
        // An arm typed to turns beyond one stands where its angle within a turn puts it,
        // and goes from there: a degree could never bring 1e70 down to the target.
        const double angle = goniometer_.Angle(circle), target = AngleOf(target_, circle);
        const double now = circle == Circle::TwoTheta ? std::remainder(angle, 360.0) : angle;
        const double ahead = circle == Circle::TwoTheta ? target - now : std::remainder(target - now, 360.0);
        if (std::fabs(ahead) <= DegreesPerStep) continue;
        arrived = false;
        goniometer_.SetCircle(circle, now + std::copysign(DegreesPerStep, ahead));
    }
    if (arrived) {
        // Each slider shows the whole degree, its circle keeps the exact angle.
        for (const Circle circle : Circles) {
            goniometer_.Slider(circle).SetPosition(foundation::RoundToInt(AngleOf(target_, circle)));
            goniometer_.SetCircle(circle, AngleOf(target_, circle));
        }
        driveTimer.SetEnabled(false);
    }
    lab_.Pass();
}

} // namespace controllers
