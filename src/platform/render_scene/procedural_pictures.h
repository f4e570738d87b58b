#pragma once
// Pictures made in code that materials and UI sprites can name instead of an image file, so a
// track, its sky and the menus look finished without shipping textures:
//   surfaces: "asphalt", "track_edge" (red and white kerb), "stripes" (white and grey, for
//             tinted kerbs), "chevrons" (arrows along v), "grass", "sand", "snow",
//             "city_ground", "wood", "hazard", "checker", "white"
//   skies:    "sky_env1" to "sky_env4" (matching the four environments' fog colours)
//   sprites:  "white", "circle", "ring", "rounded"
//   icons:    "icon_med_kit", "icon_air_strike" (procedural_icons.h)

#include <optional>
#include <string_view>

#include "platform/render/image.h"

namespace zd {

bool is_procedural_picture(std::string_view name);
// Nullopt for a name that is not one of the above.
std::optional<gfx::Image> procedural_picture(std::string_view name);

}  // namespace zd
