// The keyboard and gamepad side of the menus: what the focus can reach, where Escape goes, how
// a modal takes the focus and gives it back, and how the focus shows.

#include "platform/ui/draw_list.h"
#include "platform/ui/mask.h"
#include "platform/ui/navigation.h"
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

using NavigationTest = UiTest;

// The listener holds its own share of the counter, so the count stays valid whichever goes first,
// the button or the caller's pointer.
std::shared_ptr<int> count_clicks(Button* b) {
    auto n = std::make_shared<int>(0);
    b->on_click.add_listener([n] { ++*n; });
    return n;
}

// Starts with the notice hidden: BUY opens it and OK closes it. The clicks on BACK are counted to
// show whether a key got past the notice.
class ModalScreen : public NavigationTest {
protected:
    // A screen with BUY and a back-marked BACK under a modal notice whose OK closes it.
    void SetUp() override {
        NavigationTest::SetUp();
        Object* root = canvas();
        back = button(root, "Back", {-400, 300});
        back->back_key = true;
        buy = button(root, "Buy", {0, -100});
        // As large as the canvas and added after BACK and BUY, so it lies over both while it is
        // active.
        notice = image(root, "Notice", {0, 0}, {1280, 720})->object_ptr();  // the dim backdrop
        ok = button(notice, "Ok", {0, 0});
        // OK has both marks: it takes the focus when the notice opens, and Escape presses it.
        ok->first_focus = ok->back_key = true;
        ok->on_click.add_listener([this] { notice->set_active(false); });
        notice->set_active(false);
        back_clicks = count_clicks(back);
        buy->on_click.add_listener([this] { notice->set_active(true); });
    }
    Button *back = nullptr, *buy = nullptr, *ok = nullptr;
    Object* notice = nullptr;
    std::shared_ptr<int> back_clicks;
};

TEST_F(ModalScreen, AModalTakesTheFocusAndTheKeysAndGivesThemBack) {
    events->key(UiKey::down);  // the first key shows the focus
    // No widget on this screen is marked for first focus, so the highest one is chosen: BACK at y
    // = 300 over BUY at -100.
    EXPECT_EQ(events->selected(), back->object_ptr()) << "on the top-most widget";
    events->key(UiKey::down);
    EXPECT_EQ(events->selected(), buy->object_ptr());
    EXPECT_TRUE(events->focus_shown());
    events->key(UiKey::enter);
    // Enter only makes the notice active. A frame is run before the focus is read, and again after
    // OK has closed it.
    frames(1);
    EXPECT_EQ(events->selected(), ok->object_ptr()) << "the notice took the focus";
    EXPECT_EQ(ui::reachable_selectables(engine), std::vector<Selectable*>{ok});
    // The arrows count as handled even though there is nowhere to go.
    for (UiKey k : {UiKey::up, UiKey::down, UiKey::left, UiKey::right})
        EXPECT_TRUE(events->key(k));
    EXPECT_EQ(events->selected(), ok->object_ptr()) << "nothing behind the notice is reachable";
    events->key(UiKey::enter);
    EXPECT_EQ(*back_clicks, 0) << "the keys never reached BACK behind the notice";
    frames(1);
    // Back to BUY, which opened the notice, and not to BACK, where a fresh start would put it.
    EXPECT_EQ(events->selected(), buy->object_ptr()) << "the focus came back where it was";
}

TEST_F(ModalScreen, EscapePressesTheTopmostBackKey) {
    notice->set_active(true);
    // BACK and OK are both marked as back keys here, and the one on top has to win.
    EXPECT_TRUE(events->key(UiKey::escape));
    EXPECT_FALSE(notice->active_self()) << "Escape closed the notice";
    EXPECT_EQ(*back_clicks, 0);
    EXPECT_TRUE(events->key(UiKey::gamepad_b));
    EXPECT_EQ(*back_clicks, 1) << "then went back one screen";
    back->back_key = false;
    // False tells the caller that no widget used the key.
    EXPECT_FALSE(events->key(UiKey::escape)) << "with no back key on screen the key is left alone";
}

TEST_F(NavigationTest, TheFocusStartsOnTheMarkedWidgetAndArrowsPreferWidgetsInLine) {
    Object* root = canvas();
    Button* top = button(root, "Top", {0, 250});
    Button* play = button(root, "Play", {0, 0});
    Button* right_low = button(root, "RightLow", {200, -60});
    Button* right_far = button(root, "RightFar", {500, 0});
    button(root, "BelowOff", {160, -200});
    button(root, "Hidden", {0, -250})->interactable = false;
    play->first_focus = true;
    EXPECT_EQ(ui::first_selectable(engine), play);
    play->first_focus = false;
    EXPECT_EQ(ui::first_selectable(engine), top) << "unmarked: the top-most widget";

    // Positions have y upwards, so {0, -1} means down. To the right of Play, RightLow is about 209
    // away and RightFar 500, yet RightFar wins because it is level with Play. Downwards the only
    // widget in line is not interactable, so the nearest other one is taken: RightLow at about 209
    // before BelowOff at about 256.
    const struct {
        Button* from;
        Vec2 direction;
        Button* to;
    } moves[] = {
        {play, {1, 0}, right_far},   // in line beats a nearer one off the line
        {right_far, {-1, 0}, play},
        {play, {0, -1}, right_low},  // none in line: the nearest; the non-interactable one is skipped
        {top, {0, -1}, play},
        {top, {0, 1}, nullptr},      // nothing above
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.from->object().name());
        EXPECT_EQ(ui::navigate(engine, *m.from, m.direction), m.to);
    }
}

TEST_F(NavigationTest, MovingTheFocusScrollsItsListIntoView) {
    Object* view = image(canvas(), "Levels", {0, 0}, {400, 120})->object_ptr();
    view->add_component<Mask>();
    auto* list = view->add_component<ScrollRect>();
    list->vertical = false;
    // The content is 1200 wide in a view of 400. Shifted by 400, its left edge meets the view's
    // left edge, so the list starts at its beginning.
    Object* content = box(view, "Content", {400, 0}, {1200, 120});
    list->content = ref(&rect_transform_of(*content));
    std::vector<Button*> levels;
    // Level4 is centred at -100 in the content and so at 300 from the view's centre, past the edge
    // at 200. The list has to scroll to show it.
    for (int i = 0; i < 8; ++i)
        levels.push_back(button(content, "Level" + std::to_string(i + 1), {-550.0f + i * 150, 0}));
    EXPECT_EQ(ui::reachable_selectables(engine).size(), levels.size()) << "scrolled out, not gone";
    events->set_selected(levels[0]->object_ptr());
    for (int i = 1; i < 8; ++i) {
        events->key(UiKey::right);
        ASSERT_EQ(events->selected(), levels[static_cast<std::size_t>(i)]->object_ptr());
        // The corners are read after a frame, once the list has had the chance to scroll.
        frames(1);
        const auto shown = ui::bounds_of(rect_transform_of(*view).world_corners());
        const auto at = ui::bounds_of(rect_transform_of(levels[static_cast<std::size_t>(i)]->object()).world_corners());
        // Half a pixel of slack on both sides absorbs rounding in the scroll position.
        EXPECT_GE(at.min.x, shown.min.x - 0.5f);
        EXPECT_LE(at.max.x, shown.max.x + 0.5f) << "level " << i + 1 << " shows whole";
    }
}

TEST_F(NavigationTest, TheFocusFrameShowsForKeysAndGoesWithTheMouse) {
    Object* root = canvas();
    button(root, "A", {0, 0});
    // The count without a frame is the baseline. The frame's items come after it in the list, so
    // it is drawn over the widgets, and everything from this index on belongs to it.
    const std::size_t plain = ui::build_draw_list(engine).size();
    events->key(UiKey::down);
    const std::vector<UiDrawItem> framed = ui::build_draw_list(engine);
    ASSERT_EQ(framed.size(), plain + 8) << "two rings of four sides";
    ui::Rect2 frame = framed.back().bounds();
    for (std::size_t i = plain; i < framed.size(); ++i) {
        frame.min = glm::min(frame.min, framed[i].bounds().min);
        frame.max = glm::max(frame.max, framed[i].bounds().max);
    }
    EXPECT_GT(frame.size().x, 100) << "around the widget";
    EXPECT_GT(frame.size().y, 40);
    // The point is in a corner, far from the button in the middle, so it is the movement itself
    // that hides the frame and not hovering over a widget.
    events->pointer_move(5, 5);
    EXPECT_FALSE(events->focus_shown());
    EXPECT_EQ(ui::build_draw_list(engine).size(), plain);
}

}  // namespace
}  // namespace zd::test
