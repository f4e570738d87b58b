// Level selection: which levels each presentation opens, the newest open level's highlight,
// paging, the scrollers, and a chosen level starting the race through the loading panel.

#include <cmath>

#include "menu_scenes.h"
#include "menus/level_scrollers.h"
#include "menus/level_unlocked_handler.h"
#include "platform/ui/image.h"
#include "platform/ui/physics_2d.h"
#include "platform/ui/rect_transform.h"
#include "race/game_manager.h"

namespace zd::test {
namespace {

// The tests set how many levels are unlocked, load the menu, press PLAY and then read one of the
// views under this panel: the grid, the pages, one by one, the strip or the list. The grid is what
// opens first, and the other views are reached through their tabs. What is checked is the state
// the scene ends up in after clicks and frames, so the order of preferences, load, click and
// frames matters throughout.
const std::string kPanel = "Canvas/LevelSelectionPanel/";

class Levels : public MenuScenes {
protected:
    // Both preferences are written before the scene loads, so that the menu comes up with them.
    // Without a stored language the languages panel would come first, in place of the main panel
    // with its PLAY button.
    void open_levels(int unlocked) {
        prefs::set_int(engine, "language_selected", 1);
        prefs::set_int(engine, "levels_unlocked", unlocked);
        load("main_menu");
        click("Canvas/MainPanel/PlayButton");
    }
    // The other views' tabs, hidden on the desktop, shown and pressed.
    void pick_view(const std::string& view) {
        at(kPanel + "Tab" + view).set_active(true);
        click(kPanel + "Tab" + view);
    }
    // A button without a Shine and one whose Shine is switched off both count as not shining.
    bool shining(const std::string& button) {
        auto* shine = at(button).get_component<Shine>();
        return shine && shine->enabled();
    }
    // The engine gets only a plain pointer, so the earlier stores are kept in the vector instead
    // of being freed while the previous case's scene may still exist.
    void fresh_store() {
        stores.push_back(PrefsStore::in_memory());
        engine.set_service<PrefsStore>(stores.back().get());
    }
    std::vector<std::unique_ptr<PrefsStore>> stores;
};

// An unlocked count of 51 means that all 50 levels are done: everything is open and nothing is the
// newest. The second mission is still locked at 23 and open at 50.
TEST_F(Levels, TheGridOpensTheUnlockedLevelsAndHighlightsTheNewest) {
    const struct {
        int unlocked;
        int newest;  // 0: none
        bool second_mission;
    } cases[] = {{1, 1, false}, {23, 23, false}, {50, 50, true}, {51, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        fresh_store();
        open_levels(c.unlocked);
        // The count can run one past the last level, so 51 is held to the 50 buttons there are.
        const int open = std::min(c.unlocked, 50);
        for (int level = 1; level <= 50; ++level) {
            const std::string n = std::to_string(level);
            ASSERT_EQ(shown(kPanel + "Grid/Content/Level" + n), level <= open) << level;
            ASSERT_EQ(shown(kPanel + "Grid/Content/Locked" + n), level > open) << level;
            // Where newest is 0 no level from 1 to 50 equals it, so the same line checks that none
            // shines.
            ASSERT_EQ(shining(kPanel + "Grid/Content/Level" + n), level == c.newest) << level;
        }
        EXPECT_EQ(get<Image>(kPanel + "Grid/Content/Level7/Bg").sprite.name,
                  "sprites/menus/level_bg_4");
        EXPECT_TRUE(shown(kPanel + "Missions/Mission1"));
        EXPECT_EQ(shown(kPanel + "Missions/Mission2"), c.second_mission);
        EXPECT_EQ(shown(kPanel + "Missions/Mission2Locked"), !c.second_mission);
    }
}

// A panel shows ten levels, and the one holding the newest level opens. With 23 unlocked that is
// the panel starting at 21, with slots 1 to 3 open and 23 in slot 3. With 51 there is no newest
// level, and the first panel opens.
TEST_F(Levels, ThePagedGridOpensOnThePanelOfTheNewestLevel) {
    const std::string pages = kPanel + "Pages/Panel/Slot";
    const struct {
        int unlocked;
        int first_level;  // of the panel it opens on
        int open_slots;
        int newest_slot;  // 0: none
    } cases[] = {{1, 1, 1, 1}, {23, 21, 3, 3}, {50, 41, 10, 10}, {51, 1, 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        fresh_store();
        open_levels(c.unlocked);
        pick_view("Pages");
        for (int slot = 1; slot <= 10; ++slot) {
            const std::string s = pages + std::to_string(slot);
            // On the panel that starts at 21, slot 3 gives 21 + 3 - 1 = 23.
            const int level = c.first_level + slot - 1;
            ASSERT_EQ(shown(s + "/Open"), slot <= c.open_slots) << slot;
            ASSERT_EQ(shown(s + "/Locked"), slot > c.open_slots) << slot;
            if (slot <= c.open_slots) {
                EXPECT_EQ(get<LevelUnlockedHandler>(s + "/Open").MyLevel, level);
                EXPECT_EQ(text(s + "/Open/Number"), std::to_string(level));
                // The newest level's image is fully opaque, while the other open ones are left at
                // the faintest alpha step above zero.
                EXPECT_FLOAT_EQ(get<Image>(s + "/Open").color.a,
                                slot == c.newest_slot ? 1.0f : 1.0f / 255);
            } else {
                EXPECT_EQ(text(s + "/Locked/Number"), std::to_string(level));
            }
        }
    }
}

// With 23 unlocked the pages open at 21, so Next leads to 31, 41 and then round to 1, and Prev
// from there goes back to 41.
TEST_F(Levels, PagingWrapsAroundAtBothEnds) {
    open_levels(23);
    pick_view("Pages");
    const struct {
        const char* arrow;
        const char* slot1;  // the level the first slot shows afterwards
    } paged[] = {{"Next", "31"}, {"Next", "41"}, {"Next", "1"}, {"Prev", "41"}};
    for (const auto& p : paged) {
        click(kPanel + "Pages/" + p.arrow);
        const std::string slot = kPanel + "Pages/Panel/Slot1/";
        // Which half of the slot shows depends on the level: 31 and 41 are locked here and 1 is
        // open, so the number is read from whichever is visible.
        EXPECT_EQ(shown(slot + "Open") ? text(slot + "Open/Number") : text(slot + "Locked/Number"),
                  p.slot1)
            << p.arrow;
    }

    pick_view("OneByOne");
    const std::string page = kPanel + "OneByOne/Page";
    EXPECT_TRUE(shown(page + "23"));
    EXPECT_TRUE(shown(page + "23/Play"));
    click(kPanel + "OneByOne/Next");
    EXPECT_TRUE(shown(page + "24/Locked")) << "level 24 is not open yet";
    EXPECT_FALSE(shown(page + "24/Play"));
    // From page 24, 23 presses reach page 1 and the 24th wraps round to page 50.
    for (int i = 0; i < 24; ++i) click(kPanel + "OneByOne/Prev");
    EXPECT_TRUE(shown(page + "50")) << "before page 1 comes page 50";
    click(kPanel + "OneByOne/Next");
    EXPECT_TRUE(shown(page + "1"));
    EXPECT_FALSE(shown(page + "50"));
}

TEST_F(Levels, ALevelButtonStartsTheRaceThroughTheLoadingPanel) {
    open_levels(3);
    click(kPanel + "Grid/Content/Level3");
    // The scene does not tell which level was chosen, as level 1 also leads to scene "2" in the
    // next test; the number travels in the run-wide GameManager.
    EXPECT_EQ(engine.run_wide<GameManager>().level_no, 3);
    EXPECT_FALSE(shown("Canvas/LevelSelectionPanel"));
    ASSERT_TRUE(shown("LoadingPanel"));
    std::vector<std::string> percentages;
    int frames = 0;
    // The frame limit keeps a load that never finishes from hanging the test; the scene check
    // after the loop then fails.
    while (scene() == "main_menu" && frames++ < 120) {
        run(1);
        if (scene() == "main_menu") percentages.push_back(text("LoadingPanel/Percent"));
    }
    ASSERT_EQ(scene(), "2");
    EXPECT_EQ(std::count(percentages.begin(), percentages.end(), "99%"), 16)
        << "held at 99% for 15 frames, then released on the next";
    EXPECT_EQ(std::count(percentages.begin(), percentages.end(), "100%"), 0);
    EXPECT_EQ(percentages.front(), "0%");
}

TEST_F(Levels, LoadingGoesOnWhileTheGameIsPausedButTheKnobStands) {
    open_levels(1);
    engine.time().time_scale = 0;
    Object& knob = at("LoadingPanel/Knob");
    click(kPanel + "Grid/Content/Level1");
    const Quat before = knob.local_rotation();
    // Thirty frames leave room for the 15 that the panel holds at 99%, and the scene must change
    // although the time scale is 0.
    run(30);
    EXPECT_EQ(scene(), "2");
    EXPECT_EQ(before, knob.local_rotation());
    engine.time().time_scale = 1;
}

TEST_F(Levels, TheStripScrollsUntilTheNewestLevelMeetsTheMiddle) {
    open_levels(10);
    pick_view("Strip");
    const std::string content = kPanel + "Strip/Content/";
    auto& scroller = get<levelSelection_Scroll>(kPanel + "Strip");
    EXPECT_TRUE(scroller.auto_scroll);
    run(1);
    // Levels 1 to 9 come before the newest one on the strip; with no collider they cannot end the
    // scrolling in its place.
    for (int level = 1; level < 10; ++level)
        EXPECT_FALSE(at(content + "Level" + std::to_string(level)).get_component<BoxCollider2D>())
            << level;
    run(600);
    EXPECT_FALSE(scroller.auto_scroll);
    EXPECT_FLOAT_EQ(scroller.speed, 10);
    const float gap = at(content + "Level10").position().x - at(kPanel + "Strip/Mid").position().x;
    // The scrolling ends when the level meets the middle, not when the two centres coincide, so a
    // gap of less than 80 is accepted.
    EXPECT_LT(std::abs(gap), 80.0f) << "level 10 stopped at the middle";

    // Once the strip is left, all 50 levels must have a collider and a body, including the nine
    // that had no collider while it scrolled.
    pick_view("Grid");
    run(1);
    for (int level = 1; level <= 50; ++level) {
        auto* box = at(content + "Level" + std::to_string(level)).get_component<BoxCollider2D>();
        ASSERT_TRUE(box) << level;
        EXPECT_EQ(box->size, Vec2(120, 120));
        EXPECT_TRUE(at(content + "Level" + std::to_string(level)).get_component<Rigidbody2D>());
    }
}

TEST_F(Levels, TheGridSlidesTheNewestLevelToTheMarkerInTwentyFrames) {
    open_levels(10);
    Object& content = at(kPanel + "Grid/Content");
    const Vec3 home = content.position();
    // The distance is measured before any frames are run, because the slide carries level 10 along
    // with the content.
    const float distance =
        at(kPanel + "Grid/Content/Level10").position().x - at(kPanel + "Grid/Marker").position().x;
    // Twenty frames for the slide and five to spare, so a slide that overshoots or goes on is
    // caught too.
    run(25);
    EXPECT_NEAR(content.position().x, home.x - distance, 0.5f);
    pick_view("Pages");
    EXPECT_NEAR(content.position().x, home.x, 0.01f) << "back home when the grid closes";
}

// The rows are 110 apart, so the 50 levels span from 0 to 49 × 110 = 5390. Pulled to -300 the list
// returns to 0, pulled to 5790 it returns to 5390, and at 550, inside the range, it stays where it
// was put.
TEST_F(Levels, TheVerticalListSpringsBackAtItsEnds) {
    open_levels(1);
    pick_view("List");
    auto& list = get<RectTransform>(kPanel + "List/Content");
    const struct {
        float pulled_to;
        float rests_at;
    } cases[] = {{-300, 0}, {49 * 110 + 400, 49 * 110}, {550, 550}};
    for (const auto& c : cases) {
        list.set_anchored_position({0, c.pulled_to});
        run(120);
        EXPECT_NEAR(list.anchored_position().y, c.rests_at, 1.0f) << c.pulled_to;
    }
}

}  // namespace
}  // namespace zd::test
