#pragma once
// Pictures made in code for tracks, props and skies, so a scene looks finished without any
// image files. Upload them with Renderer::create_texture.

#include <cstdint>

#include "platform/render/image.h"

namespace zd::gfx {

// Square checker board of `cells` x `cells` squares.
Image checker_image(int size, int cells, Rgba first, Rgba second);

// Grainy asphalt with white edge lines along both sides and a dashed centre line; the lines
// run along the texture's v axis, so a road quad scrolls and tiles along its length.
Image asphalt_image(int size, std::uint32_t seed = 1);

// Sky for the "Skybox" shaders: the picture is laid around the camera with v = 1 at the
// zenith, v = 0.5 at the horizon and v = 0 straight down.
Image sky_gradient_image(int width, int height, Rgba zenith, Rgba horizon, Rgba ground);

}  // namespace zd::gfx
