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
    // Made by code, never by content.
    {"game_data", "the run-wide car selection, made on first use"},
    {"GameManager1", "a holder of run-wide values that components read as class-wide fields"},
    {"Shine", "added by the level grids to the newest open level's button"},
    {"music_value", "a second name of the music slider, which the settings panel places"},
    {"sound_value", "a second name of the sound slider, which the settings panel places"},

    // Behaviours no screen of this game has a use for.
    {"Car_Level_Fail_Complete",
     "with it a fall ends the race at once without the revive offer, which a player may take any "
     "number of times; and on an opponent its finish would count as the player's win: no car of "
     "this game can carry it"},
    {"bar_fill",
     "it shows a car's bare upgrade level, the same bar for every new car; the car screen's bars "
     "(car_stat_bar) show what each car drives with, upgrades included"},
    {"inventory_handler",
     "it labels a bar whose fill is fixed scene data, values no car drives with; the car screen's "
     "bars are labelled with each car's own values"},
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
