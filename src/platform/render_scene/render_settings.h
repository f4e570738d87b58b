#pragma once
// The scene-wide look that game code sets: fog, the sky material and the ambient light. It is
// an engine service owned by the RenderSystem (engine.service<RenderSettings>()); every camera
// reads it just after its pre-render hooks, so a hook may change it for one picture. A scene
// load puts the defaults back and then applies the SceneRenderSettings components of the new
// scene, so one scene's fog never leaks into the next.

#include <array>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/render/scene_frame.h"
#include "platform/render_scene/material.h"

namespace zd {

template <>
struct EnumNames<gfx::FogMode> {
    static constexpr std::array<std::string_view, 3> names{"Linear", "Exponential",
                                                           "ExponentialSquared"};
};

struct FogSettings {
    bool enabled = false;
    gfx::FogMode mode = gfx::FogMode::ExponentialSquared;
    float density = 0.01f;
    float start = 0;
    float end = 300;
    Color color{0.5f, 0.5f, 0.5f, 1};
};

struct RenderSettings {
    FogSettings fog;
    Asset<MaterialAsset> skybox;  // none: each camera clears to its background colour
    Color ambient{0.2f, 0.2f, 0.2f, 1};
};

// Fog in scene data and driver answers: {"enabled": true, "mode": "Linear", "density": 0.01,
// "start": -7, "end": 129, "color": [r, g, b, a]}; a missing key keeps its default.
template <>
struct FieldTraits<FogSettings> : PlainCopy<FogSettings> {
    static Value to_json(const FogSettings& f);
    static void from_json(const Value& j, FogSettings& out, RefResolver& r);
};

// A scene's own look, as scene data: put one on any object of the scene.
class SceneRenderSettings : public Behaviour {
    ZD_COMPONENT(SceneRenderSettings, Behaviour)
public:
    static void describe(Describe<SceneRenderSettings>& d) {
        d.ZD_FIELD(fog)
            .ZD_FIELD(skybox)
            .field("ambientLight", &SceneRenderSettings::ambient_light);
    }

    FogSettings fog;
    Asset<MaterialAsset> skybox;
    Color ambient_light = RenderSettings{}.ambient;

    void apply(RenderSettings& settings) const;
    void on_enable() override;
};

}  // namespace zd
