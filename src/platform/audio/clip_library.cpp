/*
 * Maps asset names to load results, touching the disk only for names not yet in the cache.
 */
#include "platform/audio/clip_library.h"

#include <array>
#include <system_error>

#include "platform/base/log.h"
#include "platform/base/paths.h"

namespace zd::audio {

ClipLibrary::ClipLibrary() : ClipLibrary(assets_dir()) {}

ClipLibrary::ClipLibrary(std::filesystem::path root) : root_(std::move(root)) {}

const ClipLoad& ClipLibrary::load(std::string_view name) {
    if (auto found = cache_.find(name); found != cache_.end()) return found->second;
    ClipLoad result = load_clip(resolve(name));
    if (!result) log_warning("audio: " + result.error);
    // Map entries do not move when others are added, so the returned reference holds until clear()
    // or the library's end.
    return cache_.emplace(std::string(name), std::move(result)).first->second;
}

std::filesystem::path ClipLibrary::resolve(std::string_view name) const {
    std::filesystem::path base = root_ / name;
    // Anything after a dot in the last part counts as an extension, so "sounds/v1.2" is used as it
    // stands.
    if (base.has_extension()) return base;
    std::error_code ec;
    for (const char* extension : std::array{".ogg", ".wav"}) {
        auto candidate = base;
        candidate += extension;
        if (std::filesystem::exists(candidate, ec)) return candidate;
    }
    base += ".ogg";  // not there either: the error names the usual file
    return base;
}

}  // namespace zd::audio
