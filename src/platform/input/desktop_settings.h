#pragma once
// The player's desktop settings file (desktop.json in the XDG config directory): the key and
// gamepad bindings of every action and the display mode. Hand-editable JSON; every field is
// optional and a missing file means the defaults:
//
//   {"display": {"mode": "windowed", "width": 1280, "height": 720, "quality": "medium"},
//    "keyboard": {"boost": ["Left Shift", "X"], "pause": ["P", "Escape"]},
//    "gamepad": {"accelerate": ["righttrigger", "x"], "steer_left": ["-leftx", "dpleft"]}}
//
// A listed action replaces its default inputs ([] unbinds it).

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/input/bindings.h"

namespace zd {

struct DisplaySettings {
    bool fullscreen = false;  // borderless, at the desktop's resolution
    int width = 1280;         // the window's size when windowed
    int height = 720;
    std::string quality = "medium";  // graphics: "low", "medium" or "high"
    bool operator==(const DisplaySettings&) const = default;
};

struct DesktopSettings {
    DisplaySettings display;
    Bindings bindings = Bindings::defaults();

    // An error text names the file and the field at fault.
    static std::variant<DesktopSettings, std::string> load(const std::filesystem::path& file);
    static std::variant<DesktopSettings, std::string> from_json(const nlohmann::json& j);
    nlohmann::json to_json() const;
    // Writes the whole file (through a temporary file, so a crash never leaves half of it).
    std::optional<std::string> save(const std::filesystem::path& file) const;

    bool operator==(const DesktopSettings&) const = default;
};

// "1280x720" as a window size (width, height) within the limits the settings file accepts.
std::optional<std::pair<int, int>> parse_resolution(std::string_view text);

}  // namespace zd
