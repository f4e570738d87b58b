#pragma once
// A camera on its object: it looks along the object's forward (+z) with the object's up. Every
// enabled camera draws each frame, lower depth first, into its viewport rectangle (fractions of
// the frame from the bottom-left corner). The components on the camera's object get
// on_pre_render() just before its picture and on_post_render() just after, so a camera can
// change the scene's settings for its own picture only (the minimap turns the fog off).

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/render/scene_frame.h"

namespace zd {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::array<std::string_view, 4> names{"Skybox", "SolidColor", "Depth",
                                                           "Nothing"};
};

class Camera : public Behaviour {
    ZD_COMPONENT(Camera, Behaviour)
public:
    static void describe(Describe<Camera>& d) {
        d.field("fieldOfView", &Camera::field_of_view)
            .field("nearClipPlane", &Camera::near_clip)
            .field("farClipPlane", &Camera::far_clip)
            .ZD_FIELD(rect)
            .ZD_FIELD(depth)
            .field("clearFlags", &Camera::clear_flags)
            .field("backgroundColor", &Camera::background_color)
            .field("cullingMask", &Camera::culling_mask);
    }

    float field_of_view = 60;  // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000;
    Vec4 rect{0, 0, 1, 1};  // x, y, width, height
    float depth = 0;
    CameraClearFlags clear_flags = CameraClearFlags::Skybox;
    Color background_color{0.19f, 0.30f, 0.47f, 1};
    int culling_mask = -1;  // bit n: the camera sees layer n

    // The camera as the renderer takes it, at the object's current place.
    gfx::CameraView view() const;

    void on_enable() override;
    void on_disable() override;
};

}  // namespace zd
