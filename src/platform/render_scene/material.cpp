/*
 * Reads material descriptions from JSON and looks up their float properties. Parsing checks the
 * key names first and then the values, filling a default Material, so an empty object gives the
 * defaults. Helpers report a bad value by throwing FieldError, which parse_material turns into
 * returned text.
 */
#include "platform/render_scene/material.h"

#include <algorithm>
#include <array>

#include "platform/render/shader_catalog.h"

namespace zd {
namespace {

// A key read in parse_material must also be listed here, or it is refused as unknown before it is
// read.
constexpr std::array<std::string_view, 6> kKeys{"shader", "color", "texture",
                                                "offset", "scale", "floats"};

std::string checked_shader(const Value& j) {
    if (!j.is_string()) throw FieldError("expected a shader name");
    std::string name = j.get<std::string>();
    if (!gfx::is_known_shader(name)) throw FieldError("no shader \"" + name + "\"");
    return name;
}

std::map<std::string, float, std::less<>> checked_floats(const Value& j) {
    if (!j.is_object()) throw FieldError("expected an object of property names and numbers");
    std::map<std::string, float, std::less<>> out;
    for (const auto& [name, value] : j.items()) {
        if (!value.is_number()) throw FieldError("\"" + name + "\" is not a number");
        out[name] = value.get<float>();
    }
    return out;
}

}  // namespace

// Can give a number where has_float says false: has_float sees only values set on the material,
// not the shader's defaults.
std::optional<float> Material::find_float(std::string_view name) const {
    if (auto found = floats.find(name); found != floats.end()) return found->second;
    const auto& info = gfx::shader_catalog()[gfx::resolve_shader(shader)];
    for (const auto& property : info.properties)
        if (property.name == name) return property.fallback;
    return std::nullopt;
}

void Material::set_float(std::string_view name, float value) {
    // The map's transparent comparison finds a string_view directly; a string is built only for a
    // new name.
    if (auto found = floats.find(name); found != floats.end())
        found->second = value;
    else
        floats.emplace(std::string(name), value);
}

bool Material::has_float(std::string_view name) const {
    return floats.find(name) != floats.end();
}

std::variant<Material, std::string> parse_material(const Value& json) {
    if (!json.is_object()) return std::string("a material is a JSON object");
    // Refusing unknown keys makes a misspelt one an error instead of a silently kept default.
    for (const auto& [key, value] : json.items())
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end())
            return "unknown key \"" + key + "\"";
    Material m;
    std::string key;
    try {
        RefResolver& none = no_refs();
        // The assignment inside contains() records which key is being read, for the catch below. A
        // "_Brightness" given as text ends up as: field "floats": "_Brightness" is not a number.
        if (json.contains(key = "shader")) m.shader = checked_shader(json[key]);
        if (json.contains(key = "color")) FieldTraits<Color>::from_json(json[key], m.color, none);
        if (json.contains(key = "texture"))
            FieldTraits<std::string>::from_json(json[key], m.texture, none);
        if (json.contains(key = "offset"))
            FieldTraits<Vec2>::from_json(json[key], m.texture_offset, none);
        if (json.contains(key = "scale"))
            FieldTraits<Vec2>::from_json(json[key], m.texture_scale, none);
        if (json.contains(key = "floats")) m.floats = checked_floats(json[key]);
    } catch (const FieldError& e) {
        return "field \"" + key + "\": " + e.what();
    }
    return m;
}

}  // namespace zd
