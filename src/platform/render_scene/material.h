#pragma once
// What a surface looks like, as scene data and game code see it: a shader found by name, a
// colour, a main texture (a procedural picture's name or a PNG under assets/) with its offset
// and scale, and the named float properties the shader reads ("_Brightness", ...). Shared
// materials are assets in assets/materials/NAME.json, named "materials/NAME":
//
//   {"shader": "Standard", "color": [0.3, 0.3, 0.32], "texture": "asphalt",
//    "offset": [0, 0], "scale": [1, 40], "floats": {"_Brightness": 0}}
//
// Every key is optional; a missing one keeps the default below.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/field_traits.h"
#include "platform/core/math.h"

namespace zd {

struct Material {
    std::string shader = "Standard";
    Color color;
    std::string texture;  // empty: plain colour
    Vec2 texture_offset{0.0f};
    Vec2 texture_scale{1.0f};
    std::map<std::string, float, std::less<>> floats;

    // The material's value, else the shader's default for that property, else nothing.
    std::optional<float> find_float(std::string_view name) const;
    float get_float(std::string_view name, float fallback = 0.0f) const {
        return find_float(name).value_or(fallback);
    }
    void set_float(std::string_view name, float value);
    bool has_float(std::string_view name) const;
};

struct MaterialAsset {
    std::string name;  // "materials/asphalt"
    Material material;
};

// Reads a material description; the error text names the key at fault.
std::variant<Material, std::string> parse_material(const Value& json);

}  // namespace zd
