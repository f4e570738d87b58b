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

namespace zd::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(ZD_SOURCE_DIR) / "assets";

// "Type.field" allows every entry of the field; "Type.field[0]" only the entry 0 of a list
// indexed by a 1-based car, level, language or slot number.
struct Allowed {
    const char* field;
    const char* reason;
};

constexpr Allowed kAllowed[] = {
    // The engine's widgets and sources, complete without these.
    {"Button.targetGraphic", "a button with no graphic to tint keeps its own colours"},
    {"Image.sprite", "an image without a sprite is a plain coloured rectangle"},
    {"Slider.targetGraphic", "progress bars and volume sliders have nothing to tint"},
    {"Slider.handleRect", "progress bars have no handle"},
    {"ScrollRect.viewport", "without one the scroll view clips to its own rectangle"},
    {"AudioSource.clip", "sources that their sound player fills or plays one-shots on"},
    {"ChaseCamera.target", "the race gives it the player's car once the car is built"},

    // Filled at run time by the component itself: the ads object lives in the boot scene and is
    // found by its tag, the button sound by the camera's tag, the rest on the same object or
    // by the component that opens it.
    {"InGameGUI.ads_obj", "found by the tag \"ads_obj\" at start"},
    {"main_menu_1.ads_obj", "found by the tag \"ads_obj\" at start"},
    {"weapon_selection.ads_obj", "found by the tag \"ads_obj\" at start"},
    {"character_selection.ads_obj", "found by the tag \"ads_obj\" at start"},
    {"loading_text.ads_obj", "found by the tag \"ads_obj\" at start"},
    {"custom_banner_timer.ads_obj", "found by the tag \"ads_obj\" at start"},
    {"Custom_Interstitial.ads_obj", "found by the tag \"ads_obj\" at start"},
    {"reward_video_interface.Ads_Obj", "found by the tag \"ads_obj\" at start"},
    {"Ads_Count_Analytics.server_script", "the ads object's downloader, found at start"},
    {"custom_banner_timer.server_script", "the ads object's downloader, found at start"},
    {"native_icon_ad.server_script", "the ads object's downloader, found at start"},
    {"Top_new_games.server_script", "the ads object's downloader, found at start"},
    {"Custom_Interstitial.server_obj", "the ads object's downloader, found at start"},
    {"AdManager.DoubleCoinsButtonObj", "the reward button whose video is playing"},
    {"main_menu_1.playButtonSound", "the camera's button sound, found at start"},
    {"weapon_selection.playButtonSound", "the camera's button sound, found at start"},
    {"InGameGUI.button_sounds", "the camera's button sound, found at start"},
    {"play_btn_Sound.asource", "the source on the same object, taken at start"},
    {"show_values.text", "the Text on the same object when not set"},
    {"rate_us_check.text", "the Text below it, taken at start"},
    {"timer_counter.filling_image", "the Image on the same object, taken at start"},
    {"store_selection.prev_panel", "set by the button that opens the store"},
    {"store_selection.prev_panel_1", "set by the button that opens the store"},
    {"CoinsNotice.opened_over", "the panel the notice was opened over, when there is one"},
    {"ScrollRectSnap_vertical.unlocked_level", "the newest open level's button, found at start"},
    {"reward_video_interface.ingameGUI_script", "the race HUD, found by its tag at start"},
    {"interactive_sound_player.audio_player", "the source on the same object, taken at start"},
    {"interactive_sound_player.main_menu_music", "found by the tag \"ingame_music\" at start"},
    {"interactive_sound_player.current_clip", "the clip playing now"},
    {"interactive_sound_player.queued_clip", "the clip waiting for the current one"},
    {"Level_Start_Countdown.audio_player", "the source on the same object, taken at start"},
    {"Level_Start_Countdown.player_obj", "the player's car, found by its tag at start"},
    {"store_item_controller.gui_script", "the race HUD, found by its tag at start"},
    {"store_item_controller.player", "the player, found by its tag at start"},
    {"game_starter.Player_Car", "the car the race builds"},
    {"game_starter.AI_car", "the opponent the race builds"},
    {"game_starter.level", "the level the race builds"},
    {"game_starter.Level_Script", "the built level's descriptor"},
    {"game_starter.recentCheckPoint", "the last checkpoint passed"},
    {"Vehicle_ENV_Script.Level_Script", "the built level's descriptor, found by its tag"},
    {"CarStatus.Level_Script", "the built level's descriptor, found at start"},
    {"CarStatus.MyPlayer", "the vehicle controller on the same object"},
    {"CarStatus.game_manager", "found on the race HUD at start"},
    {"CarStatus.gui_script", "the race HUD, found by its tag at start"},
    {"whatToDo.currentAICar", "the opponent a relay zone woke"},
    {"Beam.SourceRenderer", "the renderer on the same object when not set"},

    // Entry 0 of lists by number is not a car, level, language or slot.
    {"level_selection_locking.unlocked_levels[0]", "levels count from 1"},
    {"level_selection_locking.locked_levels[0]", "levels count from 1"},
    {"level_next_controller.unlocked_levels[0]", "levels count from 1"},
    {"level_next_controller.locked_levels[0]", "levels count from 1"},
    {"levelSelection_Scroll.level_buttons[0]", "levels count from 1"},
    {"game_starter.levels[0]", "levels count from 1"},
    {"game_starter.players[0]", "cars count from 1"},
    {"characer_selection_env.characters[0]", "cars count from 1"},
    {"character_selection.Players[0]", "cars count from 1"},
    {"character_selection.guns[0]", "cars count from 1"},
    {"character_selection.btns_Character[0]", "cars count from 1"},
    {"clip_size_controller.blips[0]", "upgrade levels count from 1"},
    {"Language_Changer_Manager.languageFiles[0]", "languages count from 1"},
    {"custom_banner_timer.game_images[0]", "slots count from 1"},
    {"native_icon_ad.game_images[0]", "slots count from 1"},

    // pending: gaps in content and code that other developers own.
    // pending: rate_us_panel should find the camera's button sound at start as main_menu_1
    // does; scene data cannot name which component of the camera a Ref<Component> means.
    {"rate_us_panel.playButtonSound", "pending"},
    // pending: the menu music template has no alarm track (the menu scenes set it).
    {"ingame_music.clip2", "pending"},
    // pending: the race HUD template sets no loading or store panel.
    {"InGameGUI.loading_obj", "pending"},
    {"InGameGUI.store_panel", "pending"},
    // pending: the race scene's reward buttons set no coins text or panel to show.
    {"reward_video_interface.coins_text", "pending"},
    {"reward_video_interface.panel_to_enable_for_reward", "pending"},
    // pending: environment 0 of the race scene has no skybox.
    {"env_start_meta.skyboxes[0]", "pending"},
    // pending: the car templates leave these parts and effects unset.
    {"CarStatus.lights", "pending"},
    {"CarStatus.colliders", "pending"},
    {"CarStatus.checkRampCollider", "pending"},
    {"CarStatus.animation_Cameras", "pending"},
    {"CarStatus.Hit_Effect", "pending"},
    {"CarStatus.Explosion", "pending"},
    {"CarStatus.Destroyed_Car", "pending"},
    {"AiDriver.route", "pending"},
    {"Beam.EffectSource", "pending"},
    {"Beam.EffectSound", "pending"},
    {"enemy_weapon_controller.rocket", "pending"},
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
    const Allowed whole{"A.list", ""}, zero{"A.list[0]", ""};
    EXPECT_TRUE(allowed_by(whole, "A.list"));
    EXPECT_TRUE(allowed_by(whole, "A.list[3]"));
    EXPECT_FALSE(allowed_by(whole, "A.listing"));
    EXPECT_TRUE(allowed_by(zero, "A.list[0]"));
    EXPECT_FALSE(allowed_by(zero, "A.list[1]"));
}

}  // namespace
}  // namespace zd::test
