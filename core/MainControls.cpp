/*
 * Holds the setters of the view and window models and the start-up state of the controls. Each
 * setter stores its value before calling Refresh, so a view that reads the model back finds the
 * new one. The constructor adds hints and disabled states to the ranges and positions set by the
 * member initialisers.
 */
#include "core/MainControls.h"

namespace core {

// Refresh runs even when the colour is unchanged.
void ViewSettings::SetBackground(std::uint32_t colour) {
    background_ = colour;
    Refresh();
}

void ViewSettings::SetVisible(bool visible) {
    visible_ = visible;
    Refresh();
}

// Width and height notify separately, so between the two calls a view can see the new width with
// the old height.
void FrameWindowModel::SetClientWidth(int width) {
    width_ = width;
    Refresh();
}

void FrameWindowModel::SetClientHeight(int height) {
    height_ = height;
    Refresh();
}

MainControls::MainControls() {
    TB_2Theta.SetHint("Change detector angle");
    TB_Omega.SetHint("Change omega angle");
    TB_Phi.SetHint("Change phi angle");
    P_2Theta.SetHint("Use mouse-drag to change detector angle");
    P_Omega.SetHint("Use mouse-drag to change omega angle");
    P_Phi.SetHint("Use mouse-drag to change phi angle");
    TBDetector.SetHint("Move the detector back and forth");
    P_DetDist.SetHint("Use mouse-drag to change detector distance");

    // These five match the unticked start of cb_ShowFrames; FrameImage::cb_ShowFramesClick enables
    // and disables them together.
    ClearFrameButton.SetEnabled(false);
    Panel1.SetEnabled(false);
    Label9.SetEnabled(false);
    Label10.SetEnabled(false);
    TB_FrameSize.SetEnabled(false);
    TB_FrameSize.SetHint("Move the detector back and forth");

    // Disabling blocks input only: Simulator::FormCreate still takes the starting Wavelength from
    // this field.
    eLambda.SetEnabled(false);
    SlideBar1.SetHint("Change the X-ray wavelength");
    ShutterSwitch.SetHint("Turn the X-ray beam on and off");
    sb_DiffStrength.SetHint("Change the diffraction intensity");

    TBEwald.SetEnabled(false);
    TBEwald.SetHint("Ewald Sphere scale");
    EwaldAlpha.SetEnabled(false);
    EwaldAlpha.SetHint("Ewald Sphere transparency");

    CameraZoom.SetHint("Change camera zoom");
    LightIntensity.SetHint("Change lamp intensity");
    SB_GonioX.SetHint("Move the goniometer head");
    SB_GonioY.SetHint("Move the goniometer head");
    SB_GonioZ.SetHint("Move the goniometer head");
}

} // namespace core
