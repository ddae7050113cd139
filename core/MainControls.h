#pragma once

#include "platform/ControlModels.h"
#include "platform/NumericEditModel.h"
#include "platform/Services.h"

#include <cstdint>

namespace core {

// How a 3D view is shown: its background colour ($00BBGGRR) and visibility.
class ViewSettings : public platform::ViewLink {
public:
    std::uint32_t Background() const { return background_; }
    void SetBackground(std::uint32_t colour);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

private:
    std::uint32_t background_ = 0x808000; // teal
    bool visible_ = true;
};

// The frame image window: shown or hidden, and the size of its client area.
class FrameWindowModel : public platform::WindowModel {
public:
    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    // The bitmap was copied onto the window: it must show it now.
    void CopyBitmap() const { Refresh(true); }

private:
    int width_ = 600, height_ = 600;
};

// The controls of the main window and of the frame window, with their design
// values. The handlers that act on them live with the subsystem they belong to.
struct MainControls {
    MainControls();

    // Goniometer group.
    platform::SlideBarModel TB_2Theta{-180, 180, 0, 36};
    platform::SlideBarModel TB_Omega{-180, 180, 0, 36};
    platform::SlideBarModel TB_Phi{-180, 180, 0, 36};
    platform::TextModel P_2Theta{"0.0"};
    platform::TextModel P_Omega{"0.0"};
    platform::TextModel P_Phi{"0.0"};
    platform::ButtonModel ZeroTwoTheta{"Zero"}; // Button2
    platform::ButtonModel ZeroOmega{"Zero"};    // Button9
    platform::ButtonModel ZeroPhi{"Zero"};      // Button10
    platform::TimerModel Timer1{4};

    // Detector group.
    platform::CheckBoxModel CheckBox6{true};
    platform::SlideBarModel TBDetector{0, 200, 150, 20};
    platform::TextModel P_DetDist{"0.0"};
    platform::CheckBoxModel cb_ShowFrames{false};
    platform::ButtonModel ClearFrameButton{"Clear Frame"}; // Button1
    platform::SwatchModel Panel1{0x112CE1};
    platform::TextModel Label9{"Background Color"};
    platform::TextModel Label10{"Scale"};
    platform::SlideBarModel TB_FrameSize{3, 6, 6, 1};

    // Source group.
    platform::CheckBoxModel cb_Source{true};
    platform::NumericEditModel eLambda{4, 0, 0, 0.7107};
    platform::ComboBoxModel ComboBox1{{"Ag", "Mo", "Cu", "Co", "Fe", "Cr"}, 1};
    platform::SlideBarModel SlideBar1{1000, 40000, 7107, 3900};
    platform::SwitchModel ShutterSwitch;
    platform::CheckBoxModel cb_ShutterOpen{false};
    platform::SlideBarModel sb_DiffStrength{5, 140, 60, 13};

    // Ewald sphere group.
    platform::CheckBoxModel CheckBox1{false};
    platform::SlideBarModel TBEwald{1, 15, 5, 1};
    platform::SlideBarModel EwaldAlpha{1, 10, 5, 1};
    platform::SwatchModel Panel2{0x551D6D};

    // Centring group.
    platform::CheckBoxModel CheckBox2{true};
    platform::CheckBoxModel cb_Illuminate{false};
    platform::SlideBarModel CameraZoom{10, 100, 40, 9};
    platform::SlideBarModel LightIntensity{0, 100, 100, 10};
    platform::ButtonModel A_Button{"A"};
    platform::ButtonModel B_Button{"B"};
    platform::ButtonModel C_Button{"C"};
    platform::ButtonModel D_Button{"D"};
    platform::SlideBarModel SB_GonioX{-100, 100, 0, 20};
    platform::SlideBarModel SB_GonioY{-100, 100, 0, 20};
    platform::SlideBarModel SB_GonioZ{-100, 100, 0, 20};
    platform::ButtonModel CheatButton{"Cheat!"};        // Button3
    platform::ButtonModel BumpButton{"Bump Xtal"};      // Button11
    platform::ButtonModel Bump1000Button{"Bump 1000x"}; // Button4

    // The sweep's timer.
    platform::TimerModel Timer2{10};

    // The main window's colour dialog, shared by the frame and sphere colour swatches.
    platform::ColourDialogModel ColorDialog1;

    ViewSettings GLSceneViewer1;
    ViewSettings GLSceneViewer2;
    FrameWindowModel Form2;
};

} // namespace core
