#pragma once
// The item icons drawn in code, for the store and the race's item buttons: "icon_med_kit" (a
// red first-aid case with a white cross) and "icon_air_strike" (a falling bomb). Square,
// transparent around the shape, in their own colours (draw them with a white tint).

#include <optional>
#include <string_view>

#include "platform/render/image.h"

namespace zd {

bool is_icon(std::string_view name);
// Nullopt for a name that is not an icon.
std::optional<gfx::Image> icon_picture(std::string_view name);

}  // namespace zd
