/*
 * Feeds pointer and key input to the event system and checks which button is pressed, clicked,
 * selected or tinted as a result. A press goes to the topmost raycast target and climbs from there
 * to a button; the release decides whether it becomes a click, unless a drag has taken it over.
 * Keys move the same selection that clicks set. Pointer input takes effect immediately, while
 * tints and destroyed objects need a frame, which is why some tests call frames() and others do
 * not.
 */
#include "platform/ui/event_system.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/driver_ops.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

using EventSystemTest = UiTest;

// The listener holds its own share of the counter, so the count stays valid whether the button or
// the test lets go of it first.
std::shared_ptr<int> count_clicks(Button* b) {
    auto n = std::make_shared<int>(0);
    b->on_click.add_listener([n] { ++*n; });
    return n;
}

TEST_F(EventSystemTest, TheTopmostRaycastTargetTakesThePress) {
    enum class Cover { none, image, image_not_target, group_letting_through, higher_canvas };
    const struct {
        const char* name;
        Cover cover;
        int clicks;
    } cases[] = {
        {"nothing over the button", Cover::none, 1},
        {"a panel drawn over it", Cover::image, 0},
        {"a picture that is not a raycast target", Cover::image_not_target, 1},
        {"a panel in a group that lets the pointer through", Cover::group_letting_through, 1},
        {"a panel on a canvas sorted above", Cover::higher_canvas, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Object* root = canvas("Menu");
        Button* play = button(root, "Play", {0, 0});
        auto clicks = count_clicks(play);
        Object* extra_canvas = nullptr;
        Object* cover_parent = root;
        // The popup is a separate root with a higher sorting order, and it has to be remembered
        // because destroying the menu does not remove it.
        if (k.cover == Cover::higher_canvas) cover_parent = extra_canvas = canvas("Popup", 5);
        if (k.cover != Cover::none) {
            // The cover spans x -130..170, so it lies over the tap at the centre. Being added
            // after the button, it is drawn above it.
            Image* cover = image(cover_parent, "Cover", {20, 0}, {300, 300});
            cover->raycast_target = k.cover != Cover::image_not_target;
            if (k.cover == Cover::group_letting_through)
                cover->object().add_component<CanvasGroup>()->blocks_raycasts = false;
        }
        tap({0, 0});
        EXPECT_EQ(*clicks, k.clicks);
        engine.destroy(root);
        if (extra_canvas) engine.destroy(extra_canvas);
        // Runs a frame after the destroy calls, so that the next case starts without this case's
        // button or cover under the pointer.
        frames(1);
    }
}

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    Object* root = canvas();
    Button* a = button(root, "A", {-100, 0});
    Button* b = button(root, "B", {100, 0});
    auto a_clicks = count_clicks(a);
    auto b_clicks = count_clicks(b);
    // The label has an image of its own and is therefore hit first, although it has no Button.
    box(a->object_ptr(), "Label", {0, 0}, {80, 20})->add_component<Image>();

    tap({-100, 5});  // on the label: the press climbs to the button
    EXPECT_EQ(*a_clicks, 1);
    EXPECT_EQ(events->selected(), a->object_ptr());

    // The press lands on A and the release on B, so neither button gets a click and A's count
    // stays at the 1 from the tap above.
    const Vec2 from = pixel({-100, 0}), to = pixel({100, 0});
    events->pointer_down(from.x, from.y);
    EXPECT_TRUE(a->is_pressed());
    events->pointer_up(to.x, to.y);  // released over the other button
    EXPECT_FALSE(a->is_pressed());
    EXPECT_EQ(*a_clicks, 1);
    EXPECT_EQ(*b_clicks, 0);

    const Vec2 empty = pixel({0, 200});
    events->pointer_down(empty.x, empty.y);
    events->pointer_up(empty.x, empty.y);
    EXPECT_EQ(events->selected(), nullptr);  // a press on nothing clears the selection
}

TEST_F(EventSystemTest, InactiveOrNonInteractableButtonsRefuseClicks) {
    Object* root = canvas();
    Button* b = button(root, "Go", {0, 0});
    auto clicks = count_clicks(b);
    // Each case blocks the same button in one way and then undoes it. The undo matters: a leftover
    // block would change the error of the next case or stop the final click.
    const struct {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> mend;
        std::string error;
    } cases[] = {
        {"not interactable", [&] { b->interactable = false; }, [&] { b->interactable = true; },
         "the button \"Canvas/Go\" is not interactable"},
        {"in a group that is not interactable",
         [&] { root->add_component<CanvasGroup>()->interactable = false; },
         [&] {
             // The group was added for this case, so it is removed again and a frame is run before
             // the next one.
             engine.destroy(root->get_component<CanvasGroup>());
             frames(1);
         },
         "the button \"Canvas/Go\" is not interactable"},
        {"inside an inactive panel", [&] { root->set_active(false); },
         [&] { root->set_active(true); }, "the button \"Canvas/Go\" is not active"},
        {"with its Button switched off", [&] { b->set_enabled(false); },
         [&] { b->set_enabled(true); }, "the Button of \"Canvas/Go\" is disabled"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        k.spoil();
        tap({0, 0});
        // A tap on a blocked button is simply ignored, whereas ui_click returns the reason as
        // text. An empty optional means that the click went through.
        EXPECT_EQ(ui::ui_click(b->object()), k.error);
        EXPECT_EQ(*clicks, 0);
        k.mend();
    }
    EXPECT_EQ(ui::ui_click(b->object()), std::nullopt);
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(events->selected(), b->object_ptr());  // as a real click selects it
    EXPECT_EQ(ui::ui_click(*root), "\"Canvas\" has no Button");
}

TEST_F(EventSystemTest, DraggingAListCancelsThePressOfTheButtonUnderTheFinger) {
    Object* view = box(canvas(), "Levels", {0, 0}, {400, 200});
    auto* scroll = view->add_component<ScrollRect>();
    view->add_component<Image>();
    scroll->vertical = false;
    // With no limits on the movement, the content ends exactly where the finger leaves it, so its
    // position can be checked as a plain number.
    scroll->movement_type = MovementType::unrestricted;
    Object* content = box(view, "Content", {0, 0}, {1200, 200});
    scroll->content = ref(&rect_transform_of(*content));
    Button* level = button(content, "Level1", {0, 0});
    auto clicks = count_clicks(level);

    const Vec2 start = pixel({0, 0});
    events->pointer_down(start.x, start.y);
    events->pointer_move(start.x - 4, start.y);  // below the drag threshold: still a press
    EXPECT_TRUE(level->is_pressed());
    // 60 pixels is past the drag threshold. The list takes over and the button loses its pressed
    // state before the release, so letting go does not click.
    events->pointer_move(start.x - 60, start.y);
    EXPECT_FALSE(level->is_pressed());
    EXPECT_TRUE(scroll->dragging());
    events->pointer_up(start.x - 80, start.y);
    EXPECT_EQ(*clicks, 0);
    EXPECT_FALSE(scroll->dragging());
    // The content moves by the whole distance from the press, 80 pixels: the part below the
    // threshold is not lost, and the release position counts as the last move.
    EXPECT_NEAR(rect_transform_of(*content).anchored_position().x, -80, 1e-3f);

    tap({-80, 0});  // the button moved with the list and still clicks where it now is
    EXPECT_EQ(*clicks, 1);
}

TEST_F(EventSystemTest, KeyboardMovesTheSelectionAndSubmitsIt) {
    // A 2 x 2 grid with a disabled fifth button to the right, and a back listener.
    Object* root = canvas();
    Button* tl = button(root, "TopLeft", {-100, 50});
    Button* tr = button(root, "TopRight", {100, 50});
    Button* bl = button(root, "BottomLeft", {-100, -50});
    Button* br = button(root, "BottomRight", {100, -50});
    button(root, "Off", {300, -50})->interactable = false;
    auto br_clicks = count_clicks(br);
    int backs = 0;
    events->on_back.add_listener([&] { ++backs; });

    const struct {
        UiKey key;
        Button* selected;
    } steps[] = {
        {UiKey::down, tl},                       // nothing selected yet: navigation starts top-left
        {UiKey::right, tr}, {UiKey::right, tr},  // nothing interactable further right
        {UiKey::down, br},  {UiKey::left, bl},  {UiKey::up, tl},
        {UiKey::down, bl},  {UiKey::right, br},
    };
    // The steps build on each other, each starting from the selection the previous one left. A key
    // with nowhere to go, such as the second right, keeps the selection.
    for (const auto& s : steps) {
        events->key(s.key);
        EXPECT_EQ(events->selected(), s.selected->object_ptr()) << s.selected->object().name();
    }
    events->key(UiKey::enter);
    events->key(UiKey::gamepad_a);
    // Enter and the gamepad's A each submit the selected button once.
    EXPECT_EQ(*br_clicks, 2);
    events->key(UiKey::escape);
    events->key(UiKey::gamepad_b);
    EXPECT_EQ(backs, 2);
    br->object().set_active(false);
    events->key(UiKey::space);  // a hidden selection is not clicked
    EXPECT_EQ(*br_clicks, 2);

    // Nearness counts, but so does lying in the direction pressed.
    Button* near = button(root, "Near", {-90, -10}, {10, 10});
    events->set_selected(tl->object_ptr());
    events->key(UiKey::right);
    EXPECT_EQ(events->selected(), tr->object_ptr());
    events->set_selected(tl->object_ptr());
    events->key(UiKey::down);
    EXPECT_EQ(events->selected(), near->object_ptr());
}

TEST_F(EventSystemTest, PressedAndHighlightedStatesTintTheButton) {
    Object* o = box(canvas(), "Tint", {0, 0}, {100, 40});
    auto* b = o->add_component<Button>();
    Graphic* g = o->add_component<Image>();  // added after the button: found when it starts
    // With no fade, a single frame is enough for the tint to reach its final colour; otherwise the
    // comparisons would meet a blend.
    b->fade_duration = 0;
    const Vec2 p = pixel({0, 0});
    events->pointer_move(p.x, p.y);
    frames(1);
    EXPECT_EQ(b->target_graphic.get(), g);
    // The pointer is over the button without a press, which gives the highlighted colour.
    EXPECT_EQ(g->tint, b->highlighted_color);
    events->pointer_down(p.x, p.y);
    frames(1);
    EXPECT_EQ(g->tint, b->pressed_color);
    events->pointer_up(p.x, p.y);
    // The pointer is still over the button after the release, so this also shows that the disabled
    // colour wins over the highlighted one.
    b->interactable = false;
    frames(1);
    EXPECT_EQ(g->tint, b->disabled_color);
    EXPECT_EQ(g->color, Color{});  // the colour itself is left alone
}

}  // namespace
}  // namespace zd::test
