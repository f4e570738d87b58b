#pragma once
// Reading clips from assets/anim. Each file is read once and shared by every user.

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/anim/clip.h"

namespace zd {

// The clip file of a name: assets_dir()/anim/NAME.json.
std::filesystem::path clip_file(std::string_view name);
// Loads (or returns the already loaded) clip; throws ContentError naming the file and the bad
// entry when the file is missing or cannot be used.
std::shared_ptr<const AnimationClip> load_clip(std::string_view name);
// Makes Asset<AnimationClip> fields load through load_clip.
void register_clip_loader();

}  // namespace zd
