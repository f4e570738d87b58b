/*
 * Checks how canvases and rectangles turn anchors, pivots, sizes and offsets into screen pixels,
 * and how moves made through the object's transform come back as anchored positions. The canvas
 * scale links the two: anchored positions and sizes stay in canvas units, while world corners and
 * object positions are pixels with the origin at the bottom left. Expected values are worked out
 * for the 1280 x 720 screen, where a unit is one pixel, or for 1920 x 1080, where it is 1.5.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/content.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

void expect_near(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, CanvasScaleFollowsTheScreen) {
    // Scale 1 belongs to 1280 x 720. Match 0 follows the width alone and match 1 the height alone,
    // so 2560 x 720 gives 2 and 1. In between the two ratios blend as powers, not as an average:
    // at 0.5 the result is the square root of 2 x 1, about 1.414, where an average would give 1.5.
    const struct {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1280, 720}, 0, 1},   {{1920, 1080}, 0, 1.5f}, {{1920, 1080}, 1, 1.5f},
        {{2560, 720}, 0, 2},   {{2560, 720}, 1, 1},     {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        {{640, 720}, 0, 0.5f},
    };
    Canvas* c = canvas()->get_component<Canvas>();
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.screen.x << "x" << k.screen.y << " match " << k.match);
        ui::set_screen(int(k.screen.x), int(k.screen.y));
        c->match_width_or_height = k.match;
        EXPECT_NEAR(c->scale(), k.scale, 1e-4f);
        const std::array<Vec2, 4> corners = rect_transform_of(c->object()).world_corners();
        expect_near(corners[0], {0, 0});  // the canvas covers the screen exactly
        expect_near(corners[2], k.screen);
    }
    c->scale_mode = CanvasScaleMode::constant_pixel_size;
    // The screen is still 640 x 720 from the last case, which would scale by 0.5 or 1. In this
    // mode the factor is used as it stands.
    c->scale_factor = 2;
    EXPECT_FLOAT_EQ(c->scale(), 2);
}

TEST_F(RectTransformTest, AnchorsPlaceRectanglesOnTwoScreens) {
    Object* root = canvas();
    RectTransform& badge = rect_transform_of(*engine.create_object("Badge", root));
    badge.anchor_min = badge.anchor_max = badge.pivot = {1, 1};  // the top-right corner
    badge.size_delta = {100, 50};
    badge.set_anchored_position({-10, -10});
    RectTransform& panel = rect_transform_of(*engine.create_object("Panel", root));
    // With the anchors spread over the whole parent, size_delta is added to the parent's size
    // instead of being the size: 1280 - 40 gives 1240 and 720 - 40 gives 680. On the larger screen
    // the margin of 20 units becomes 30 pixels.
    panel.anchor_min = {0, 0};
    panel.anchor_max = {1, 1};
    panel.size_delta = {-40, -40};  // a 20-unit margin all round

    const struct {
        Vec2 screen;
        Vec2 badge_min, badge_max, panel_min, panel_max;
    } cases[] = {
        {{1280, 720}, {1170, 660}, {1270, 710}, {20, 20}, {1260, 700}},
        {{1920, 1080}, {1755, 990}, {1905, 1065}, {30, 30}, {1890, 1050}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.screen.x << "x" << k.screen.y);
        ui::set_screen(int(k.screen.x), int(k.screen.y));
        expect_near(badge.world_corners()[0], k.badge_min);
        expect_near(badge.world_corners()[2], k.badge_max);
        expect_near(Vec2(badge.object().position()), k.badge_max);  // the pivot is the corner
        expect_near(panel.world_corners()[0], k.panel_min);
        expect_near(panel.world_corners()[2], k.panel_max);
        expect_near(badge.anchored_position(), {-10, -10});
        expect_near(panel.size(), {1240, 680});  // canvas units do not change with the screen
    }
}

TEST_F(RectTransformTest, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    ui::set_screen(1920, 1080);
    Object* o = box(canvas(), "Panel", {100, 50}, {200, 100});
    RectTransform& rt = rect_transform_of(*o);
    // World positions are pixels, so this move of 30 and -15 is 20 and -10 units, taking (100, 50)
    // to (120, 40). The local move below is already in canvas units and is added unscaled.
    o->set_position(o->position() + Vec3(30, -15, 0));  // 1.5 pixels a unit
    expect_near(rt.anchored_position(), {120, 40});
    o->set_local_position(o->local_position() + Vec3(5, 5, 0));
    expect_near(rt.anchored_position(), {125, 45});
    ui::set_screen(1280, 720);
    frames(1);  // canvases lay out again at the end of each frame
    expect_near(Vec2(o->position()), Vec2(640 + 125, 360 + 45));
}

TEST_F(RectTransformTest, TemplatesPlaceTheirRectanglesByDataOrByPosition) {
    Content& content = engine.content();
    content.add_template("ui/coin", content.parse_object(Value::parse(R"({"name": "Coin",
        "components": [{"type": "RectTransform", "anchoredPosition": [50, 20]},
                       {"type": "Image"}]})"),
                                                         "coin.json", ""));
    Object* root = canvas();
    Object* by_data = content.build(engine, *content.find_template("ui/coin"), root, "coin.json");
    expect_near(Vec2(by_data->position()), {690, 380});
    // The position given here wins over the template's anchoredPosition. It is in pixels from the
    // bottom left, so the anchored position is measured back from the canvas centre: 100 - 640 =
    // -540 and 200 - 360 = -160.
    Object* by_position =
        engine.instantiate(TemplateRef{"ui/coin"}, {100, 200, 0}, Quat{1, 0, 0, 0}, root);
    expect_near(Vec2(by_position->position()), {100, 200});
    expect_near(rect_transform_of(*by_position).anchored_position(), {-540, -160});
}

TEST_F(RectTransformTest, LocalRotationAndScaleShapeTheRectangle) {
    Object* o = box(canvas(), "Popup", {0, 0}, {100, 50});
    o->set_local_scale({0.5f, 0.5f, 1});
    RectTransform& rt = rect_transform_of(*o);
    std::array<Vec2, 4> c = rt.world_corners();
    expect_near(c[0], {615, 347.5f});  // shrunk around the centred pivot
    expect_near(c[2], {665, 372.5f});
    o->set_local_scale({1, 1, 1});
    o->set_local_euler({0, 0, 90});
    c = rt.world_corners();
    // After a quarter turn corner 0 is no longer the lowest and leftmost, so the size is taken
    // from the bounds of all four corners. Width and height swap while the centred pivot stays
    // put.
    const ui::Rect2 b = ui::bounds_of(c);
    expect_near(b.size(), {50, 100});
    expect_near(b.center(), {640, 360});
}


// One layout pass reaches every rectangle of the tree: hidden ones too (game code reads the
// places of hidden markers), and a canvas inside another stays inside it.
TEST_F(RectTransformTest, LayoutReachesHiddenAndNestedRectangles) {
    Object* root = canvas();
    auto place = [&](Object* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at) {
        RectTransform& rt = rect_transform_of(*engine.create_object(name, parent));
        rt.anchor_min = rt.anchor_max = rt.pivot = anchor;
        rt.size_delta = size;
        rt.set_anchored_position(at);
        return &rt.object();
    };
    RectTransform& panel = rect_transform_of(*engine.create_object("Panel", root));
    panel.anchor_min = {0, 0};
    panel.anchor_max = {1, 1};
    panel.size_delta = {-40, -40};
    Object* marker = place(&panel.object(), "Marker", {1, 1}, {20, 20}, {-10, -10});
    marker->set_active(false);
    // Inner's pivot is its bottom-right corner. The panel's right edge is at 1260 and its bottom
    // at 20, so the pivot lands on (1240, 40) and Inner's left edge on 1040. Dot, 5 units in from
    // the bottom left, is then at (1045, 45). A nested canvas that covered the screen would put it
    // at (5, 5).
    Object* inner = place(&panel.object(), "Inner", {1, 0}, {200, 100}, {-20, 20});
    inner->add_component<Canvas>();
    Object* dot = place(inner, "Dot", {0, 0}, {4, 4}, {5, 5});
    frames(1);
    expect_near(Vec2(marker->position()), {1250, 690});
    expect_near(Vec2(dot->position()), {1045, 45});

    // The margin grows from 20 to 70 units, so everything anchored to the panel's right edge must
    // move 50 pixels left, Dot included, although it hangs two levels down.
    panel.size_delta = {-140, -140};
    frames(1);
    expect_near(Vec2(marker->position()), {1200, 640});
    expect_near(Vec2(inner->position()), {1190, 90});
    expect_near(Vec2(dot->position()), {995, 95});
}

}  // namespace
}  // namespace zd::test
