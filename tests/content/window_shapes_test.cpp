// The screens at every window shape from 4:3 to 21:9: no control a player can reach leaves the
// window, and no two of them overlap, on each screen of the menus and the race.

#include <gtest/gtest.h>

#include "content/running_game.h"
#include "platform/services/app_services.h"
#include "platform/ui/navigation.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "common/prefs.h"

namespace zd::test {
namespace {

// Resizes the running game to four window shapes and measures where controls and texts land in
// window pixels. check() gathers the reachable controls, lets a scrolling list stand in for
// whatever it scrolls, and compares the rectangles with the window and with one another. Two tests
// walk the menus and the race and call it on the screens they reach; the other two apply the same
// overlap rule to texts. A rectangle holds for the current shape only, so it has to be measured
// after use_shape has run its frames. TearDown returns to 1280x720.
struct Shape {
    int width, height;
};
// 1280x720 and 1920x1080 share one ratio and differ in scale alone; 1024x768 is the narrowest at
// 4:3 and 2560x1080 the widest at about 2.37:1.
constexpr Shape kShapes[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}};

// The walk starts at o itself, so an object counts as under itself. A null o, or a chain of
// parents that ends without meeting the ancestor, gives false.
bool is_under(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Converts a copy of the corners and takes the upright box around them, so a rotated object is
// measured by a box larger than itself.
ui::Rect2 pixels(Object& o) {
    auto corners = rect_transform_of(o).world_corners();
    for (Vec2& p : corners) p = ui::world_to_pixel(p);
    return ui::bounds_of(corners);
}

class WindowShapes : public RunningGame {
protected:
    // The fixture is still whole when TearDown runs, so use_shape can play its two frames on the
    // game here.
    void TearDown() override { use_shape({1280, 720}); }
    // The ui code and the app each hold a screen size, and both must agree. The two frames let the
    // layout follow before anything is measured.
    void use_shape(Shape s) {
        ui::set_screen(s.width, s.height);
        game.app().set_screen(s.width, s.height);
        frames(2);
    }
    // What a list scrolls is judged by the list's own rectangle.
    Object& judged(Selectable& s) {
        // An entry scrolled past the list's edge may lie outside the window and still be fine, so
        // the list is returned instead. Lists that are inactive or have no content are passed
        // over, and the first match wins.
        for (ScrollRect* list : game.engine().find_objects_of_type<ScrollRect>())
            if (list->active_and_enabled() && list->content && is_under(&s.object(), &list->content->object()))
                return list->object();
        return s.object();
    }
    void check(const std::string& screen) {
        for (const Shape shape : kShapes) {
            use_shape(shape);
            SCOPED_TRACE(screen + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height));
            // Gathered anew after each resize. The check for an empty result matters because the
            // loops below would otherwise pass without comparing anything.
            const std::vector<Selectable*> widgets = ui::reachable_selectables(game.engine());
            EXPECT_FALSE(widgets.empty());
            // Absorbs rounding at the edges, in pixels: a left edge at -0.6 passes, one at -1.5
            // fails.
            constexpr float kSlack = 1;
            for (std::size_t i = 0; i < widgets.size(); ++i) {
                Object& a = judged(*widgets[i]);
                const ui::Rect2 ra = pixels(a);
                EXPECT_TRUE(ra.min.x >= -kSlack && ra.min.y >= -kSlack &&
                            ra.max.x <= shape.width + kSlack && ra.max.y <= shape.height + kSlack)
                    << a.path() << " leaves the window";
                // Starting at i + 1 compares a pair once and never a widget with itself.
                for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                    Object& b = judged(*widgets[j]);
                    // Two entries of one list are both judged by that list and so come out as the
                    // same object. A control inside another one overlaps it by design.
                    if (&a == &b || is_under(&a, &b) || is_under(&b, &a)) continue;
                    const ui::Rect2 both = ui::intersect(ra, pixels(b));
                    // An overlap counts when it exceeds the slack on both axes: a shared strip of
                    // 40 by 0.5 pixels passes, 40 by 3 fails.
                    EXPECT_TRUE(both.size().x <= kSlack || both.size().y <= kSlack)
                        << a.path() << " and " << b.path() << " overlap";
                }
            }
        }
    }
};

TEST_F(WindowShapes, MenusFitEveryWindow) {
    ASSERT_TRUE(boot_to_main_menu());
    // The panel may or may not come up after the boot. If it does, picking a language leads on to
    // the main menu.
    if (shown("Canvas/LanguagesPanel")) {
        check("the languages panel");
        click("Canvas/LanguagesPanel/Language1");
    }
    frames(2);
    check("the main menu");
    // A row must end where it began, on the main menu, since the next row's button is clicked from
    // there.
    const struct {
        const char* open;
        const char* name;
        const char* back;
    } screens[] = {
        {"Canvas/MainPanel/PlayButton", "the level selection", "Canvas/LevelSelectionPanel/BackButton"},
        {"Canvas/MainPanel/CarsButton", "the car screen", "Canvas/Weapon_Selection/BackButton"},
        {"Canvas/MainPanel/SettingsButton", "the settings", "Canvas/SettingsPanel/BackButton"},
        {"Canvas/MainPanel/StoreButton", "the item store", "StorePanel/BackButton"},
    };
    for (const auto& s : screens) {
        ASSERT_TRUE(click(s.open));
        frames(2);
        check(s.name);
        ASSERT_TRUE(click(s.back));
        frames(2);
    }
    // This screen lies two clicks deep, so it does not fit the table. It comes last because
    // nothing leads back from it here.
    ASSERT_TRUE(click("Canvas/MainPanel/SettingsButton"));
    ASSERT_TRUE(click("Canvas/SettingsPanel/KeyBindingsButton"));
    frames(2);
    check("the key bindings");
}

// The banner at the foot of the screen covers no text of the level selection (the medal count
// sat under it once).
TEST_F(WindowShapes, TheLevelSelectionsBannerCoversNoText) {
    ASSERT_TRUE(boot_to_main_menu());
    if (shown("Canvas/LanguagesPanel")) click("Canvas/LanguagesPanel/Language1");
    ASSERT_TRUE(click("Canvas/MainPanel/PlayButton"));
    frames(30);
    Object* banner = game.engine().find("CustomBanner/Banner");
    // A banner that is missing or hidden would make the comparison below meaningless, so the test
    // stops here.
    ASSERT_TRUE(banner && banner->active_in_hierarchy());
    Object* panel = game.engine().find("Canvas/LevelSelectionPanel");
    ASSERT_NE(panel, nullptr);
    for (const Shape shape : kShapes) {
        use_shape(shape);
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        const ui::Rect2 covered = pixels(*banner);
        for (Text* text : game.engine().find_objects_of_type<Text>()) {
            Object& o = text->object();
            // The search returns texts from the whole game. What remains are those a player sees
            // on this panel, which also drops the banner's own.
            if (!o.active_in_hierarchy() || text->text.empty() || !is_under(&o, panel)) continue;
            const ui::Rect2 both = ui::intersect(covered, pixels(o));
            EXPECT_TRUE(both.size().x <= 1 || both.size().y <= 1) << o.path() << " is under the banner";
        }
    }
}

TEST_F(WindowShapes, TheRaceScreenFitsEveryWindow) {
    ASSERT_TRUE(boot_to_main_menu());
    // The level number has to be in place before scene "2" loads.
    game.engine().run_wide<GameManager>().level_no = 1;
    ASSERT_TRUE(game.engine().scenes().load_now("2"));
    frames(10);
    check("the race intro");
    ASSERT_TRUE(start_race(1));
    check("the race");
    ASSERT_TRUE(click("RaceHUD/Controls/PauseButton"));
    frames(2);
    // Pausing may bring up an interstitial over the menu; it is closed first so that the pause
    // menu's own controls are judged.
    if (shown("CustomInterstitial/Picture")) click("CustomInterstitial/Picture/Close");
    frames(2);
    check("the pause menu");
}

// The race screen's texts, the frame-rate counter among them, never sit on one another (the
// counter once covered the place).
TEST_F(WindowShapes, TheRaceScreensTextsStayApart) {
    ASSERT_TRUE(boot_to_main_menu());
    // Switched on before the race starts; the assertion below makes sure the counter is really on
    // screen, or the test could pass without it.
    prefs::set_int(game.engine(), "show_fps", 1);
    ASSERT_TRUE(start_race(1));
    frames(70);
    ASSERT_TRUE(shown("FpsCanvas/FpsCounter"));
    for (const Shape shape : kShapes) {
        use_shape(shape);
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        // Rebuilt for each shape, as texts can appear, empty or vanish during the frames that
        // use_shape plays.
        std::vector<Object*> texts;
        for (Text* text : game.engine().find_objects_of_type<Text>())
            if (text->object().active_in_hierarchy() && !text->text.empty()) texts.push_back(&text->object());
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                Object& a = *texts[i];
                Object& b = *texts[j];
                // Texts with the same parent are left out as well as nested ones, so spacing
                // inside one group is not judged here.
                if (is_under(&a, &b) || is_under(&b, &a) || a.parent() == b.parent()) continue;
                const ui::Rect2 both = ui::intersect(pixels(a), pixels(b));
                EXPECT_TRUE(both.size().x <= 1 || both.size().y <= 1)
                    << a.path() << " and " << b.path() << " overlap";
            }
    }
}

}  // namespace
}  // namespace zd::test
