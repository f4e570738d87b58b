#pragma once
// Where the game keeps its files: the shipped assets and the player's data directory.

#include <filesystem>

namespace zd {

// The XDG base directories of the game: saved state ($XDG_DATA_HOME/zendrift, else
// ~/.local/share/zendrift), the player's settings files ($XDG_CONFIG_HOME/zendrift, else
// ~/.config/zendrift) and the log ($XDG_STATE_HOME/zendrift, else ~/.local/state/zendrift).
std::filesystem::path default_data_dir();
std::filesystem::path default_config_dir();
std::filesystem::path default_state_dir();

// The assets folder: $ZENDRIFT_ASSETS when set, else the installed one (PREFIX/share/zendrift/
// assets for PREFIX/bin/zendrift), else the source tree's (found by walking up from the
// executable, else the one the build was configured from, else by walking up from the working
// directory), else ./assets.
std::filesystem::path assets_dir();
void set_assets_dir(const std::filesystem::path& dir);

}  // namespace zd
