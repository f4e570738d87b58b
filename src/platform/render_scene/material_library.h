#pragma once
// The shared materials behind every Asset<MaterialAsset> field: "materials/NAME" is read from
// assets/materials/NAME.json once for the run. A material that cannot be used (bad JSON, an
// unknown shader, a texture that is neither a procedural picture nor a file under assets/)
// is logged with its file and key and loads as nothing, so the content check at start-up
// names the scene, object and field that asked for it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render_scene/material.h"

namespace zd {

std::shared_ptr<const MaterialAsset> load_material(std::string_view name);
// Where a material's texture name points when it is not a procedural picture: a file under
// assets/ ("textures/crate.png"; ".png" is added to a name without an extension).
std::filesystem::path texture_file(std::string_view texture);
// Makes Asset<MaterialAsset> fields load through load_material().
void register_material_loader();

}  // namespace zd
