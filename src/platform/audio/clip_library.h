#pragma once
// Clips by asset name ("sounds/three"), each checked on first request, decoded on first use
// and shared by every source.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/clip.h"

namespace zd::audio {

class ClipLibrary {
public:
    // root: the folder the names are relative to; the game's assets folder by default.
    ClipLibrary();
    explicit ClipLibrary(std::filesystem::path root);

    // A name without an extension finds "<name>.ogg", else "<name>.wav". The first attempt is
    // remembered, failures included, so a broken file is read and logged once.
    const ClipLoad& load(std::string_view name);
    // The clip, or null when it cannot be loaded.
    std::shared_ptr<const Clip> get(std::string_view name) { return load(name).clip; }

    void clear() { cache_.clear(); }

private:
    std::filesystem::path resolve(std::string_view name) const;

    std::filesystem::path root_;
    std::map<std::string, ClipLoad, std::less<>> cache_;
};

}  // namespace zd::audio
