// The content check: loads every scene and template under assets/ with every component type the
// game registers, and fails on any reference the content leaves empty, except the fields that
// are optional by design (the allow-list below, each with its reason).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/game.h"
#include "content/empty_references.h"
#include "platform/core/content.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/driver_ops.h"
#include "race/game_manager.h"
#include "race/game_starter.h"
#include "support/driver_process.h"

namespace zd::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(ZD_SOURCE_DIR) / "assets";

// "Type.field" allows every entry of the field; "Type.field[0]" only the entry 0 of a list
// indexed by a 1-based car, level, language or slot number.
enum class Why {
    engine,          // an engine widget or source that is complete without it
    found_at_start,  // the component fills it itself when it starts (checked live below)
    set_later,       // filled by what happens in the game (a click, a video, a relay zone)
    entry_zero,      // entry 0 of a list by number, which is not a car, level or slot
    pending,         // a gap that another part of the game still has to fill
};

struct Allowed {
    const char* field;
    Why why;
    const char* reason = "";
};

constexpr Allowed kAllowed[] = {
    // The engine's widgets and sources, complete without these.
    {"Button.targetGraphic", Why::engine, "a button with no graphic to tint keeps its own colours"},
    {"Image.sprite", Why::engine, "an image without a sprite is a plain coloured rectangle"},
    {"Slider.targetGraphic", Why::engine, "progress bars and volume sliders have nothing to tint"},
    {"Slider.handleRect", Why::engine, "progress bars have no handle"},
    {"ScrollRect.viewport", Why::engine, "without one the scroll view clips to its own rectangle"},
    {"AudioSource.clip", Why::engine,
     "sources that their sound player fills or plays one-shots on"},
    {"ChaseCamera.target", Why::engine, "without one it follows the object tagged \"Player\""},

    // Filled at run time by the component itself: the ads object lives in the boot scene and is
    // found by its tag, the button sound by the camera's tag, the rest on the same object or
    // by the component that opens it.
    {"InGameGUI.ads_obj", Why::found_at_start, "found by the tag \"ads_obj\" at start"},
    {"main_menu_1.ads_obj", Why::found_at_start, "found by the tag \"ads_obj\" at start"},
    {"weapon_selection.ads_obj", Why::found_at_start, "found by the tag \"ads_obj\" at start"},
    {"character_selection.ads_obj", Why::found_at_start, "found by the tag \"ads_obj\" at start"},
    {"loading_text.ads_obj", Why::found_at_start, "found by the tag \"ads_obj\" at start"},
    {"custom_banner_timer.ads_obj", Why::found_at_start, "found by the tag \"ads_obj\" at start"},
    {"Custom_Interstitial.ads_obj", Why::found_at_start, "found by the tag \"ads_obj\" at start"},
    {"reward_video_interface.Ads_Obj", Why::found_at_start,
     "found by the tag \"ads_obj\" at start"},
    {"Ads_Count_Analytics.server_script", Why::found_at_start,
     "the ads object's downloader, found at start"},
    {"custom_banner_timer.server_script", Why::found_at_start,
     "the ads object's downloader, found at start"},
    {"native_icon_ad.server_script", Why::found_at_start,
     "the ads object's downloader, found at start"},
    {"Top_new_games.server_script", Why::found_at_start,
     "the ads object's downloader, found at start"},
    {"Custom_Interstitial.server_obj", Why::found_at_start,
     "the ads object's downloader, found at start"},
    {"AdManager.DoubleCoinsButtonObj", Why::set_later, "the reward button whose video is playing"},
    {"main_menu_1.playButtonSound", Why::found_at_start,
     "the camera's button sound, found at start"},
    {"weapon_selection.playButtonSound", Why::found_at_start,
     "the camera's button sound, found at start"},
    {"InGameGUI.button_sounds", Why::found_at_start, "the camera's button sound, found at start"},
    {"play_btn_Sound.asource", Why::found_at_start,
     "the source on the same object, taken at start"},
    {"show_values.text", Why::found_at_start, "the Text on the same object when not set"},
    {"rate_us_check.text", Why::found_at_start, "the Text below it, taken at start"},
    {"timer_counter.filling_image", Why::found_at_start,
     "the Image on the same object, taken at start"},
    {"store_selection.prev_panel", Why::set_later, "set by the button that opens the store"},
    {"store_selection.prev_panel_1", Why::set_later, "set by the button that opens the store"},
    {"CoinsNotice.opened_over", Why::set_later,
     "the panel the notice was opened over, when there is one"},
    {"ScrollRectSnap_vertical.unlocked_level", Why::found_at_start,
     "the newest open level's button, found at start"},
    {"reward_video_interface.ingameGUI_script", Why::found_at_start,
     "the race HUD, found by its tag at start"},
    {"interactive_sound_player.audio_player", Why::found_at_start,
     "the source on the same object, taken at start"},
    {"interactive_sound_player.main_menu_music", Why::found_at_start,
     "found by the tag \"ingame_music\" at start"},
    {"interactive_sound_player.current_clip", Why::set_later, "the clip playing now"},
    {"interactive_sound_player.queued_clip", Why::set_later,
     "the clip waiting for the current one"},
    {"Level_Start_Countdown.audio_player", Why::found_at_start,
     "the source on the same object, taken at start"},
    {"Level_Start_Countdown.player_obj", Why::set_later,
     "the player's car, found by its tag at start"},
    {"store_item_controller.gui_script", Why::found_at_start,
     "the race HUD, found by its tag at start"},
    {"store_item_controller.player", Why::found_at_start, "the player, found by its tag at start"},
    {"game_starter.Player_Car", Why::found_at_start, "the car the race builds"},
    {"game_starter.AI_car", Why::found_at_start, "the opponent the race builds"},
    {"game_starter.level", Why::found_at_start, "the level the race builds"},
    {"game_starter.Level_Script", Why::found_at_start, "the built level's descriptor"},
    {"game_starter.recentCheckPoint", Why::set_later, "the last checkpoint passed"},
    {"Vehicle_ENV_Script.Level_Script", Why::found_at_start,
     "the built level's descriptor, found by its tag"},
    {"CarStatus.Level_Script", Why::found_at_start, "the built level's descriptor, found at start"},
    {"CarStatus.MyPlayer", Why::found_at_start, "the vehicle controller on the same object"},
    {"CarStatus.game_manager", Why::found_at_start, "found on the race HUD at start"},
    {"CarStatus.gui_script", Why::found_at_start, "the race HUD, found by its tag at start"},
    {"whatToDo.currentAICar", Why::set_later, "the opponent a relay zone woke"},
    {"Beam.SourceRenderer", Why::found_at_start, "the renderer on the same object when not set"},

    // Entry 0 of lists by number is not a car, level, language or slot.
    {"level_selection_locking.unlocked_levels[0]", Why::entry_zero, "levels count from 1"},
    {"level_selection_locking.locked_levels[0]", Why::entry_zero, "levels count from 1"},
    {"level_next_controller.unlocked_levels[0]", Why::entry_zero, "levels count from 1"},
    {"level_next_controller.locked_levels[0]", Why::entry_zero, "levels count from 1"},
    {"levelSelection_Scroll.level_buttons[0]", Why::entry_zero, "levels count from 1"},
    {"game_starter.levels[0]", Why::entry_zero, "levels count from 1"},
    {"game_starter.players[0]", Why::entry_zero, "cars count from 1"},
    {"characer_selection_env.characters[0]", Why::entry_zero, "cars count from 1"},
    {"character_selection.Players[0]", Why::entry_zero, "cars count from 1"},
    {"character_selection.guns[0]", Why::entry_zero, "cars count from 1"},
    {"character_selection.btns_Character[0]", Why::entry_zero, "cars count from 1"},
    {"clip_size_controller.blips[0]", Why::entry_zero, "upgrade levels count from 1"},
    {"Language_Changer_Manager.languageFiles[0]", Why::entry_zero, "languages count from 1"},
    {"custom_banner_timer.game_images[0]", Why::entry_zero, "slots count from 1"},
    {"native_icon_ad.game_images[0]", Why::entry_zero, "slots count from 1"},

    // pending: gaps in content and code that other developers own.
    // pending: rate_us_panel should find the camera's button sound at start as main_menu_1
    // does; scene data cannot name which component of the camera a Ref<Component> means.
    {"rate_us_panel.playButtonSound", Why::pending},
    // pending: the menu music template has no alarm track (the menu scenes set it).
    {"ingame_music.clip2", Why::pending},
    // pending: the race HUD template sets no loading or store panel.
    {"InGameGUI.loading_obj", Why::pending},
    {"InGameGUI.store_panel", Why::pending},
    // pending: the race scene's reward buttons set no coins text or panel to show.
    {"reward_video_interface.coins_text", Why::pending},
    {"reward_video_interface.panel_to_enable_for_reward", Why::pending},
    // pending: environment 0 of the race scene has no skybox.
    {"env_start_meta.skyboxes[0]", Why::pending},
    // pending: the car templates leave these parts and effects unset.
    {"CarStatus.lights", Why::pending},
    {"CarStatus.colliders", Why::pending},
    {"CarStatus.checkRampCollider", Why::pending},
    {"CarStatus.animation_Cameras", Why::pending},
    {"CarStatus.Hit_Effect", Why::pending},
    {"CarStatus.Explosion", Why::pending},
    {"CarStatus.Destroyed_Car", Why::pending},
    {"AiDriver.route", Why::pending},
    {"Beam.EffectSource", Why::pending},
    {"Beam.EffectSound", Why::pending},
    {"enemy_weapon_controller.rocket", Why::pending},
};

bool allowed_by(const Allowed& a, const std::string& field) {
    const std::string_view pattern = a.field;
    if (pattern == field) return true;
    // "Type.field" also covers every "Type.field[i]".
    return field.size() > pattern.size() && field.compare(0, pattern.size(), pattern) == 0 &&
           field[pattern.size()] == '[' && pattern.find('[') == std::string_view::npos;
}

const Allowed* allowance(const std::string& field) {
    for (const auto& a : kAllowed)
        if (allowed_by(a, field)) return &a;
    return nullptr;
}

Content& shipped_content() {
    static Content content = [] {
        register_game_types();
        Content c;
        c.load(kAssets);
        return c;
    }();
    return content;
}

std::vector<EmptyReference> shipped_gaps() {
    Content& content = shipped_content();
    std::vector<EmptyReference> gaps;
    auto add = [&](const std::vector<EmptyReference>& found) {
        gaps.insert(gaps.end(), found.begin(), found.end());
    };
    for (const auto& name : template_names(kAssets / "templates"))
        add(empty_references({*content.find_template(name)}, content.template_file(name)));
    for (const auto& name : content.scene_names()) {
        const SceneDesc* scene = content.find_scene(name);
        add(empty_references(scene->roots, scene->file));
    }
    return gaps;
}

TEST(ContentCheck, EverySceneAndTemplateLoads) {
    Content& content = shipped_content();
    EXPECT_EQ(content.scene_names().size(), content.project().scenes.size());
    for (const auto& name : template_names(kAssets / "templates"))
        EXPECT_NE(content.find_template(name), nullptr) << name;
}

TEST(ContentCheck, NoReferenceIsLeftEmpty) {
    std::set<const Allowed*> used;
    for (const auto& gap : shipped_gaps()) {
        const Allowed* a = allowance(gap.field);
        if (a) used.insert(a);
        EXPECT_NE(a, nullptr) << std::filesystem::relative(gap.file, kAssets).string() << ": "
                              << gap.object << ": " << gap.field << " is not set";
    }
    // A field that the content now sets everywhere leaves the list.
    for (const auto& a : kAllowed)
        EXPECT_TRUE(used.count(&a)) << a.field << " is allowed but never empty any more";
}

// The fields allowed as found at start are set once the scene runs: the boot into the main menu,
// then a race past its go signal. Components on inactive objects have not started yet.
class FoundAtStart : public ::testing::Test {
protected:
    static Options options() {
        Options o;
        o.headless = true;
        o.data_dir = fresh_temp_dir("zd_content_live");
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game.frame(Game::kFrameSeconds);
    }
    // Checks every gap of the scene's file that the allow-list says is found at start.
    int check_scene(const std::string& name) {
        const SceneDesc* scene = shipped_content().find_scene(name);
        int checked = 0;
        for (const auto& gap : empty_references(scene->roots, scene->file)) {
            const Allowed* a = allowance(gap.field);
            if (!a || a->why != Why::found_at_start) continue;
            const auto dot = gap.field.find('.'), bracket = gap.field.find('[');
            const TypeInfo* type = TypeRegistry::instance().find(gap.field.substr(0, dot));
            const std::string field = gap.field.substr(dot + 1, bracket - dot - 1);
            Object* o = game.engine().find(gap.object);
            Component* c = o && type ? o->get_component(*type) : nullptr;
            if (!c || !c->active_and_enabled()) continue;
            Value v = type->find_field(field)->get(c);
            if (bracket != std::string::npos && v.is_array()) {
                const auto i = std::stoul(gap.field.substr(bracket + 1));
                v = i < v.size() ? v[i] : Value();
            }
            EXPECT_FALSE(v.is_null()) << name << ": " << gap.object << ": " << gap.field
                                      << " is still empty after the start";
            ++checked;
        }
        return checked;
    }
    Game game{options()};
};

TEST_F(FoundAtStart, InTheMainMenuAndTheRace) {
    ASSERT_EQ(game.start(), std::nullopt);
    ASSERT_TRUE(game.load_first_scene());
    for (int i = 0; i < 900 && game.engine().scenes().active_name() != "main_menu"; ++i) frames(1);
    ASSERT_EQ(game.engine().scenes().active_name(), "main_menu");
    frames(10);
    EXPECT_GT(check_scene("main_menu"), 5);

    GameManager::level_no = 1;
    ASSERT_TRUE(game.engine().scenes().load_now("2"));
    frames(10);
    Object* start = game.engine().find("StartPanel/Panel/StartButton");
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(ui::ui_click(*start), std::nullopt);
    for (int i = 0; i < 900 && !game_starter::is_Race_Begin; ++i) frames(1);
    frames(10);
    EXPECT_GT(check_scene("2"), 5);
}

// ---- the scanner itself, on a small fixture ----------------------------------------------------

class Wiring : public Behaviour {
    ZD_COMPONENT(Wiring, Behaviour)
public:
    static void describe(Describe<Wiring>& d) {
        d.field("target", &Wiring::target)
            .field("spawn", &Wiring::spawn)
            .field("targets", &Wiring::targets)
            .field("numbers", &Wiring::numbers)
            .field("label", &Wiring::label)
            .static_field("shared", &shared);
    }
    Ref<Object> target;
    TemplateRef spawn;
    std::vector<Ref<Object>> targets;
    std::vector<int> numbers;
    std::string label;
    static inline Ref<Object> shared;
};

TEST(ContentCheck, FindsEmptyReferencesAndListEntriesOnly) {
    TypeRegistry::instance().add<Wiring>();
    Content content;
    content.add_template("marker", content.parse_object(Value{{"name", "Marker"}}, "t", ""));
    const Value scene = {
        {"name", "Root"},
        {"children",
         {{{"name", "Full"},
           {"components",
            {{{"type", "Wiring"},
              {"target", "Root"},
              {"spawn", "marker"},
              {"targets", {"Root", "Root/Full"}},
              {"numbers", {1, 2}}}}}},
          {{"name", "Holes"},
           {"components",
            {{{"type", "Wiring"}, {"target", ""}, {"targets", {"Root", nullptr, ""}}}}}}}}};
    const ObjectDesc root = content.parse_object(scene, "fixture.json", "");

    std::vector<std::string> found;
    for (const auto& gap : empty_references({root}, "fixture.json"))
        found.push_back(gap.object + " " + gap.field);
    EXPECT_THAT(found, ::testing::UnorderedElementsAre(
                           "Root/Holes Wiring.target", "Root/Holes Wiring.spawn",
                           "Root/Holes Wiring.targets[1]", "Root/Holes Wiring.targets[2]"));
}

TEST(ContentCheck, AllowListMatchesWholeFieldsOrEntryZero) {
    const Allowed whole{"A.list", Why::engine}, zero{"A.list[0]", Why::entry_zero};
    EXPECT_TRUE(allowed_by(whole, "A.list"));
    EXPECT_TRUE(allowed_by(whole, "A.list[3]"));
    EXPECT_FALSE(allowed_by(whole, "A.listing"));
    EXPECT_TRUE(allowed_by(zero, "A.list[0]"));
    EXPECT_FALSE(allowed_by(zero, "A.list[1]"));
}

}  // namespace
}  // namespace zd::test
