/*
 * Loads materials by name from JSON files under the assets directory and shares one read-only copy
 * of each among all who ask. A file passes through reading, parsing and a check of its texture; a
 * failure at any step is logged and gives a null asset.
 */
#include "platform/render_scene/material_library.h"

#include <fstream>
#include <map>

#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/render_scene/procedural_pictures.h"

namespace zd {
namespace {

std::variant<Material, std::string> read_material(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::string("cannot be read");
    // With exceptions turned off, bad JSON comes back as a discarded value.
    Value json = Value::parse(in, nullptr, false);
    if (json.is_discarded()) return std::string("is not valid JSON");
    auto parsed = parse_material(json);
    if (auto* m = std::get_if<Material>(&parsed); m && !m->texture.empty()) {
        std::error_code ec;
        // Checked at load, so a wrong texture name fails the whole material here rather than when
        // it is first drawn.
        if (!is_procedural_picture(m->texture) &&
            !std::filesystem::is_regular_file(texture_file(m->texture), ec))
            return "field \"texture\": \"" + m->texture +
                   "\" is neither a procedural picture nor a file under assets/";
    }
    return parsed;
}

}  // namespace

std::filesystem::path texture_file(std::string_view texture) {
    std::filesystem::path file = assets_dir() / std::filesystem::path(texture);
    // "asphalt" becomes asphalt.png, while "asphalt.jpg" is left alone. Any dot inside the last
    // part of the name counts as an extension, so "road.v2" gets no .png.
    if (!file.has_extension()) file += ".png";
    return file;
}

std::shared_ptr<const MaterialAsset> load_material(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const MaterialAsset>, std::less<>> loaded;
    if (auto found = loaded.find(name); found != loaded.end()) return found->second;
    const std::filesystem::path file = assets_dir() / (std::string(name) + ".json");
    std::shared_ptr<const MaterialAsset> asset;
    auto read = read_material(file);
    if (auto* error = std::get_if<std::string>(&read)) {
        log_error("material " + file.string() + ": " + *error);
    } else {
        asset = std::make_shared<const MaterialAsset>(
            MaterialAsset{std::string(name), std::get<Material>(std::move(read))});
    }
    // Failures are stored as null as well, so a bad file is read and logged once, and correcting
    // it has no effect until the next run.
    loaded.emplace(std::string(name), asset);
    return asset;
}

void register_material_loader() {
    AssetLoaders::instance().set(typeid(MaterialAsset), [](std::string_view name) {
        // The loader table holds untyped pointers; the cast shares ownership with the loaded
        // asset, and null stays null.
        return std::static_pointer_cast<const void>(load_material(name));
    });
}

}  // namespace zd
