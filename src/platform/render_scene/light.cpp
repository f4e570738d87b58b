/*
 * Builds the renderer's light from the component's fields and its object's pose, and reports the
 * component for rendering while it is enabled.
 */
#include "platform/render_scene/light.h"

#include "platform/render_scene/render_system.h"

namespace zd {

// Built anew on each call, so it carries the current pose and fields.
gfx::Light Light::light() const {
    gfx::Light l;
    l.kind = light_type == LightType::Point ? gfx::LightKind::Point : gfx::LightKind::Directional;
    l.direction = object().forward();
    l.position = object().position();
    l.color = {color.r, color.g, color.b};
    l.intensity = intensity;
    l.range = range;
    return l;
}

void Light::on_enable() {
    track_for_render(*this, true);
}
void Light::on_disable() {
    track_for_render(*this, false);
}

}  // namespace zd
