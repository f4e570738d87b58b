// The placement check: every component type the game registers is placed where a player meets
// it, in a scene or in a template that a scene or a placed component instantiates. The few types
// that content never places stand below, each with its reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/all_types.h"
#include "content/placements.h"

namespace zd::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(ZD_SOURCE_DIR) / "assets";

struct Unplaced {
    const char* type;
    const char* reason;
};

constexpr Unplaced kNeverPlaced[] = {
    // The engine's own components and bases that the game's content has no use for.
    {"Collider", "the base of the engine's colliders"},
    {"Selectable", "the base of the engine's buttons, sliders and toggles"},
    {"CapsuleCollider", "an engine collider no car, level or prop needs"},
    {"SphereCollider", "an engine collider no car, level or prop needs"},
    {"CanvasGroup", "an engine widget the menus and the HUD do without"},
    {"Toggle", "an engine widget: the game's switches are buttons with on and off pictures"},
    {"LegacyAnimation", "the engine's legacy clips, played only by the fade behaviour"},
    // Made by code, never by content.
    {"game_data", "the run-wide car selection, made on first use"},
    {"GameManager1", "a holder of run-wide values that components read as class-wide fields"},
    {"Shine", "added by the level grids to the newest open level's button"},
    {"music_value", "a second name of the music slider, which the settings panel places"},
    {"sound_value", "a second name of the sound slider, which the settings panel places"},

    // Behaviours no screen of this game can carry as the design describes them.
    {"Car_Level_Fail_Complete",
     "it stops its car's engine at the first trigger it touches, a checkpoint included: no car "
     "of this game could finish a race with it"},
    {"GoForwardDirection",
     "it fires a bullet every frame without end at a point fixed in the world, not ahead of it: "
     "any race carrying it would drown in bullets"},
    {"ScatterParts",
     "its push grows with the distance from the middle of the world: on tracks hundreds of "
     "metres out the parts it throws knock the player's car off the road"},
    {"material_changer", "it hides the mouse pointer, which a desktop player needs on every screen"},
    {"bar_fill",
     "it shows a car's bare upgrade level, the same bar for every new car; the car screen's bars "
     "(car_stat_bar) show what each car drives with, upgrades included"},
    {"inventory_handler",
     "it labels a bar whose fill is fixed scene data, values no car drives with; the car screen's "
     "bars are labelled with each car's own values"},
    {"show_random_texts",
     "its texts are scene data in one language and would not follow the player's language"},
    {"recursive_call", "its objects would stay hidden for good, only flickering through activation"},
    {"infinite_object",
     "everything that lives for the whole run (the ads object, the language manager) keeps "
     "itself alive"},
    {"disbale_parent",
     "nothing in this game is built inside a parent it must leave: every effect is made where it "
     "belongs"},
    {"fade", "the game's clips play through the Animator; no object carries a legacy animation"},
    {"i_button_listner_script",
     "the privacy buttons stay in place on every screen; nothing slides them in or out"},
    {"Colorchange",
     "a car's paint is part of its template: a colour changed in the showroom that the race "
     "does not keep would mislead the player"},
};

const Content& shipped_content() {
    static Content content = [] {
        register_all_types();
        Content c;
        c.load(kAssets);
        return c;
    }();
    return content;
}

const Unplaced* never_placed(const std::string& type) {
    for (const auto& u : kNeverPlaced)
        if (type == u.type) return &u;
    return nullptr;
}

TEST(Placement, EveryComponentTypeIsPlacedOrSaysWhyNot) {
    const Placements placed = placed_types(shipped_content());
    for (const auto& type : unplaced_types(placed))
        EXPECT_NE(never_placed(type), nullptr)
            << type << " is registered but no scene or template a scene uses places it";
    for (const auto& u : kNeverPlaced) {
        const auto at = placed.find(u.type);
        EXPECT_TRUE(at == placed.end())
            << u.type << " is listed as never placed but " << at->second << " places it";
        EXPECT_NE(TypeRegistry::instance().find(u.type), nullptr)
            << u.type << " is listed as never placed but is not registered";
    }
}

}  // namespace
}  // namespace zd::test
