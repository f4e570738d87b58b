/*
 * Adds the module's behaviours to the shared type registry in one call. The list is written by
 * hand, so a new behaviour needs both its include and its own add line here.
 */
#include "presentation/register.h"

#include "presentation/camera_shake_effect.h"
#include "presentation/curve_fadeout.h"
#include "presentation/curve_move.h"
#include "presentation/fps_toggle.h"
#include "presentation/hud_fps.h"
#include "presentation/look_at_player.h"
#include "presentation/material_motion.h"
#include "presentation/minimap_cam_script.h"
#include "presentation/object_lifetime.h"
#include "presentation/object_switches.h"
#include "presentation/popup_scaling.h"
#include "presentation/position_shake.h"
#include "presentation/shake_camera.h"
#include "presentation/shake_cue.h"
#include "presentation/spinners.h"
#include "presentation/ui_bits.h"

namespace zd {

// Sits in zd, one level above the behaviours, so the using-directive brings their names in for
// this body alone.
void register_presentation_types() {
    using namespace presentation;
    // Must stay a reference, since types added to a copy would be lost when the function returns.
    auto& r = TypeRegistry::instance();
    // Cameras.
    r.add<Minimap_Cam_Script>();
    r.add<shake_Camera>();
    r.add<CameraShakeEffect>();
    r.add<look_at_player>();
    r.add<ShakeCue>();
    // Transitions.
    r.add<popup_scaling>();
    // PopupTransition, the base of both pop-ups, is not added: it has pure virtual methods, so no
    // object of that exact type can exist.
    r.add<popup_scaling_disable>();
    r.add<curveMove>();
    r.add<curve_move_disable>();
    r.add<curve_fadeout>();
    r.add<curve_fadeout_image>();
    // Single-purpose behaviours.
    r.add<ObjectsEnablingOrDisabling>();
    r.add<reset_position>();
    r.add<rotate>();
    r.add<Disable_Component_After>();
    r.add<sky_box_rotation>();
    r.add<scroll_texture>();
    r.add<UVScroller_C>();
    r.add<Texture_changer>();
    r.add<Colorchange>();
    r.add<material_changer>();
    r.add<show_random_texts>();
    r.add<infinite_object>();
    r.add<i_button_listner_script>();
    r.add<FpsToggle>();
    r.add<HUDFPS>();
    r.add<EnableArrows>();
    r.add<disbale_parent>();
    r.add<destroy_after>();
    r.add<fade>();
    // This is the position jitter from position_shake.h, an ordinary behaviour like its
    // neighbours.
    r.add<test>();
    r.add<recursive_call>();
}

}  // namespace zd
