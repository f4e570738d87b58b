/*
 * Turns fog settings into JSON and back, and copies a scene's look into the engine's shared
 * RenderSettings. The component writes to that service when it is enabled, and a scene load can
 * call apply() directly.
 */
#include "platform/render_scene/render_settings.h"

namespace zd {

Value FieldTraits<FogSettings>::to_json(const FogSettings& f) {
    Value v = Value::object();
    v["enabled"] = f.enabled;
    v["mode"] = FieldTraits<gfx::FogMode>::to_json(f.mode);
    v["density"] = f.density;
    v["start"] = f.start;
    v["end"] = f.end;
    v["color"] = FieldTraits<Color>::to_json(f.color);
    return v;
}

void FieldTraits<FogSettings>::from_json(const Value& j, FogSettings& out, RefResolver& r) {
    if (!j.is_object()) throw FieldError("expected an object of fog settings");
    // Reading into a fresh value means missing keys take the defaults, not what `out` held before,
    // and an error part-way leaves `out` untouched.
    FogSettings f;
    for (const auto& [key, value] : j.items()) {
        try {
            if (key == "enabled")
                FieldTraits<bool>::from_json(value, f.enabled, r);
            else if (key == "mode")
                FieldTraits<gfx::FogMode>::from_json(value, f.mode, r);
            else if (key == "density")
                FieldTraits<float>::from_json(value, f.density, r);
            else if (key == "start")
                FieldTraits<float>::from_json(value, f.start, r);
            else if (key == "end")
                FieldTraits<float>::from_json(value, f.end, r);
            else if (key == "color")
                FieldTraits<Color>::from_json(value, f.color, r);
            else
                throw FieldError("unknown key");
        } catch (const FieldError& e) {
            // Puts the key in front of the reason, also for the error thrown just above: a
            // misspelt "colour" reports "colour": unknown key.
            throw FieldError("\"" + key + "\": " + e.what());
        }
    }
    out = f;
}

void SceneRenderSettings::apply(RenderSettings& settings) const {
    // All three settings are replaced together, so with several components the last one applied
    // wins.
    settings.fog = fog;
    settings.skybox = skybox;
    settings.ambient = ambient_light;
}

void SceneRenderSettings::on_enable() {
    if (auto* settings = engine().service<RenderSettings>()) apply(*settings);
}

}  // namespace zd
