#pragma once
// A sky for the "Skybox" shaders with a sun and clouds: laid around the camera like
// sky_gradient_image (u follows the heading, v = 1 at the zenith, 0.5 at the horizon). The
// clouds wrap around the heading without a seam.

#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/render/image.h"

namespace zd::gfx {

struct SkyLook {
    Rgba zenith, horizon, ground;
    glm::vec3 sun_direction{0.0f, 1.0f, 0.0f};  // toward the sun, our world's axes
    Rgba sun{255, 246, 220, 255};
    float cloud_cover = 0.4f;  // 0 clear to 1 overcast
    Rgba cloud{250, 250, 252, 255};
    std::uint32_t seed = 1;
};

Image sky_dome_image(int width, int height, const SkyLook& look);

}  // namespace zd::gfx
