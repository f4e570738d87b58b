/*
 * Works out the folders the game uses from environment variables, the place of the executable and
 * the working directory. The three default directories share xdg_dir(). assets_dir() goes through
 * its candidates from the most explicit to the least and returns the first that fits; it searches
 * anew on each call unless set_assets_dir() has stored a folder, which then wins over everything.
 */
#include "platform/base/paths.h"

#include <cstdlib>
#include <system_error>

namespace zd {
namespace {

std::filesystem::path& assets_override() {
    static std::filesystem::path p;
    return p;
}

// Tries at most six folders, beginning with `from`. From /g/build/bin it looks for assets in
// /g/build/bin, /g/build, /g and /, and returns an empty path when none fits.
std::filesystem::path find_assets_upwards(std::filesystem::path from) {
    std::error_code ec;
    for (int depth = 0; depth < 6 && !from.empty(); ++depth) {
        auto candidate = from / "assets";
        // Asking for the scenes folder inside passes over unrelated folders that happen to be
        // called assets.
        if (std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
        // The root is its own parent, so the walk ends here.
        if (from == from.parent_path()) break;
        from = from.parent_path();
    }
    return {};
}

// The base directory spec: the variable when it holds an absolute path, else its default under
// the home directory, else a folder in the working directory.
std::filesystem::path xdg_dir(const char* variable, const char* under_home, const char* fallback) {
    // A relative path in the variable is ignored, as if it were unset.
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "zendrift";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / under_home / "zendrift";
    return std::filesystem::current_path() / fallback;
}

}  // namespace

std::filesystem::path default_data_dir() {
    return xdg_dir("XDG_DATA_HOME", ".local/share", "zendrift-data");
}

std::filesystem::path default_config_dir() {
    return xdg_dir("XDG_CONFIG_HOME", ".config", "zendrift-config");
}

std::filesystem::path default_state_dir() {
    return xdg_dir("XDG_STATE_HOME", ".local/state", "zendrift-state");
}

std::filesystem::path assets_dir() {
    if (!assets_override().empty()) return assets_override();
    // Taken as given, without looking for a scenes folder, so a wrong value shows up later as a
    // failed read.
    if (const char* env = std::getenv("ZENDRIFT_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // For /usr/bin/zendrift this gives /usr/share/zendrift/assets.
    if (!ec) {
        // Installed: PREFIX/bin/zendrift with PREFIX/share/zendrift/assets.
        const auto installed = exe.parent_path().parent_path() / "share" / "zendrift" / "assets";
        if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
        if (auto found = find_assets_upwards(exe.parent_path()); !found.empty()) return found;
    }
#ifdef ZD_SOURCE_ASSETS_DIR
    if (std::filesystem::is_directory(std::filesystem::path(ZD_SOURCE_ASSETS_DIR) / "scenes", ec))
        return ZD_SOURCE_ASSETS_DIR;
#endif
    if (auto found = find_assets_upwards(std::filesystem::current_path()); !found.empty())
        return found;
    // Returned even if it does not exist, so the caller always has a path to name in its error.
    return std::filesystem::current_path() / "assets";
}

void set_assets_dir(const std::filesystem::path& dir) { assets_override() = dir; }

}  // namespace zd
