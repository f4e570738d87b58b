#pragma once
// Where the game keeps its files: the shipped assets and the player's data directory.

#include <filesystem>

namespace zd {

// $XDG_DATA_HOME/zendrift, else ~/.local/share/zendrift.
std::filesystem::path default_data_dir();

// The assets folder: $ZENDRIFT_ASSETS when set, else the one installed beside the executable's
// source tree (found by walking up from the executable), else ./assets.
std::filesystem::path assets_dir();
void set_assets_dir(const std::filesystem::path& dir);

}  // namespace zd
