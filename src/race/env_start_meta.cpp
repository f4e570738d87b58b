/*
 * Applies fog, sky and ambient light once at the start, using the environment number of the
 * level's script when there is one and the component's own number otherwise.
 */
#include "race/env_start_meta.h"

#include "platform/render_scene/render_settings.h"
#include "race/vehicle_level_script.h"

namespace zd {
namespace {

// Linear fog uses start and end, the other mode uses density; the unused values are 0.
struct EnvFog {
    gfx::FogMode mode;
    float density, start, end;
    int r, g, b;
};

// Environments 1 to 4.
constexpr EnvFog kFog[] = {
    {gfx::FogMode::Linear, 0, -7, 129, 150, 186, 205},
    {gfx::FogMode::Exponential, 0.01f, 0, 0, 87, 80, 67},
    {gfx::FogMode::Linear, 0, -7, 129, 219, 199, 207},
    {gfx::FogMode::Linear, 0, -7, 129, 228, 228, 238},
};

}  // namespace

void env_start_meta::describe(Describe<env_start_meta>& d) {
    d.ZD_FIELD(skyboxes)
        .ZD_FIELD(ambient_color)
        .ZD_FIELD(env_Number);
}

void env_start_meta::start() {
    if (Object* level = engine().find_with_tag("Car_Level"))
        if (auto* script = level->get_component<Vehicle_LevelScript>()) env_Number = script->env_Num;
    auto* settings = engine().service<RenderSettings>();
    if (!settings) return;
    if (env_Number < 1 || env_Number > 4) {
        // An unknown number changes the density only, leaving mode, colour, sky and ambient light
        // alone.
        settings->fog.density = 0.006f;
        return;
    }
    const EnvFog& f = kFog[env_Number - 1];
    settings->fog.mode = f.mode;
    if (f.mode == gfx::FogMode::Linear) {
        settings->fog.start = f.start;
        settings->fog.end = f.end;
    } else {
        settings->fog.density = f.density;
    }
    settings->fog.color = Color::from_bytes(f.r, f.g, f.b);
    // These lists are indexed by the number itself, unlike kFog, so environment 4 needs five
    // entries. A shorter list leaves the setting unchanged.
    const auto env = static_cast<std::size_t>(env_Number);
    if (env < skyboxes.size()) settings->skybox = skyboxes[env];
    if (env < ambient_color.size()) settings->ambient = ambient_color[env];
}

}  // namespace zd
