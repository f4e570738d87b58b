/*
 * Each test gets a fresh engine and store with one HUD instance that has already run a frame. A
 * test acts on it through clicks and frames, then reads back what the HUD shows, or what it sent,
 * which the receivers keep as lines of text. Paths given to the helpers start below the RaceHUD
 * object. The engine holds the store by raw pointer, so the store has to outlive it.
 */
#pragma once
// The race HUD as the race scene holds it: the real template from assets/templates/hud on a
// real engine, a saved-state store in memory, and receivers standing in for the objects the
// race scene wires to the HUD (the loading panel, the store, the game starter, the sounds).

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "analytics/reporters.h"
#include "app/all_types.h"
#include "common/ports/return_panel.h"
#include "common/prefs.h"
#include "hud/in_game_gui.h"
#include "platform/core/content.h"
#include "platform/core/scene_manager.h"
#include "platform/services/prefs_store.h"
#include "platform/ui/driver_ops.h"
#include "race/game_manager.h"
#include "race/game_starter.h"
#include "support/frame.h"

namespace zd::test {


// Logs every message and port call the race scene's objects get from the HUD.
class Receiver : public Behaviour, public ReturnPanel {
    ZD_COMPONENT(Receiver, Behaviour)
public:
    // Operations are looked up by these names, so they must match what the HUD sends. The panel
    // call is not among them because it arrives through the ReturnPanel interface.
    static void describe(Describe<Receiver>& d) {
        d.op("start_loading", &Receiver::start_loading)
            .op("start_loading_loaded", &Receiver::start_loading_loaded)
            .op("revive_OnCheckPoint", &Receiver::revive_OnCheckPoint)
            .op("play_generic_mission_fail", &Receiver::play_generic_mission_fail)
            .op("play_mission_accomplished", &Receiver::play_mission_accomplished);
    }
    // In order of arrival, with an argument after a space; a call without a panel reads
    // "set_prev_panel none".
    std::vector<std::string> heard;
    void start_loading(std::string scene) { heard.push_back("start_loading " + scene); }
    void start_loading_loaded() { heard.push_back("start_loading_loaded"); }
    void set_prev_panel(Ref<Object> panel) override {
        heard.push_back("set_prev_panel " + (panel ? panel->path() : std::string("none")));
    }
    void revive_OnCheckPoint() { heard.push_back("revive_OnCheckPoint"); }
    void play_generic_mission_fail() { heard.push_back("play_generic_mission_fail"); }
    void play_mission_accomplished() { heard.push_back("play_mission_accomplished"); }
};

class HudTest : public ::testing::Test {
protected:
    // Order matters: types are registered before the template that uses them is parsed, the store
    // is in place before the HUD is instanced, and the receivers exist before the first frame.
    void SetUp() override {
        engine = std::make_unique<Engine>();
        register_all_types();
        TypeRegistry::instance().add<Receiver>();
        store = PrefsStore::in_memory();
        engine->set_service<PrefsStore>(store.get());

        load_template();
        hud_object = engine->instantiate(TemplateRef{"hud/race_hud"});
        ASSERT_NE(hud_object, nullptr);
        hud = hud_object->get_component<InGameGUI>();
        loading = receiver("Loading", "Untagged");
        hud->loading_obj = ref(&loading->object());
        starter = receiver("Starter", "gamestarter");
        sounds = receiver("Sounds", "interactive_sound");
        engine->frame(kFrame);
    }
    // Destroys the engine explicitly while the store still lives: members go in reverse order,
    // which would otherwise free the store first.
    void TearDown() override { engine.reset(); }
    // A new race screen, for a case of a table.
    void again() {
        // Preferences and heard lines start empty again, and object pointers a test saved earlier
        // are no longer valid.
        TearDown();
        SetUp();
    }

    void load_template() {
        const std::string file = std::string(ZD_SOURCE_DIR) + "/assets/templates/hud/race_hud.json";
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        Content& content = engine->content();
        content.add_template("hud/race_hud", content.parse_object(Value::parse(in), file, ""));
        content.validate();
    }
    Receiver* receiver(const std::string& name, const std::string& tag) {
        Object* o = engine->create_object(name);
        o->set_tag(tag);
        return o->add_component<Receiver>();
    }
    Object* at(const std::string& path) {
        Object* o = engine->find("RaceHUD/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool shown(const std::string& path) {
        Object* o = at(path);
        return o && o->active_in_hierarchy();
    }
    std::string text(const std::string& path) {
        auto reading = ui::ui_text(*at(path));
        return std::holds_alternative<ui::TextReading>(reading)
                   ? std::get<ui::TextReading>(reading).text
                   : "<no text>";
    }
    // Gives -1 when the object has no image reading, so a comparison fails instead of std::get
    // throwing.
    float fill(const std::string& path) {
        auto reading = ui::ui_image(*at(path));
        return std::holds_alternative<ui::ImageReading>(reading)
                   ? std::get<ui::ImageReading>(reading).fill
                   : -1.0f;
    }
    void click(const std::string& path) {
        auto error = ui::ui_click(*at(path));
        // The error text is read only when the check fails, which is when there is one.
        EXPECT_FALSE(error) << *error;
    }
    void run_seconds(double real_seconds) {
        // Partial frames round up: 0.51 s is 30.6, so 31 frames. The small subtraction keeps a
        // product such as 30.0000000001 at 30. Time scale plays no part in the count.
        const int frames = static_cast<int>(std::ceil(real_seconds * 60 - 1e-9));
        for (int i = 0; i < frames; ++i) engine->frame(kFrame);
    }
    float time_scale() { return engine->time().time_scale; }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<PrefsStore> store;
    Object* hud_object = nullptr;
    InGameGUI* hud = nullptr;
    Receiver* loading = nullptr;
    Receiver* starter = nullptr;
    Receiver* sounds = nullptr;
};

}  // namespace zd::test
