#pragma once
// The graphics quality the player picks (low, medium, high) and what each one turns on. The
// renderer takes the profile; the particle system reads its budget from it.

#include <optional>
#include <string_view>

namespace zd::gfx {

enum class GraphicsQuality { low, medium, high };

struct QualityProfile {
    GraphicsQuality quality = GraphicsQuality::medium;
    bool shadows = true;
    int shadow_map_size = 1024;  // texels a side
    int msaa_samples = 0;        // 0: no multisampling
    int anisotropy = 4;          // 1: plain trilinear filtering
    float particle_share = 0.6f; // of each emitter's full particle count
};

QualityProfile quality_profile(GraphicsQuality quality);
std::string_view quality_name(GraphicsQuality quality);
std::optional<GraphicsQuality> parse_quality(std::string_view name);

}  // namespace zd::gfx
