/*
 * Finds clips by name, parses them on first use and hands out the same shared object afterwards.
 * Whatever goes wrong while opening, parsing or checking a file leaves as a ContentError that
 * carries its path.
 */
#include "platform/anim/clip_loader.h"

#include <fstream>
#include <map>
#include <string>

#include "platform/base/paths.h"
#include "platform/core/content.h"

namespace zd {
namespace {

// Nothing is erased from this map, so a loaded clip stays in memory and later edits to its file go
// unseen.
std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> loaded;
    return loaded;
}

std::shared_ptr<const AnimationClip> read_clip(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ContentError(file.string(), "", "", "no such clip file, or it cannot be read");
    Value j;
    try {
        j = Value::parse(in);
    } catch (const Value::exception& e) {
        throw ContentError(file.string(), "", "", std::string("is not valid JSON: ") + e.what());
    }
    try {
        return std::make_shared<const AnimationClip>(parse_clip(j));
    } catch (const FieldError& e) {
        throw ContentError(file.string(), "", "", e.what());
    }
}

}  // namespace

std::filesystem::path clip_file(std::string_view name) {
    return assets_dir() / "anim" / (std::string(name) + ".json");
}

std::shared_ptr<const AnimationClip> load_clip(std::string_view name) {
    const std::filesystem::path file = clip_file(name);
    // Normalising lets "flag_idle" and "ui/../flag_idle" share one entry.
    const std::string key = file.lexically_normal().string();
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    // A failed read throws before the emplace, so the next request tries the file again.
    auto clip = read_clip(file);
    cache().emplace(key, clip);
    return clip;
}

void register_clip_loader() {
    // The pointer loses its type here but still shares ownership with the cache.
    AssetLoaders::instance().set(typeid(AnimationClip), [](std::string_view name) {
        return std::static_pointer_cast<const void>(load_clip(name));
    });
}

}  // namespace zd
