// Scene and template files: any text the content loader reads, with every component type of the
// game registered, is accepted or refused with a content error naming the file. Anything else
// (a crash, another exception escaping start-up) is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "app/game.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/started_game.h"
#include "platform/base/paths.h"
#include "platform/core/content.h"

namespace {

using zd::fuzz::require;
namespace fs = std::filesystem;

void require_names(const zd::ContentError& e, const std::string& file) {
    require(e.file == file, "a content error does not name the fuzzed file");
    require(std::string_view(e.what()).starts_with(file), "a content message lacks the file");
}

zd::Game& game() { return zd::fuzz::started_game(false); }

// The loader reading the input as a file of a content folder, as a scene and as a template:
// the whole way from the bytes on disk.
class ContentFolder {
public:
    ContentFolder() {
        fs::create_directories(scene_.parent_path());
        fs::create_directories(template_.parent_path());
        zd::Value project = zd::Value::parse(std::ifstream(zd::assets_dir() / "project.json"));
        project["first_scene"] = "fuzz";
        project["scenes"] = {"fuzz"};
        std::ofstream(dir_ / "project.json") << project.dump();
    }

    void load(const std::uint8_t* data, std::size_t size) {
        load_as(scene_, data, size);
        load_as(template_, data, size);
    }

private:
    void load_as(const fs::path& file, const std::uint8_t* data, std::size_t size) {
        std::ofstream(scene_) << R"({"objects": []})";
        fs::remove(template_);
        zd::fuzz::write_bytes(file, data, size);
        try {
            zd::Content().load(dir_);
        } catch (const zd::ContentError& e) {
            require_names(e, file.string());
        }
    }

    fs::path dir_ = zd::fuzz::scratch_dir() / "content";
    fs::path scene_ = dir_ / "scenes" / "fuzz.json";
    fs::path template_ = dir_ / "templates" / "fuzz.json";
};

// The input's objects read against the shipped content, so that they can instance the game's
// own templates and override their fields. Checking needs only the templates' names, so empty
// stand-ins keep every input from checking all the shipped templates again.
class ShippedTemplates {
public:
    ShippedTemplates() {
        const fs::path dir = zd::assets_dir() / "templates";
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            zd::ObjectDesc stand_in;
            stand_in.name = "stand_in";
            checker_.add_template(
                fs::relative(entry.path(), dir).replace_extension().generic_string(),
                std::move(stand_in));
        }
    }

    void check(const zd::Value& j) {
        const zd::Content& shipped = game().engine().content();
        zd::SceneDesc scene{"fuzz", kFile, {}};
        try {
            if (j.is_object() && j.contains("objects") && j["objects"].is_array()) {
                for (const auto& o : j["objects"])
                    scene.roots.push_back(shipped.parse_object(o, kFile, ""));
            } else {
                scene.roots.push_back(shipped.parse_object(j, kFile, ""));
            }
            checker_.add_scene(std::move(scene));
            checker_.validate();
        } catch (const zd::ContentError& e) {
            require_names(e, kFile);
        }
    }

private:
    static constexpr const char* kFile = "fuzz.json";
    zd::Content checker_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zd::fuzz::quiet_log();
    // The source tree's assets, unless the environment names others, as for the game.
    if (!std::getenv("ZENDRIFT_ASSETS")) zd::set_assets_dir(ZD_SOURCE_DIR "/assets");
    game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ContentFolder folder;
    static ShippedTemplates templates;
    folder.load(data, size);
    const zd::Value j = zd::Value::parse(data, data + size, nullptr, false);
    if (!j.is_discarded()) templates.check(j);
    return 0;
}
