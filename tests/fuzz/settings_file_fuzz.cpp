// Deployment settings files: any bytes, read as the overlay of `--config FILE` or as the
// defaults file, give working settings or an error that names the file, never a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "fuzz/fuzz_support.h"
#include "platform/base/paths.h"
#include "platform/services/settings.h"

namespace {

using zd::fuzz::require;
namespace fs = std::filesystem;

// Reads every value back the way the game does: by the kind its default has.
void read_all(const zd::Settings& settings) {
    for (const auto& [name, value] : settings.all().items()) {
        if (value.is_string()) settings.get_string(name);
        if (value.is_number_integer()) settings.get_int(name);
        if (value.is_boolean()) settings.get_bool(name);
    }
}

void check(const std::variant<zd::Settings, std::string>& loaded, const fs::path& blamed) {
    if (auto* error = std::get_if<std::string>(&loaded)) {
        require(error->starts_with(blamed.string()), "a settings error does not name the file");
        return;
    }
    read_all(std::get<zd::Settings>(loaded));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zd::fuzz::quiet_log();
    // The source tree's assets, unless the environment names others, as for the game.
    if (!std::getenv("ZENDRIFT_ASSETS")) zd::set_assets_dir(ZD_SOURCE_DIR "/assets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = zd::fuzz::scratch_dir() / "settings.json";
    zd::fuzz::write_bytes(file, data, size);
    const fs::path defaults = zd::Settings::defaults_file();

    auto overlaid = zd::Settings::load(defaults, file);
    check(overlaid, file);
    if (auto* settings = std::get_if<zd::Settings>(&overlaid)) {
        // An overlay changes values but never the set of names or their kinds.
        auto plain = zd::Settings::load(defaults);
        const auto& base = std::get<zd::Settings>(plain).all();
        require(settings->all().size() == base.size(), "an overlay added or removed a setting");
        // The getters rely on a whole number, a text or a flag keeping its kind.
        for (const auto& [name, value] : base.items()) {
            const auto& now = settings->get(name);
            require(!value.is_number_integer() || now.is_number_integer(), "a number changed kind");
            require(!value.is_string() || now.is_string(), "a text changed kind");
            require(!value.is_boolean() || now.is_boolean(), "a flag changed kind");
        }
    }
    check(zd::Settings::load(file), file);
    return 0;
}
