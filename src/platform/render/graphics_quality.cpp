/*
 * Maps each quality level to a fixed set of render settings and converts levels to and from their
 * names.
 */
#include "platform/render/graphics_quality.h"

namespace zd::gfx {

// Low keeps a software renderer at a full frame rate; high is for a real GPU.
QualityProfile quality_profile(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::low:
            // Values follow QualityProfile's field order, so reordering the struct changes their
            // meaning.
            return {quality, false, 0, 0, 2, 0.3f};
        case GraphicsQuality::medium:
            return {quality, true, 1024, 0, 4, 0.6f};
        case GraphicsQuality::high:
            return {quality, true, 2048, 4, 16, 1.0f};
    }
    // Reached only by a value outside the enum; the struct's defaults equal the medium row.
    return {};
}

std::string_view quality_name(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::low:
            return "low";
        case GraphicsQuality::medium:
            return "medium";
        case GraphicsQuality::high:
            return "high";
    }
    return "medium";
}

std::optional<GraphicsQuality> parse_quality(std::string_view name) {
    // Matching is case-sensitive, so "High" gives nullopt. A new level must be added to this list
    // to be parsed.
    for (auto q : {GraphicsQuality::low, GraphicsQuality::medium, GraphicsQuality::high})
        if (quality_name(q) == name) return q;
    return std::nullopt;
}

}  // namespace zd::gfx
