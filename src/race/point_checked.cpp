/*
 * Switches a checkpoint to its passed look: is_checked is tested first and set on the way through,
 * so the sound message, the marker's material and the sphere's colour are applied once and later
 * calls return at once.
 */
#include "race/point_checked.h"

#include "platform/render_scene/mesh_renderer.h"

namespace zd {

void point_Checked::describe(Describe<point_Checked>& d) {
    d.ZD_FIELD(checkedMaterial)
        .ZD_FIELD(sphere)
        .ZD_FIELD(is_checked)
        .ZD_OP(_checked);
}

void point_Checked::_checked() {
    if (is_checked) return;
    if (Object* sound = engine().find_with_tag("interactive_sound"))
        sound->send_message("play_CheckPoint");
    is_checked = true;
    if (auto* marker = object().get_component<MeshRenderer>())
        marker->set_shared_material(checkedMaterial);
    if (Object* s = sphere.get())
        if (auto* orb = s->get_component<MeshRenderer>()) orb->material().color = kPassedColor;
}

}  // namespace zd
