#pragma once

#include "scene/ExperimentView.h"
#include "toolkit/ControlModels.h"
#include "toolkit/Services.h"
#include "toolkit/SettingsStore.h"

namespace controllers {

// The options dialog's choice of beam and point colours: green and red, or
// blue and orange, which colour-blind eyes tell apart, with recorded points
// orange. The choice is kept in the settings file.
class ColourScheme {
public:
    static constexpr const char* Section = "Display";
    static constexpr const char* Key = "ColourBlindSafe";
    static constexpr scene::BeamPalette Standard{};
    static constexpr scene::BeamPalette ColourBlindSafe{foundation::Rgb{0x0072B2}, foundation::Rgb{0xE69F00},
                                                        foundation::Rgb{0xE69F00}};

    // Takes the choice last kept, if any.
    ColourScheme(scene::ExperimentView& view, toolkit::SettingsStore& settings, toolkit::Services& services);
    ColourScheme(const ColourScheme&) = delete;
    ColourScheme& operator=(const ColourScheme&) = delete;

    toolkit::CheckBoxModel colourBlindSafe{false};

private:
    void Apply();
    void Store();

    scene::ExperimentView& view_;
    toolkit::SettingsStore& settings_;
    toolkit::Services& services_;
};

} // namespace controllers
