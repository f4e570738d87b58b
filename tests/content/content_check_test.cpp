// The content check: loads every scene and template under assets/ with every component type the
// game registers, and fails on any reference the content leaves empty, except the fields that
// are optional by design (the allow-list below, each with its reason).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/all_types.h"
#include "content/empty_references.h"
#include "content/running_game.h"
#include "platform/core/content.h"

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
    scene_sets,      // a template cannot reach the scene's objects: every scene sets it
    not_read,        // the component's settings choose a path that never reads it
    optional,        // the component has a stated behaviour without it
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
    {"TrackScenery.waterMaterial", Why::engine, "a land without lakes or ice (the desert, the city)"},

    // Filled at run time by the component itself: the ads object lives in the boot scene and is
    // found by its tag, the button sound by the camera's tag, the rest on the same object or
    // by the component that opens it.
    {"InGameGUI.ads_obj", Why::found_at_start, "found by the tag \"ads_obj\" at start"},
    {"game_starter.ads_obj", Why::found_at_start, "found by the tag \"ads_obj\" at start"},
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
    {"more_games.server_script", Why::found_at_start,
     "the ads object's downloader, found when a panel is shown"},
    {"Custom_Interstitial.server_obj", Why::found_at_start,
     "the ads object's downloader, found at start"},
    {"AdManager.DoubleCoinsButtonObj", Why::set_later, "the reward button whose video is playing"},
    {"main_menu_1.playButtonSound", Why::found_at_start,
     "the camera's button sound, found at start"},
    {"weapon_selection.playButtonSound", Why::found_at_start,
     "the camera's button sound, found at start"},
    {"rate_us_panel.playButtonSound", Why::found_at_start,
     "the camera's button sound, found when the prompt opens"},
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
    {"look_at_player.player", Why::found_at_start, "the object tagged \"Player\", found at start"},
    {"reward_coins.prev_panel", Why::set_later, "the menu panel it covers when it opens"},
    {"reward_coins.ads_obj", Why::found_at_start, "found by the tag \"ads_obj\" when shown"},
    {"custom_banner.ads_Object", Why::found_at_start, "found by the tag \"ads_obj\" when shown"},
    {"curve_fadeout.this_image", Why::found_at_start, "the raw image on the same object"},
    {"curve_fadeout_image.this_image", Why::found_at_start, "the image on the same object"},
    {"popup_scaling_disable.sound_player", Why::set_later,
     "the object's own source, taken when a pop-up with a sound opens"},
    {"popup_scaling.sound_player", Why::set_later,
     "the object's own source, taken when a pop-up with a sound opens"},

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

    {"env_start_meta.skyboxes[0]", Why::entry_zero,
     "environments count from 1; any other number keeps the sky it has"},

    // The race HUD template is placed by the race scene, which gives it its loading screen and
    // item store; in a scene these must be set.
    {"InGameGUI.loading_obj", Why::scene_sets, "the scene's loading screen"},
    {"InGameGUI.store_panel", Why::scene_sets, "the scene's item store"},

    // The race's reward buttons double the coins (shown by the HUD's own doubled panel) or
    // revive; only coin and level rewards show a reward panel and an amount.
    {"reward_video_interface.coins_text", Why::not_read, "read only by buttons that give coins"},
    {"DriveStick.knob", Why::not_read, "a steering wheel has no knob: the whole wheel turns"},
    {"reward_video_interface.panel_to_enable_for_reward", Why::not_read,
     "read only by buttons that give coins or a level"},

    // Pop-ups that keep their own pace play no sound and drop no effect.
    {"popup_scaling_disable.hit_sound", Why::not_read,
     "read only by pop-ups that follow their sound"},
    {"popup_scaling_disable.sound_end_effect", Why::not_read,
     "read only by pop-ups that follow their sound"},
    {"array_start_pos.player_fly_start_pos", Why::not_read,
     "read only on levels with a flying player, which this game has none of"},
    {"popup_scaling.hit_sound", Why::not_read, "read only by pop-ups that follow their sound"},
    {"popup_scaling.sound_end_effect", Why::not_read,
     "read only by pop-ups that follow their sound"},
    {"ObjectsEnablingOrDisabling.EnableWithThis", Why::optional,
     "a switcher uses whichever of its single and multiple lists are set"},
    {"ObjectsEnablingOrDisabling.DisableWithThis", Why::optional,
     "a switcher uses whichever of its single and multiple lists are set"},
    {"Minimap_Cam_Script.player_obj", Why::optional,
     "the race builds the car after the scene: without one the map follows the car of the "
     "object tagged \"Player\""},

    // A car template is a player car or an opponent, and each reads only its own parts.
    {"CarStatus.lights", Why::not_read, "player cars only: the start lights"},
    {"CarStatus.colliders", Why::not_read, "player cars only: switched on 3 s after the start"},
    {"CarStatus.checkRampCollider", Why::not_read,
     "player cars only: the ground and ramp sensor of the air time"},
    {"CarStatus.animation_Cameras[0]", Why::entry_zero, "countdown cameras count from 1"},
    {"CarStatus.Hit_Effect", Why::not_read, "opponents only: the body that flashes when hit"},
    {"CarStatus.Explosion", Why::not_read, "opponents only: what the player's gun destroys"},
    {"CarStatus.Destroyed_Car", Why::not_read, "opponents only: the wreck left behind"},
    {"enemy_weapon_controller.rocket", Why::not_read, "read only by guns that fire rockets"},
    {"AiDriver.route", Why::optional,
     "a car is made before its level: without one it drives the route of the level it is in"},
    {"Beam.EffectSource", Why::optional, "the parts of a beam-in without a sound of their own"},
    {"Beam.EffectSound", Why::optional, "the parts of a beam-in without a sound of their own"},
};

bool allowed_by(const Allowed& a, const std::string& field) {
    const std::string_view pattern = a.field;
    if (pattern == field) return true;
    // "Type.field" also covers every "Type.field[i]".
    return field.size() > pattern.size() && field.compare(0, pattern.size(), pattern) == 0 &&
           field[pattern.size()] == '[' && pattern.find('[') == std::string_view::npos;
}

bool in_template(const EmptyReference& gap) {
    const auto file = std::filesystem::relative(gap.file, kAssets);
    return !file.empty() && *file.begin() == "templates";
}

const Allowed* allowance(const EmptyReference& gap) {
    for (const auto& a : kAllowed)
        if (allowed_by(a, gap.field))
            return a.why == Why::scene_sets && !in_template(gap) ? nullptr : &a;
    return nullptr;
}

Content& shipped_content() {
    static Content content = [] {
        register_all_types();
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
        const Allowed* a = allowance(gap);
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
class FoundAtStart : public RunningGame {
protected:
    // Checks every gap of the scene's file that the allow-list says is found at start.
    int check_scene(const std::string& name) {
        const SceneDesc* scene = shipped_content().find_scene(name);
        int checked = 0;
        for (const auto& gap : empty_references(scene->roots, scene->file)) {
            const Allowed* a = allowance(gap);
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
};

TEST_F(FoundAtStart, InTheMainMenuAndTheRace) {
    ASSERT_TRUE(boot_to_main_menu());
    EXPECT_GT(check_scene("main_menu"), 5);
    ASSERT_TRUE(start_race(1));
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
            .run_wide_field("shared", &RunWide::shared);
    }
    Ref<Object> target;
    TemplateRef spawn;
    std::vector<Ref<Object>> targets;
    std::vector<int> numbers;
    std::string label;
    struct RunWide {
        Ref<Object> shared;
    };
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

TEST(ContentCheck, ReferencesTheSceneSetsAreAllowedInTemplatesOnly) {
    const std::string field = "InGameGUI.loading_obj";
    EXPECT_NE(allowance({(kAssets / "templates/hud/race_hud.json").string(), "RaceHUD", field}),
              nullptr);
    EXPECT_EQ(allowance({(kAssets / "scenes/2.json").string(), "RaceHUD", field}), nullptr);
}

}  // namespace
}  // namespace zd::test
