#pragma once
// Deployment settings: named values that differ between builds and deployments of the game
// (server and store addresses, ad-network identifiers, publisher account tables, the release
// date). Defaults ship in assets/settings/deployment.json; `--config FILE` overlays another
// file; the automation driver may change values at run time.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace zd {

class Settings {
public:
    Settings() = default;

    // Loads the defaults file and an optional overlay. On a missing file, a parse error, an
    // unknown name in the overlay or a value of the wrong JSON type, returns an error text that
    // names the file and the field (the app prints it and exits non-zero).
    // "{assets}" in any text becomes the absolute assets folder.
    static std::variant<Settings, std::string> load(const std::filesystem::path& defaults,
                                                    const std::filesystem::path& overlay = {});
    // assets/settings/deployment.json.
    static std::filesystem::path defaults_file();

    std::string get_string(std::string_view name) const;     // "" when absent
    int get_int(std::string_view name) const;                // 0 when absent
    bool get_bool(std::string_view name) const;              // false when absent
    const nlohmann::json& get(std::string_view name) const;  // null json when absent
    // Replaces one value; an unknown name or a value of another shape than the current one
    // is refused with an error text and changes nothing.
    std::optional<std::string> set(std::string_view name, const nlohmann::json& value);
    const nlohmann::json& all() const;
    // The file a value was read from (the overlay's when it set it), for errors found later.
    std::filesystem::path file_of(std::string_view name) const;

private:
    nlohmann::json values = nlohmann::json::object();
    std::filesystem::path defaults, overlay;
    std::set<std::string, std::less<>> overlaid;
};

}  // namespace zd
