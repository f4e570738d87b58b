/*
 * Builds the matrices that take a world point to the screen, and follows the same path on the CPU
 * in world_to_screen.
 */
#include "platform/render/camera_math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace zd::gfx {

glm::mat4 view_matrix(glm::vec3 position, glm::quat rotation) {
    // The conjugate is the inverse only for a unit quaternion, hence the normalize. A camera at z
    // = -10 without rotation sees the origin at local z = 10, mirrored to -10, ahead of OpenGL's
    // eye.
    const glm::mat4 to_local = glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) *
                               glm::translate(glm::mat4(1.0f), -position);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * to_local;
}

glm::mat4 projection_matrix(float fov_degrees, float aspect, float near_clip, float far_clip) {
    // The limits keep the matrix finite: near 0 becomes 0.0001, and near 1 with far 0.5 gives far
    // 1.001.
    const float fov = std::clamp(fov_degrees, 0.01f, 179.0f);
    const float near_plane = std::max(near_clip, 1e-4f);
    const float far_plane = std::max(far_clip, near_plane * 1.001f);
    return glm::perspective(glm::radians(fov), std::max(aspect, 1e-4f), near_plane, far_plane);
}

ViewportPixels viewport_pixels(const ViewportRect& rect, glm::ivec2 frame_size) {
    auto edge = [](float fraction, int size) {
        return static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * size));
    };
    // Edges are rounded, not widths, so neighbours meet exactly: halves of 101 pixels become 0 to
    // 51 and 51 to 101.
    const int x0 = edge(rect.x, frame_size.x), y0 = edge(rect.y, frame_size.y);
    const int x1 = edge(rect.x + rect.width, frame_size.x);
    const int y1 = edge(rect.y + rect.height, frame_size.y);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

glm::mat4 view_projection(const CameraView& camera, const ViewportPixels& viewport) {
    // An empty viewport must not divide by zero.
    const float aspect =
        viewport.height > 0 ? static_cast<float>(viewport.width) / viewport.height : 1.0f;
    return projection_matrix(camera.fov, aspect, camera.near_clip, camera.far_clip) *
           view_matrix(camera.position, camera.rotation);
}

std::optional<glm::vec2> world_to_screen(const CameraView& camera, glm::ivec2 frame_size,
                                         glm::vec3 point) {
    const ViewportPixels viewport = viewport_pixels(camera.viewport, frame_size);
    const glm::vec4 clip = view_projection(camera, viewport) * glm::vec4(point, 1.0f);
    // w is the distance ahead of the eye. Points outside the view to the side still get a
    // position.
    if (clip.w <= 0.0f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const float x = viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width;
    const float y = viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.height;
    // Flips to top-left: in a full 800x600 frame, ndc (0, 0.5) is 450 from the bottom, so the
    // result is (400, 150).
    return glm::vec2(x, static_cast<float>(frame_size.y) - y);
}

}  // namespace zd::gfx
