/*
 * Restores the kept palette choice at construction, then applies and saves it again on each click.
 */
#include "controllers/ColourScheme.h"

namespace controllers {

ColourScheme::ColourScheme(scene::ExperimentView& view, toolkit::SettingsStore& settings,
                           toolkit::Services& services)
    : view_(view), settings_(settings), services_(services) {
    const std::optional<std::string> kept = settings_.ReadSection(Section).Find(Key);
    // A missing entry compares unequal to "1", so it leaves the standard palette, as does any
    // other value.
    colourBlindSafe.SetChecked(kept == "1");
    colourBlindSafe.SetHint("Beams, spots and recorded points in colors that color-blind eyes tell apart");
    Apply();
    colourBlindSafe.OnClick([this] {
        Apply();
        Store();
    });
}

void ColourScheme::Apply() {
    view_.SetPalette(colourBlindSafe.Checked() ? ColourBlindSafe : Standard);
}

void ColourScheme::Store() {
    // A returned reason means the write failed; the palette already applied stays in use.
    if (const auto reason = settings_.WriteSection(Section, {{Key, colourBlindSafe.Checked() ? "1" : "0"}}))
        services_.Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle,
                                "The color choice could not be saved in " + settings_.FilePath() + ": " +
                                    *reason + ".");
}

} // namespace controllers
