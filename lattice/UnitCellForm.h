#pragma once

#include "core/SimulationState.h"
#include "platform/ControlModels.h"
#include "platform/NumericEditModel.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "scene/Instrument.h"

namespace lattice {

// The unit cell dialog ("Reciprocal Lattice"): the direct cell and resolution
// limit the user types, the reciprocal cell derived from them, "Update R.L."
// and "Always Visible". The direct cell and the limit persist between runs.
class TUnitCellForm {
public:
    TUnitCellForm(core::TSimulationState& state, scene::Instrument& instrument,
                  const platform::SwitchModel& shutterSwitch, platform::Services& services,
                  platform::SettingsStore& settings);
    TUnitCellForm(const TUnitCellForm&) = delete;
    TUnitCellForm& operator=(const TUnitCellForm&) = delete;

    platform::WindowModel Window;
    platform::NumericEditModel ea{3, 4, 60, 5};
    platform::NumericEditModel eb{3, 4, 60, 5};
    platform::NumericEditModel ec{3, 4, 60, 5};
    platform::NumericEditModel eal{2, 55, 140, 90};
    platform::NumericEditModel ebe{2, 55, 140, 90};
    platform::NumericEditModel ega{2, 55, 140, 90};
    platform::NumericEditModel evol{1, 0, 0, 1000};
    platform::NumericEditModel eastar{4, 4, 60, 0.2};
    platform::NumericEditModel ebstar{4, 4, 60, 0.2};
    platform::NumericEditModel ecstar{4, 4, 60, 0.2};
    platform::NumericEditModel ealstar{2, 55, 140, 90};
    platform::NumericEditModel ebestar{2, 55, 140, 90};
    platform::NumericEditModel egastar{2, 55, 140, 90};
    platform::NumericEditModel evolstar{3, 0, 0, 8};
    platform::NumericEditModel e_ResLimit{2, 10, 170, 1.2};
    platform::ButtonModel Button2{"Update R.L."};
    platform::CheckBoxModel cb_RLVisible{false};
    platform::TextModel NumRLLabel{"# R.L. Points = 0"};

    // Shows the dialog. When it was hidden: restores the stored values, then
    // ShowReciprocalCell (unless the restored angles form no cell).
    void Show();
    // The user closed the dialog: stores the values and hides it.
    void Close();
    // The program ends: stores the values if the dialog was shown since it was last closed.
    void ProgramEnds();

    void ShowReciprocalCell();
    void cb_RLVisibleClick();
    // Refuses an impossible or flat direct cell with a warning; true when the cell is usable.
    bool CheckDirectCell();

private:
    bool DirectCellPossible() const;
    void DirectFieldExit(platform::NumericEditModel& field);
    void DirectFieldInvalidEntry(platform::NumericEditModel& field, const char* text);
    void Restore();
    // Writes the values if the dialog was shown since they were last written.
    void Store();

    core::TSimulationState& state_;
    scene::Instrument& in_;
    const platform::SwitchModel& shutterSwitch_;
    platform::Services& services_;
    platform::SettingsStore& settings_;
    bool shownSinceClose_ = false;
};

} // namespace lattice
