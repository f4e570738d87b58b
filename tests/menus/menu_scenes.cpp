/*
 * Builds a running engine for each menu test and lets the test act on it by object path. SetUp
 * registers the types, hands the engine its services and loads a small content folder copied from
 * the shipped assets. A test then loads a scene, which also runs one frame, and clicks or reads
 * objects through at(). The type registration and the copied folder are shared by the tests of one
 * process, while the engine, the saved state and the services belong to a single test.
 */
#include "menu_scenes.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "analytics/reporters.h"
#include "app/all_types.h"
#include "menus/language_manager.h"
#include "menus/main_menu_1.h"
#include "menus/preloadingscene.h"
#include "menus/rate_us.h"
#include "menus/share.h"
#include "platform/base/paths.h"
#include "platform/core/content.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/driver_ops.h"
#include "platform/ui/physics_2d.h"
#include "platform/ui/text.h"
#include "race/game_manager.h"

namespace zd::test {
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(ZD_SOURCE_DIR) / "assets";

void register_types_once() {
    // The static's initialiser runs once per process, however many tests call this from SetUp.
    static const bool done = [] {
        set_assets_dir(kAssets);
        register_all_types();
        return true;
    }();
    (void)done;
}

Value read_json(const fs::path& file) {
    std::ifstream in(file);
    return Value::parse(in);
}

// The 2D gravity is the physics library's own, for the process: a test may have changed it.
void reset_gravity() {
    Physics2D::set_gravity({0.0f, -9.81f});
}

}  // namespace

void MenuScenes::SetUp() {
    register_types_once();
    reset_gravity();
    engine.set_service<PrefsStore>(store.get());
    auto loaded = Settings::load(Settings::defaults_file());
    // A failure here leaves SetUp early; the test body is then skipped but TearDown still runs,
    // with physics still null.
    ASSERT_TRUE(std::holds_alternative<Settings>(loaded)) << std::get<std::string>(loaded);
    // Moved into the member first, because the engine is given its address below and the local
    // ends with SetUp.
    settings = std::get<Settings>(std::move(loaded));
    engine.set_service<AppServices>(&app);
    engine.set_service<Settings>(&settings);
    engine.set_service<AdNetwork>(&network);
    physics = std::make_unique<PhysicsSystem>(engine);
    engine.set_service<PhysicsSystem>(physics.get());
    add_content();
}

// Objects go first, while the physics system they may be registered with still exists; only then
// is it released.
void MenuScenes::TearDown() {
    engine.destroy_all();
    physics.reset();
}

// The menu scenes with every template they may instance, the project's layers, and an empty
// race scene of our own: the race's content belongs to its own tests. Copied once per run.
namespace {
// Removes the copied content when the test run ends.
struct TempContent {
    fs::path dir;
    ~TempContent() {
        // The overload with an error code doesn't throw, and an exception leaving a destructor
        // would end the process.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

fs::path menu_content() {
    static const TempContent content{[] {
        // The process id keeps test programs running side by side out of each other's folder. Ids
        // get reused, so leftovers are removed first: copy_file refuses to overwrite an existing
        // file.
        const fs::path d =
            fs::temp_directory_path() / ("zd_menus_content_" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d / "scenes");
        fs::create_directories(d / "templates");
        Value project = read_json(kAssets / "project.json");
        project["first_scene"] = "preloading";
        // Lists just the scenes this folder holds; the other project values stay as shipped. Scene
        // 2 is the empty one written below.
        project["scenes"] = {"preloading", "main_menu", "1", "2"};
        std::ofstream(d / "project.json") << project.dump();
        for (const char* scene : {"preloading", "main_menu", "1"})
            fs::copy_file(kAssets / "scenes" / (std::string(scene) + ".json"),
                          d / "scenes" / (std::string(scene) + ".json"));
        std::ofstream(d / "scenes" / "2.json") << R"({"objects": []})";
        for (const char* folder : {"audio", "ads", "menus"})
            fs::copy(kAssets / "templates" / folder, d / "templates" / folder,
                     fs::copy_options::recursive);
        return d;
    }()};
    return content.dir;
}
}  // namespace

void MenuScenes::add_content() {
    engine.content().load(menu_content());
}

void MenuScenes::load(const std::string& scene) {
    // A failed load leaves only this helper, without running the frame; the calling test goes on.
    ASSERT_TRUE(engine.scenes().load_now(scene));
    engine.frame(kFrame);
}

void MenuScenes::run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
}

std::string MenuScenes::scene() {
    return engine.scenes().active_name();
}

// A missing path is recorded as a failure, and a new empty object stands in for it, so callers
// always get a valid reference and the test can go on to report more.
Object& MenuScenes::at(const std::string& path) {
    Object* o = engine.find(path);
    if (!o) {
        ADD_FAILURE() << "no object at " << path;
        return *engine.create_object("missing " + path);
    }
    return *o;
}

bool MenuScenes::shown(const std::string& path) {
    return at(path).active_in_hierarchy();
}

void MenuScenes::click(const std::string& path) {
    if (auto error = ui::ui_click(at(path))) ADD_FAILURE() << path << ": " << *error;
}

std::string MenuScenes::text(const std::string& path) {
    auto* t = at(path).get_component<Text>();
    return t ? t->text : "<no text at " + path + ">";
}

}  // namespace zd::test

namespace zd::test {

void MenuScenes::set_run_wide(const std::string& type, const std::string& field,
                              const Value& value) {
    const TypeInfo* info = TypeRegistry::instance().find(type);
    const FieldInfo* f = info ? info->find_field(field) : nullptr;
    // A misspelt type or field, or one that isn't static, stops here with its name before the
    // pointer is used.
    ASSERT_TRUE(f && f->is_static) << type << "." << field;
    f->set_run_wide(engine, value, no_refs());
}

}  // namespace zd::test
