/*
 * Checks the flat list of draw items that build_draw_list() makes from the canvas tree: their
 * order, rectangles, clipping, colours and texture coordinates. Each test builds a small tree with
 * the fixture's helpers, builds the list and compares its items, and a later change to a component
 * is checked by building the list again. Widgets are placed relative to the centre of their
 * parent, while items are in screen pixels with y growing downwards. A canvas child at (0, 0) is
 * therefore centred on (640, 360), and one 100 wide spans 590 to 690.
 */
#include "platform/ui/draw_list.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/raw_image.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

using DrawListTest = UiTest;

void expect_rect(const ui::Rect2& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// The order is left, top, right, bottom with v = 0 at the top of the picture, so its bottom
// quarter is {0, 0.75, 1, 1}.
void expect_uv(Vec4 uv, Vec4 expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(uv[i], expected[i], 1e-5f) << i;
}

TEST_F(DrawListTest, CanvasesDrawInSortingOrderThenTreeOrder) {
    // Top is created first but sorts last, so a list in order of creation would fail.
    Object* top = canvas("Top", 1);
    Object* bottom = canvas("Bottom", 0);
    // The red value serves as a name: it is what tells the items apart in the finished list.
    auto tag = [](Image* img, float red) {
        img->color = {red, 0, 0, 1};
        return img;
    };
    tag(image(top, "A", {0, 0}, {10, 10}), 0.4f);
    Image* b1 = tag(image(bottom, "B1", {0, 0}, {10, 10}), 0.1f);
    tag(image(b1->object_ptr(), "B1child", {0, 0}, {10, 10}), 0.2f);
    tag(image(bottom, "B2", {0, 0}, {10, 10}), 0.3f);
    // Three ways to be left out follow: an inactive object, a disabled image and a disabled
    // canvas. Their 0.9, 0.8 and 0.7 must not turn up.
    tag(image(bottom, "Hidden", {0, 0}, {10, 10}), 0.9f)->object().set_active(false);
    tag(image(bottom, "Off", {0, 0}, {10, 10}), 0.8f)->set_enabled(false);
    Object* switched_off = canvas("SwitchedOff", 2);
    tag(image(switched_off, "C", {0, 0}, {10, 10}), 0.7f);
    switched_off->get_component<Canvas>()->set_enabled(false);

    std::vector<float> order;
    for (const UiDrawItem& item : ui::build_draw_list(engine)) order.push_back(item.color.r);
    EXPECT_EQ(order, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(DrawListTest, MasksClipAndGroupsFadeTheirSubtree) {
    Object* root = canvas();
    Object* view = box(root, "View", {0, 0}, {200, 100});
    view->add_component<Image>();
    view->add_component<Mask>()->show_mask_graphic = false;
    view->add_component<CanvasGroup>()->alpha = 0.5f;
    // The view covers 540..740 by 310..410. This box is centred 100 further right and covers
    // 640..840 by 260..460, so the two overlap in 640..740 by 310..410.
    Object* inner = box(view, "Inner", {100, 0}, {200, 200});
    inner->add_component<Mask>();
    inner->add_component<Image>()->color = {1, 1, 1, 0.8f};
    image(inner, "Picture", {0, 0}, {400, 400});

    const std::vector<UiDrawItem> items = ui::build_draw_list(engine);
    ASSERT_EQ(items.size(), 2u);  // the view's own graphic is hidden by its mask
    // The first item is the inner box's own image. A mask clips what is below it and not its own
    // graphic, so only the view's rectangle applies here.
    ASSERT_TRUE(items[0].scissor);
    expect_rect(*items[0].scissor, {540, 310}, {740, 410});
    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
    ASSERT_TRUE(items[1].scissor);  // both masks: the overlap of the two rectangles
    expect_rect(*items[1].scissor, {640, 310}, {740, 410});
    // The group's 0.5 reaches the whole subtree, but an image's own alpha stays with it: 0.8 * 0.5
    // = 0.4 for the inner image, 1 * 0.5 for the picture below it.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);

    // The pointer is clipped the same way: outside the view the picture is not there.
    const Vec2 outside = pixel({-150, 0});
    events->pointer_down(outside.x, outside.y);
    EXPECT_EQ(events->object_at(outside.x, outside.y), nullptr);
    // This point is inside both masks and over both images, and the one drawn last gets it.
    EXPECT_EQ(events->object_at(700, 360)->name(), "Picture");
}

TEST_F(DrawListTest, FilledImagesShowTheirShare) {
    Image* img = image(canvas(), "Bar", {0, 0}, {100, 100});  // pixels 590..690, 310..410
    img->sprite.name = "ui/bar.png";
    // A quarter of the 100 pixels is 25, so the bar covers 590..615 from the left or 665..690 from
    // the right. The texture is cut by the same share, which keeps the picture from being
    // squeezed.
    img->fill_amount = 0.25f;
    const struct {
        const char* name;
        ImageType type;
        FillMethod method;
        int origin;
        Vec2 min, max;
        Vec4 uv;
        bool radial;
    } cases[] = {
        {"simple ignores the fill",
         ImageType::simple,
         FillMethod::horizontal,
         0,
         {590, 310},
         {690, 410},
         {0, 0, 1, 1},
         false},
        {"from the left",
         ImageType::filled,
         FillMethod::horizontal,
         0,
         {590, 310},
         {615, 410},
         {0, 0, 0.25f, 1},
         false},
        {"from the right",
         ImageType::filled,
         FillMethod::horizontal,
         1,
         {665, 310},
         {690, 410},
         {0.75f, 0, 1, 1},
         false},
        {"from the bottom",
         ImageType::filled,
         FillMethod::vertical,
         0,
         {590, 385},
         {690, 410},
         {0, 0.75f, 1, 1},
         false},
        {"from the top",
         ImageType::filled,
         FillMethod::vertical,
         1,
         {590, 310},
         {690, 335},
         {0, 0, 1, 0.25f},
         false},
        {"radial",
         ImageType::filled,
         FillMethod::radial360,
         2,
         {590, 310},
         {690, 410},
         {0, 0, 1, 1},
         true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        img->image_type = k.type;
        img->fill_method = k.method;
        img->fill_origin = k.origin;
        const std::vector<UiDrawItem> items = ui::build_draw_list(engine);
        ASSERT_EQ(items.size(), 1u);
        expect_rect(items[0].bounds(), k.min, k.max);
        expect_uv(items[0].uv, k.uv);
        EXPECT_EQ(items[0].fill.active(), k.radial);
        // A radial fill cannot be shown by a smaller rectangle, so the quad stays whole and the
        // item carries the amount and origin.
        if (k.radial) {
            EXPECT_FLOAT_EQ(items[0].fill.amount, 0.25f);
            EXPECT_EQ(items[0].fill.origin, 2);
        }
        EXPECT_EQ(items[0].texture.asset, "ui/bar.png");  // no picture loader in tests
    }
    // The image is still of the filled type from the last case; a simple one would ignore the
    // amount and be drawn.
    img->fill_amount = 0;
    EXPECT_TRUE(ui::build_draw_list(engine).empty());
}

// A wide rounded button keeps round ends: its corners stay the sprite's corners at the
// border size whatever the width, and only the edges and the middle stretch.
TEST_F(DrawListTest, SlicedImagesKeepTheirCornersAtAnySize) {
    Image* img = image(canvas(), "Button", {0, 0}, {300, 60});  // pixels 490..790, 330..390
    img->sprite.name = "rounded";
    img->image_type = ImageType::sliced;
    std::vector<UiDrawItem> items = ui::build_draw_list(engine);
    // Three rows of three. The corners are 16 pixels on screen, so the columns meet at 490 + 16 =
    // 506 and 790 - 16 = 774.
    ASSERT_EQ(items.size(), 9u);
    // Bottom row first, left to right: the bottom-left corner is the sprite's bottom-left quarter.
    expect_rect(items[0].bounds(), {490, 374}, {506, 390});
    expect_uv(items[0].uv, {0, 0.75f, 0.25f, 1});
    // The index is row * 3 + column, counted from the bottom left, so 4 is the centre and 8 the
    // top-right corner.
    expect_rect(items[4].bounds(), {506, 346}, {774, 374});  // the middle stretches
    expect_uv(items[4].uv, {0.25f, 0.25f, 0.75f, 0.75f});
    expect_rect(items[8].bounds(), {774, 330}, {790, 346});
    expect_uv(items[8].uv, {0.75f, 0, 1, 0.25f});
    // Together the pieces must span exactly the button's rectangle, with none sticking out.
    ui::Rect2 all = items[0].bounds();
    for (const UiDrawItem& item : items) {
        all = {glm::min(all.min, item.bounds().min), glm::max(all.max, item.bounds().max)};
        EXPECT_EQ(item.texture.asset, "rounded");
    }
    expect_rect(all, {490, 330}, {790, 390});

    // Smaller than two borders: the corners shrink to half the short side and meet.
    img->rect_transform().size_delta = {20, 60};
    img->rect_transform().sync();
    items = ui::build_draw_list(engine);
    // A width of 20 is less than 2 * 16, so the corners become 10 in both directions. The columns
    // 630..640 and 640..650 leave nothing between them, and three rows of two remain.
    ASSERT_EQ(items.size(), 6u);  // no middle column
    expect_rect(items[0].bounds(), {630, 380}, {640, 390});

    // Without a sprite there is nothing to slice: one plain quad.
    img->sprite.name.clear();
    EXPECT_EQ(ui::build_draw_list(engine).size(), 1u);
}

TEST_F(DrawListTest, RawImagesAndPreservedAspect) {
    Object* root = canvas();
    auto picture = make_picture(2, 1, std::vector<std::uint8_t>(8, 255), "wide.png");
    auto* raw = box(root, "Raw", {0, 0}, {100, 100})->add_component<RawImage>();
    raw->set_texture(picture);
    raw->uv_rect = {0.5f, 0, 0.5f, 0.5f};  // the bottom-right quarter
    Image* icon = image(root, "Icon", {0, 0}, {100, 100});
    icon->sprite = as_asset(picture);
    icon->preserve_aspect = true;

    const std::vector<UiDrawItem> items = ui::build_draw_list(engine);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].texture.picture, picture.get());
    // uv_rect is x, y, width and height measured from the bottom, while the item counts v from the
    // top, so y 0..0.5 turns into v 0.5..1.
    expect_uv(items[0].uv, {0.5f, 0.5f, 1, 1});
    // The picture is twice as wide as it is high. In a square of 100 it keeps the full width and
    // gets a height of 50, centred on 360.
    expect_rect(items[1].bounds(), {590, 335}, {690, 385});
}

}  // namespace
}  // namespace zd::test
