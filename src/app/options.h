#pragma once
// The command line of the `zendrift` executable.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zd {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool drive = false;
    bool demo = false;
    bool bench = false;
    bool physics_digest = false;  // with --autoplay: fingerprint the simulation
    bool skip_boot = false;     // start in the main menu, without the boot's timed bar
    bool analytics_report = false;
    int autoplay_level = 0;     // 0: no autopilot
    std::filesystem::path data_dir;
    std::filesystem::path config;
    std::filesystem::path content;  // scenes and templates, when not the shipped ones
    std::uint64_t seed = 1;
    std::string platform = "desktop";
    bool dev_build = false;
    // Display choices for this and later runs (saved in the desktop settings file).
    std::optional<bool> fullscreen;
    std::optional<std::pair<int, int>> resolution;
    std::optional<std::string> quality;  // "low", "medium" or "high"
};

// Parses argv; an error text names the option at fault.
std::variant<Options, std::string> parse_options(int argc, char** argv);
std::string usage_text();
std::string version_text();

}  // namespace zd
