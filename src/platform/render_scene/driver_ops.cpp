/*
 * Gathers renderer state into JSON-like values and passes on screenshot requests. The two state
 * functions only read, and throw when what they need is absent, while screenshot() returns its
 * error as text.
 */
#include "platform/render_scene/driver_ops.h"

#include <stdexcept>

#include "platform/render_scene/camera.h"
#include "platform/render_scene/mesh_renderer.h"
#include "platform/render_scene/render_system.h"

namespace zd {
namespace {

template <class T>
Value json(const T& value) {
    return FieldTraits<T>::to_json(value);
}

}  // namespace

Value material_state(Object& object, std::optional<std::string> property) {
    auto* renderer = object.get_component<MeshRenderer>();
    if (!renderer) throw std::invalid_argument("\"" + object.path() + "\" has no MeshRenderer");
    const Material& m = renderer->shared_material();
    Value out = {{"shader", m.shader},
                 {"color", json(m.color)},
                 {"texture", m.texture.empty() ? Value() : Value(m.texture)},
                 {"offset", json(m.texture_offset)},
                 {"scale", json(m.texture_scale)},
                 {"own", renderer->has_own_material()}};
    if (property) {
        // Asking for a property always adds the "value" key, null when nothing was found; without
        // a property the key is left out.
        const auto value = m.find_float(*property);
        out["value"] = value ? Value(*value) : Value();
    }
    return out;
}

Value render_state(Engine& engine) {
    const auto* settings = engine.service<RenderSettings>();
    if (!settings) throw std::invalid_argument("this run has no renderer");
    // Starting from an array makes the answer an empty list, not null, when there are no cameras.
    Value cameras = Value::array();
    // Cameras that do not draw can be listed too, which is why each entry carries its own enabled
    // state.
    for (Camera* c : engine.find_objects_of_type<Camera>(true))
        cameras.push_back({{"path", c->object().path()},
                           {"enabled", c->active_and_enabled()},
                           {"fov", c->field_of_view}});
    const auto* system = RenderSystem::of(engine);
    // The settings can exist without a RenderSystem; the medium profile then fills the quality
    // fields.
    const gfx::QualityProfile quality =
        system ? system->quality() : gfx::quality_profile(gfx::GraphicsQuality::medium);
    return {{"fog", json(settings->fog)},
            {"sky", json(settings->skybox)},
            {"ambient", json(settings->ambient)},
            {"cameras", std::move(cameras)},
            {"quality", gfx::quality_name(quality.quality)},
            {"shadows", quality.shadows},
            {"msaa", quality.msaa_samples},
            {"anisotropy", quality.anisotropy}};
}

std::optional<std::string> screenshot(Engine& engine, const std::filesystem::path& file) {
    // Having no renderer is an ordinary answer here, unlike in render_state(), which throws for
    // missing settings.
    auto* system = RenderSystem::of(engine);
    if (!system) return std::string("this run has no renderer");
    return system->screenshot(file);
}

}  // namespace zd
