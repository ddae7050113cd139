/*
 * Passes on changes of the counts, the palette choice and the crystal's hidden state through one
 * signal, so a listener needs no other connection.
 */
#include "controllers/Completeness.h"

namespace controllers {

Completeness::Completeness(lab::Laboratory& lab, const scene::ExperimentView& view,
                           toolkit::CheckBoxModel& colourBlindSafe)
    : lab_(lab), view_(view) {
    colourBlindSafe.OnClick([this] { changed_.Emit(); });
    lab.Completeness().Changed().Connect([this] { changed_.Emit(); });
}

void Completeness::SetCrystalHidden(bool hidden) {
    // Setting the same state again stays silent and spares listeners a needless redraw.
    if (hidden == crystalHidden_) return;
    crystalHidden_ = hidden;
    changed_.Emit();
}

} // namespace controllers
