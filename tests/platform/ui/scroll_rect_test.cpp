#include "platform/ui/scroll_rect.h"

#include "ui_fixture.h"

namespace zd::test {
namespace {

// A 400 x 200 view over a 1200 x 200 strip of level buttons whose left edge starts at the
// view's left edge.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Object* view = box(canvas(), "Levels", {0, 0}, {400, 200});
        view->add_component<Image>();
        scroll = view->add_component<ScrollRect>();
        scroll->vertical = false;
        content = &rect_transform_of(*engine.create_object("Content", view));
        content->anchor_min = content->anchor_max = content->pivot = {0, 0.5f};
        content->size_delta = {1200, 200};
        scroll->content = ref(content);
    }
    float x() { return content->anchored_position().x; }
    // A drag from the view's centre, one step of `step` pixels a frame.
    void drag(float step, int steps) {
        const Vec2 p = pixel({0, 0});
        events->pointer_down(p.x, p.y);
        for (int i = 1; i <= steps; ++i) {
            events->pointer_move(p.x + step * float(i), p.y);
            frames(1);
        }
        events->pointer_up(p.x + step * float(steps), p.y);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, ContentPositionIsSettableAsAnchoredOrNormalized) {
    std::vector<Vec2> reported;
    scroll->value_changed.add_listener([&](Vec2 v) { reported.push_back(v); });
    frames(1);
    EXPECT_FLOAT_EQ(scroll->horizontal_normalized_position(), 0);
    const struct {
        float normalized;
        float anchored_x;
    } cases[] = {{1, -800}, {0.5f, -400}, {0.25f, -200}, {0, 0}};
    for (const auto& k : cases) {
        scroll->set_horizontal_normalized_position(k.normalized);
        EXPECT_NEAR(x(), k.anchored_x, 1e-3f);
        content->set_anchored_position({k.anchored_x, 0});
        EXPECT_NEAR(scroll->horizontal_normalized_position(), k.normalized, 1e-5f);
    }
    content->set_anchored_position({-600, 0});
    frames(1);
    ASSERT_EQ(reported.size(), 1u);  // once per frame the content moved
    EXPECT_NEAR(reported[0].x, 0.75f, 1e-5f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFinger) {
    ui::set_screen(1920, 1080);  // 1.5 pixels a unit
    scroll->inertia = false;
    drag(-30, 5);
    EXPECT_NEAR(x(), -100, 1e-3f);

    // Pulled past its edge, the content follows less than the finger, then springs back.
    content->set_anchored_position({0, 0});
    drag(30, 5);
    EXPECT_GT(x(), 10);
    EXPECT_LT(x(), 60);
    frames(60);
    EXPECT_NEAR(x(), 0, 0.5f);
}

TEST_F(ScrollRectTest, AFlingCarriesOnAndSlowsDown) {
    scroll->movement_type = MovementType::clamped;
    drag(-20, 5);
    const float released = x();
    frames(10);
    const float later = x();
    EXPECT_LT(later, released - 20);  // still moving after the finger left
    frames(10);
    EXPECT_LT(later - x(), released - later);  // ever slower
    frames(600);
    EXPECT_EQ(scroll->velocity(), Vec2(0.0f));

    drag(-200, 5);  // a hard fling stops at the end of the strip
    frames(120);
    EXPECT_NEAR(x(), -800, 1e-3f);
}

}  // namespace
}  // namespace zd::test
