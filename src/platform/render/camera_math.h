#pragma once
// From a camera in our world's convention to OpenGL's matrices. OpenGL's eye looks down -z,
// ours along +z: the view matrix mirrors z once, so +z ahead and +x on the right both survive.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "platform/render/scene_frame.h"

namespace zd::gfx {

// A rectangle of pixels with (0, 0) at the bottom-left, as OpenGL counts them.
struct ViewportPixels {
    int x = 0, y = 0, width = 0, height = 0;
};

glm::mat4 view_matrix(glm::vec3 position, glm::quat rotation);
glm::mat4 projection_matrix(float fov_degrees, float aspect, float near_clip, float far_clip);
ViewportPixels viewport_pixels(const ViewportRect& rect, glm::ivec2 frame_size);
// Projection times view for this camera drawing into `viewport`.
glm::mat4 view_projection(const CameraView& camera, const ViewportPixels& viewport);

// Where a world point lands in the frame, in pixels from the top-left corner; nullopt behind
// the camera. Handy for placing UI over the world and for tests.
std::optional<glm::vec2> world_to_screen(const CameraView& camera, glm::ivec2 frame_size,
                                         glm::vec3 point);

}  // namespace zd::gfx
