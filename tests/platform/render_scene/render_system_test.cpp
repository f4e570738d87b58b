// The RenderSystem's frames, checked at the pixels where a fault would show: the objects' own
// colours, layers, cameras in depth order with their hooks, the fog switch of a map camera,
// sky and lights, the UI overlay and screenshots.

#include "platform/render_scene/render_system.h"

#include <filesystem>

#include "platform/render/render_test_util.h"
#include "platform/render_scene/driver_ops.h"
#include "platform/render_scene/light.h"
#include "platform/render_scene/material_library.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "render_scene_fixture.h"

namespace zd::test {
namespace {

using gfx::Rgba;
using gfx::testing::colour_near;

const Rgba red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
const Rgba fog_grey(128, 128, 128, 255);

// Row and column of a camera viewport's centre (rows counted from the top).
Rgba viewport_centre(const gfx::Image& image, Vec4 rect) {
    const int x = static_cast<int>((rect.x + rect.z / 2) * image.width);
    const int y = static_cast<int>((1 - rect.y - rect.w / 2) * image.height);
    return image.at(x, y);
}

// A main camera and, drawn after it, a map camera in the top-right corner that switches the
// fog off for its own picture; both look at a red box 4.5 units away, deep inside the fog.
struct MapScene {
    Camera* main;
    Camera* map;
    FogOffForMyPicture* fog_switch;
    static constexpr Vec4 corner{0.75f, 0.75f, 0.25f, 0.25f};
};

template <class Fixture>
class WithMapScene : public Fixture {
protected:
    MapScene map_scene() {
        this->system.settings().fog = {true, gfx::FogMode::Linear, 0.01f, 0,
                                       3,    {0.5f, 0.5f, 0.5f, 1}};
        this->box("Box", {0, 0, 5}, {1, 0, 0, 1});
        MapScene s;
        s.map = this->camera("Map", {0, 0, 0});  // created first, drawn second: depth decides
        s.map->depth = 1;
        s.map->rect = MapScene::corner;
        s.fog_switch = s.map->object().template add_component<FogOffForMyPicture>();
        s.main = this->camera("Main", {0, 0, 0});
        return s;
    }
};

using RenderFrames = WithMapScene<RenderSceneTest>;

TEST_F(RenderFrames, HooksRunAroundEachCameraInDepthOrderAlsoHeadless) {
    ASSERT_TRUE(system.headless());
    MapScene s = map_scene();
    frames(2);
    // "pre 1": the main camera (depth 0) has drawn; "post 2": the map has drawn too.
    EXPECT_EQ(s.fog_switch->journal,
              (std::vector<std::string>{"pre 1", "post 2", "pre 1", "post 2"}));
    EXPECT_TRUE(system.settings().fog.enabled);
    EXPECT_EQ(system.renderer().stats().cameras, 2);

    s.map->set_enabled(false);
    frames();
    EXPECT_EQ(s.fog_switch->journal.size(), 4u);
    EXPECT_EQ(system.renderer().stats().cameras, 1);
    s.map->object().set_active(false);
    s.map->set_enabled(true);
    frames();
    EXPECT_EQ(system.renderer().stats().cameras, 1);
}

// The picture written for a red box straight ahead: `error` is what screenshot() said.
void expect_box_picture(const std::optional<std::string>& error,
                        const std::filesystem::path& file) {
    ASSERT_FALSE(error) << *error;
    const auto image = gfx::read_image(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, kWidth);
    EXPECT_EQ(image->height, kHeight);
    EXPECT_TRUE(colour_near(gfx::testing::centre(*image), red));
    EXPECT_TRUE(colour_near(image->at(2, 2), blue));
}

std::filesystem::path fresh_file(const char* name) {
    const auto file = std::filesystem::path(ZD_BINARY_DIR) / "render_scene" / name;
    std::filesystem::remove(file);
    return file;
}

TEST_F(RenderFrames, HeadlessScreenshotDrawsTheCurrentFrameOffScreen) {
    camera("Main", {0, 0, 0});
    box("Box", {0, 0, 5}, {1, 0, 0, 1});
    frames();
    const auto file = fresh_file("headless_shot.png");
    const auto error = screenshot(engine, file);
    if (error && error->starts_with("no OpenGL")) GTEST_SKIP() << *error;
    expect_box_picture(error, file);
    EXPECT_TRUE(system.headless());  // the window-less run keeps its null renderer
}

TEST_F(RenderFrames, ScreenshotIntoAnUnwritablePlaceSaysSo) {
    camera("Main", {0, 0, 0});
    const auto error = screenshot(engine, "/proc/zendrift/shot.png");
    ASSERT_TRUE(error);
}

using RenderPixels = WithMapScene<GpuSceneTest>;

TEST_F(RenderPixels, ScreenshotWithTheWindowsRendererDrawsTheCurrentFrame) {
    camera("Main", {0, 0, 0});
    box("Box", {0, 0, 5}, {1, 0, 0, 1});
    frames();
    const auto file = fresh_file("window_shot.png");
    expect_box_picture(screenshot(engine, file), file);
}

TEST_F(RenderPixels, DrawsEnabledRenderersTintedAndCulledByLayer) {
    Camera* main = camera("Main", {0, 0, 0});
    MeshRenderer* r = box("Box", {0, 0, 5}, {1, 0, 0, 1});
    gfx::Image frame = picture();
    EXPECT_TRUE(colour_near(gfx::testing::centre(frame), red));
    EXPECT_TRUE(colour_near(frame.at(2, 2), blue));

    r->material().color = {1, 1, 1, 1};
    r->color = {0, 1, 0, 1};
    EXPECT_TRUE(colour_near(gfx::testing::centre(picture()), green));

    r->object().set_layer(8);
    main->culling_mask = ~(1 << 8);
    EXPECT_TRUE(colour_near(gfx::testing::centre(picture()), blue));
    main->culling_mask = -1;
    r->set_enabled(false);
    EXPECT_TRUE(colour_near(gfx::testing::centre(picture()), blue));
}

TEST_F(RenderPixels, MapCameraKeepsTheFogOutOfItsPictureOnly) {
    MapScene s = map_scene();
    const gfx::Image frame = picture();
    EXPECT_TRUE(colour_near(viewport_centre(frame, MapScene::corner), red, 8));
    EXPECT_TRUE(colour_near(gfx::testing::centre(frame), fog_grey, 8));
    EXPECT_TRUE(system.settings().fog.enabled);

    // Without its switch the map is as foggy as the main view.
    s.fog_switch->set_enabled(false);
    EXPECT_TRUE(colour_near(viewport_centre(picture(), MapScene::corner), fog_grey, 8));
}

TEST_F(RenderPixels, SkyAmbientAndLightsComeFromTheSceneSettings) {
    Camera* main = camera("Main", {0, 0, 0});
    main->clear_flags = CameraClearFlags::Skybox;
    system.settings().skybox = Asset<MaterialAsset>::load("materials/sky_env1");
    ASSERT_TRUE(system.settings().skybox);
    const Rgba sky_ahead = gfx::testing::centre(picture());
    EXPECT_FALSE(colour_near(sky_ahead, blue, 40));                 // not the clear colour
    EXPECT_TRUE(colour_near(sky_ahead, {150, 186, 205, 255}, 20));  // env 1's horizon

    MeshRenderer* lit = box("Lit", {0, 0, 5}, {1, 1, 1, 1});
    lit->material().shader = "Standard";
    system.settings().ambient = {0.5f, 0, 0, 1};
    EXPECT_TRUE(colour_near(gfx::testing::centre(picture()), {128, 0, 0, 255}));

    // A green sun shining along +z lights the face the camera sees.
    engine.create_object("Sun")->add_component<zd::Light>()->color = {0, 1, 0, 1};
    EXPECT_TRUE(colour_near(gfx::testing::centre(picture()), {128, 255, 0, 255}));
}

TEST_F(RenderPixels, UiDrawsOverTheWorldWithSpritesTextAndFills) {
    camera("Main", {0, 0, 0});
    box("Box", {0, 0, 5}, {1, 0, 0, 1});
    Object* canvas = pixel_canvas();
    auto place = [&](const char* name, Vec2 centre, Vec2 size) {
        Object* o = engine.create_object(name, canvas);
        RectTransform& rt = rect_transform_of(*o);
        rt.size_delta = size;
        rt.set_anchored_position(centre);
        return o;
    };
    // Canvas units are pixels from the screen's centre, y up.
    Image* plate = place("Plate", {0, 0}, {20, 20})->add_component<Image>();
    plate->color = {0, 1, 0, 1};
    Image* dot = place("Dot", {-60, 40}, {30, 30})->add_component<Image>();
    dot->sprite.name = "circle";
    dot->color = {1, 1, 0, 1};
    Image* quarter = place("Quarter", {55, -35}, {40, 40})->add_component<Image>();
    quarter->image_type = ImageType::filled;
    quarter->fill_origin = 2;  // from the top, clockwise
    quarter->fill_amount = 0.25f;
    Text* label = place("Label", {0, 40}, {60, 30})->add_component<Text>();
    label->text = "WWW";
    label->font_size = 24;
    label->color = {1, 1, 1, 1};

    const gfx::Image frame = picture();
    EXPECT_TRUE(colour_near(gfx::testing::centre(frame), green));
    EXPECT_TRUE(colour_near(frame.at(20, 20), {255, 255, 0, 255}));     // the disc's middle
    EXPECT_TRUE(colour_near(frame.at(7, 7), blue));                     // outside the disc
    EXPECT_TRUE(colour_near(frame.at(145, 85), {255, 255, 255, 255}));  // top-right quarter
    EXPECT_TRUE(colour_near(frame.at(125, 85), blue));                  // top-left quarter
    int lit_glyph_pixels = 0;
    for (int y = 5; y < 35; ++y)
        for (int x = 50; x < 110; ++x) lit_glyph_pixels += frame.at(x, y).r > 200;
    EXPECT_GT(lit_glyph_pixels, 40);
}

}  // namespace
}  // namespace zd::test
