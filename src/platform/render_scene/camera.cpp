/*
 * Turns a camera component's settings into the CameraView a renderer takes, and reports through
 * track_for_render when the camera is enabled or disabled. view() reads the object and the fields
 * afresh on each call, so it holds no state to keep in step.
 */
#include "platform/render_scene/camera.h"

#include <algorithm>

#include "platform/render_scene/render_system.h"

namespace zd {
namespace {

gfx::ClearMode clear_mode(CameraClearFlags flags) {
    switch (flags) {
        case CameraClearFlags::Skybox:
            return gfx::ClearMode::Sky;
        case CameraClearFlags::SolidColor:
            return gfx::ClearMode::Color;
        case CameraClearFlags::Depth:
            return gfx::ClearMode::DepthOnly;
        case CameraClearFlags::Nothing:
            return gfx::ClearMode::Nothing;
    }
    return gfx::ClearMode::Sky;
}

}  // namespace

gfx::CameraView Camera::view() const {
    gfx::CameraView v;
    v.position = object().position();
    v.rotation = object().rotation();
    v.fov = std::clamp(field_of_view, 1.0f, 179.0f);
    v.near_clip = std::max(near_clip, 0.01f);
    // Builds on the near distance already clamped above, so the range is never empty: near 5 and
    // far 2 give far 5.01.
    v.far_clip = std::max(far_clip, v.near_clip + 0.01f);
    v.viewport = {rect.x, rect.y, rect.z, rect.w};
    v.clear = clear_mode(clear_flags);
    v.clear_color = {background_color.r, background_color.g, background_color.b,
                     background_color.a};
    // The default -1 converts to 32 set bits, so every layer is seen.
    v.layer_mask = static_cast<std::uint32_t>(culling_mask);
    return v;
}

void Camera::on_enable() {
    track_for_render(*this, true);
}
void Camera::on_disable() {
    track_for_render(*this, false);
}

}  // namespace zd
