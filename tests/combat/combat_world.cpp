#include "combat/combat_world.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/all_types.h"
#include "combat/race_effects.h"
#include "common/prefs.h"
#include "platform/core/content.h"
#include "platform/physics_scene/colliders.h"
#include "race/game_manager.h"
#include "race/game_starter.h"

namespace zd::test {
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(ZD_SOURCE_DIR) / "assets";

Value read(const fs::path& file) {
    std::ifstream in(file);
    return Value::parse(in);
}

fs::path make_project_only() {
    // mkdtemp writes the unique name into its argument, so this must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/zd_combat_XXXXXX";
    const fs::path d = ::mkdtemp(pattern);
    Value project = read(kAssets / "project.json");
    // Only the scene entries are replaced; the rest of the project file, layers included, is kept.
    project["scenes"] = Value::array({"none"});
    project["first_scene"] = "none";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything loads it.
    std::ofstream(d / "project.json") << project.dump();
    fs::create_directories(d / "scenes");
    std::ofstream(d / "scenes" / "none.json") << R"({"objects": []})";
    return d;
}

// Removed when the test program ends.
struct ProjectOnly {
    fs::path dir = make_project_only();
    ~ProjectOnly() { fs::remove_all(dir); }
};

// A content folder with the project's layers and nothing else; the templates come straight
// from assets/ afterwards.
const fs::path& project_only() {
    // Built on the first call and shared by later tests, so the folder is written once per program
    // run.
    static const ProjectOnly content;
    return content.dir;
}

void register_types() {
    register_all_types();
    TypeRegistry::instance().add<SoundLog>();
}

}  // namespace

void CombatWorld::SetUp() {
    register_types();
    store = PrefsStore::in_memory();
    engine.set_service<PrefsStore>(store.get());

    Content& content = engine.content();
    content.load(project_only());
    // Templates that copy others come after them: a smashed box is the race's broken crate.
    for (const char* folder : {"race", "combat", "cars"})
        for (const auto& file : fs::directory_iterator(kAssets / "templates" / folder))
            content.add_template(std::string(folder) + "/" + file.path().stem().string(),
                                 content.parse_object(read(file.path()), file.path(), ""));
    content.validate();
    physics = std::make_unique<PhysicsSystem>(engine);

    Object* sound_object = engine.create_object("Sounds");
    sound_object->set_tag("interactive_sound");
    sounds = sound_object->add_component<SoundLog>();
}

void CombatWorld::TearDown() {
    engine.destroy_all();
    physics.reset();
}

Object* CombatWorld::spawn(const std::string& name, Vec3 at, float yaw) {
    Object* o = engine.instantiate(TemplateRef{name}, at, quat_from_euler({0, yaw, 0}));
    EXPECT_NE(o, nullptr) << name;
    return o;
}

// A wide flat slab whose top is at `height`.
Object* CombatWorld::ground(float height) {
    Object* slab = engine.create_object("Ground");
    // The box is 1 high and centred on its position: for height 0 the centre lies at -0.5.
    slab->set_position({0, height - 0.5f, 0});
    slab->add_component<BoxCollider>()->size = {400, 1, 2000};
    return slab;
}

void CombatWorld::run_seconds(double scaled_seconds) {
    // The small amount taken off avoids an extra frame when the summed clock ends just under the
    // target. The target is in scaled time, so one second at scale 0.2 takes 300 frames, and the
    // time scale must be above 0 for the loop to end.
    const double until = engine.time().game_clock + scaled_seconds - 1e-9;
    while (engine.time().game_clock < until) engine.frame(kFrame);
}

}  // namespace zd::test
