/*
 * Puts together a temporary content folder from the project's assets and loads it into an engine
 * with physics. The folder is made on the first call of generated_content() and shared by every
 * LevelWorld in the process. Its project file keeps the real settings but names a single empty
 * scene, so only the copied templates are there to load.
 */
#include "level_world.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "audio/register.h"
#include "combat/register.h"
#include "common/prefs.h"
#include "menus/player_car_setup.h"
#include "platform/audio/register.h"
#include "platform/physics_scene/register.h"
#include "platform/render_scene/register.h"
#include "platform/vehicle_scene/register.h"
#include "presentation/register.h"
#include "race/race_progress_register.h"
#include "race/register.h"

namespace zd::test {
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(ZD_SOURCE_DIR) / "assets";

void write(const fs::path& file, const Value& json) {
    std::ofstream(file) << json.dump(2);
}

fs::path make_content() {
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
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
    // A function-local static is built once and destroyed at normal program exit, which removes
    // the folder.
    static const ContentDir content;
    return content.dir;
}

void register_template_types() {
    register_physics_types();
    register_vehicle_types();
    register_race_types();
    register_race_progress_types();
    register_render_types();
    register_audio_types();
    register_game_audio_types();
    register_combat_types();
    register_presentation_types();
    TypeRegistry::instance().add<PlayerCarSetup>();
}

// The order matters: component types must be known before templates that use them are loaded, and
// physics needs the layers that loading brings.
LevelWorld::LevelWorld() {
    prefs::install(prefs.get());
    register_template_types();
    engine.content().load(generated_content());
    physics = std::make_unique<PhysicsSystem>(engine);
}

LevelWorld::~LevelWorld() {
    // Members are destroyed after this body, physics before the engine, so the objects are cleared
    // while physics and the saved state still exist.
    engine.destroy_all();
    prefs::install(nullptr);
}

}  // namespace zd::test
