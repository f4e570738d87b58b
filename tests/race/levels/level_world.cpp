/*
 * Builds a reduced content folder under /tmp on first request, then loads it into the engine of
 * each LevelWorld. The project settings are kept, except that the scene list is cut to one empty
 * scene. A world registers its types before loading content and makes physics last.
 */
#include "level_world.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/all_types.h"
#include "common/prefs.h"

namespace zd::test {
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(ZD_SOURCE_DIR) / "assets";

void write(const fs::path& file, const Value& json) {
    std::ofstream(file) << json.dump(2);
}

fs::path make_content() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/zd_levels_XXXXXX";
    const fs::path dir = ::mkdtemp(pattern);
    Value project = Value::parse(std::ifstream(kAssets / "project.json"));
    project["scenes"] = Value::array({"empty"});
    project["first_scene"] = "empty";
    write(dir / "project.json", project);
    fs::create_directories(dir / "scenes");
    write(dir / "scenes" / "empty.json", Value{{"objects", Value::array()}});
    fs::create_directories(dir / "templates");
    for (const char* folder : {"levels", "cars", "race", "combat"})
        fs::copy(kAssets / "templates" / folder, dir / "templates" / folder,
                 fs::copy_options::recursive);
    return dir;
}

struct ContentDir {
    fs::path dir = make_content();
    ~ContentDir() { fs::remove_all(dir); }
};

}  // namespace

std::string level_template(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level_%02d", level);
    return name;
}

const fs::path& generated_content() {
    // Built once per process and shared by later worlds; normal exit removes the folder.
    static const ContentDir content;
    return content.dir;
}

LevelWorld::LevelWorld() {
    engine.set_service<PrefsStore>(prefs.get());
    register_all_types();
    engine.content().load(generated_content());
    physics = std::make_unique<PhysicsSystem>(engine);
}

LevelWorld::~LevelWorld() {
    // Runs before the members are destroyed, so objects go while physics still exists.
    engine.destroy_all();
}

}  // namespace zd::test
