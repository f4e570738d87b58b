#pragma once
// One frame's 3D scene as the renderer sees it, and the cameras that look at it. The caller
// rebuilds a SceneFrame each frame (clear() keeps the memory) and renders it once per camera.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh_data.h"

namespace zd::gfx {

struct DrawItem {
    MeshId mesh;
    const Material* material = nullptr;  // null: plain white "Standard"
    glm::mat4 model{1.0f};
    int layer = 0;  // 0..31, matched against CameraView::layer_mask
    // Pulls the surface this many steps toward the camera in the depth test, so a decal,
    // a lane marking or one of two overlapping road pieces wins over what it lies on.
    int depth_offset = 0;
    bool casts_shadow = true;
};

enum class LightKind { Directional, Point };

struct Light {
    LightKind kind = LightKind::Directional;
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // directional: where the light travels
    glm::vec3 position{0.0f};                // point
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point: no light beyond this distance
};

inline constexpr int max_directional_lights = 4;
inline constexpr int max_point_lights = 8;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Linear fog is clear up to `start` and full at `end`; the exponential modes thicken with
// `density`. Distances are measured from the camera.
struct Fog {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    float density = 0.01f;
    float start = 0.0f;
    float end = 300.0f;
    glm::vec4 color{0.5f, 0.5f, 0.5f, 1.0f};
};

std::string_view fog_mode_name(FogMode mode);
std::optional<FogMode> parse_fog_mode(std::string_view name);

struct SceneFrame {
    std::vector<DrawItem> items;
    std::vector<Light> lights;
    Fog fog;
    glm::vec3 ambient{0.2f};
    const Material* sky = nullptr;  // a "Skybox" or "Sky/Rotating" material, or none

    void clear() {
        items.clear();
        lights.clear();
    }
};

// Part of the frame a camera draws to, as fractions of the frame with (0, 0) at the
// bottom-left corner.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

enum class ClearMode {
    Sky,        // the scene's sky material, or clear_color when it has none
    Color,      // clear_color
    DepthOnly,  // keep the picture below, draw over it
    Nothing,
};

// A camera in our world's convention: at identity rotation it looks along +z with +x on the
// right of the picture and +y up.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fov = 60.0f;  // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    ViewportRect viewport;
    ClearMode clear = ClearMode::Sky;
    glm::vec4 clear_color{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t layer_mask = ~0u;
    std::optional<bool> fog;  // set: overrides the scene's fog switch for this camera only

    bool sees(int layer) const {
        return layer >= 0 && layer < 32 && (layer_mask & (1u << layer)) != 0;
    }
};

}  // namespace zd::gfx
