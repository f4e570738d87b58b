/*
 * Looks up and stores a material's named floats, searching by string_view so that a std::string is
 * built just when set_float() adds a new name.
 */
#include "platform/render/material.h"

namespace zd::gfx {

float Material::get_float(std::string_view name, float fallback) const {
    auto found = floats.find(name);
    return found == floats.end() ? fallback : found->second;
}

void Material::set_float(std::string_view name, float value) {
    auto found = floats.find(name);
    if (found != floats.end())
        found->second = value;
    else
        floats.emplace(std::string(name), value);
}

bool Material::has_float(std::string_view name) const {
    return floats.find(name) != floats.end();
}

}  // namespace zd::gfx
