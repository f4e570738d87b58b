/*
 * Converts fog modes to names and back; parsing compares against fog_mode_name, so the two
 * directions cannot disagree.
 */
#include "platform/render/scene_frame.h"

namespace zd::gfx {

std::string_view fog_mode_name(FogMode mode) {
    switch (mode) {
        case FogMode::Linear:
            return "Linear";
        case FogMode::Exponential:
            return "Exponential";
        case FogMode::ExponentialSquared:
            return "ExponentialSquared";
    }
    return "ExponentialSquared";
}

std::optional<FogMode> parse_fog_mode(std::string_view name) {
    // A new mode must join this list too, or its name will not parse.
    for (FogMode mode : {FogMode::Linear, FogMode::Exponential, FogMode::ExponentialSquared}) {
        if (fog_mode_name(mode) == name) return mode;
    }
    return std::nullopt;
}

}  // namespace zd::gfx
