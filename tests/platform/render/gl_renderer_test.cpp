// The OpenGL renderer's pictures, checked at the pixels where a fault would show.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/procedural_textures.h"

namespace zd::gfx::testing {
namespace {

// Renders small scenes with the OpenGL renderer and judges them by colours read back from chosen
// pixels, often the centre and the corners. The shared fixture holds a box mesh and a scene; a
// test adds items, lights or fog, draws through a camera and compares pixels with a colour worked
// out beforehand or taken from a reference draw. Parameterised fixtures run the same steps over
// tables of axis directions and fog settings. The scene keeps pointers to materials, so several
// tests change a material or an item in place and simply draw again. Mesh and texture ids belong
// to the renderer that gave them out.
const Rgba red(255, 0, 0, 255);
const Rgba blue_clear(0, 0, 255, 255);

// With the default shader a box shows its colour as given, so a pixel can be checked without
// working out any lighting. Tests about light pass "Standard" instead.
Material flat(glm::vec4 colour, std::string shader = "Unlit/Color") {
    Material material;
    material.shader = std::move(shader);
    material.color = colour;
    return material;
}

glm::mat4 at(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

// The clear colour reads back as blue_clear, so a pixel of that colour is one no item has covered.
// Position and rotation keep their defaults, which look along +z from the origin.
CameraView clear_to_blue() {
    CameraView camera;
    camera.clear = ClearMode::Color;
    camera.clear_color = {0, 0, 1, 1};
    return camera;
}

// Goes through the whole picture, so a count of 0 proves the colour is nowhere. The default
// tolerance is loose; the multisampling test passes 8 so that blended edge pixels match neither
// pure colour.
int count_pixels(const Image& image, Rgba colour, int tolerance = 40) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            count += colour_near(image.at(x, y), colour, tolerance);
    }
    return count;
}

// Four vertical stripes: u in [0, .25) red, [.25, .5) green, [.5, .75) blue, [.75, 1) yellow.
const Rgba stripe[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};

// The scene starts empty for each test, because GoogleTest builds a new fixture object every time.
// The renderer is reachable from a static method, so it isn't tied to one such object, and the box
// is destroyed after each test rather than left behind on it.
class GlScene : public GlRenderTest {
protected:
    // Nearest filtering without mipmaps keeps the stripes unmixed, so a sample is exactly one of
    // the four colours even close to a boundary. The caller destroys the texture.
    static TextureId stripes_texture() {
        Image image(4, 1);
        for (int x = 0; x < 4; ++x) image.set(x, 0, stripe[x]);
        return renderer->create_texture(image,
                                        {.filter = TextureFilter::Nearest, .mipmaps = false});
    }
    void SetUp() override {
        GlRenderTest::SetUp();
        // The base SetUp may leave no renderer. The box then stays a default id, and TearDown
        // makes the same check before destroying it.
        if (!renderer) return;
        box = renderer->upload(make_box());
    }
    void TearDown() override {
        if (renderer) renderer->destroy_mesh(box);
    }
    // Stores the address of the material, not a copy. The material must outlive the last draw of
    // the scene, so pass a named variable and not a temporary; in return, later changes to it show
    // in the next draw.
    void add(MeshId mesh, const Material& material, glm::mat4 model, int layer = 0) {
        scene.items.push_back({mesh, &material, model, layer});
    }

    MeshId box;
    SceneFrame scene;
};

TEST_F(GlScene, BoxAheadFillsTheCentreAndTheClearColourTheCorners) {
    const Material paint = flat({1, 0, 0, 1});
    add(box, paint, at({0, 0, 5}));
    const Image picture = draw(scene, clear_to_blue());
    EXPECT_TRUE(colour_near(centre(picture), red));
    EXPECT_TRUE(colour_near(picture.at(0, 0), blue_clear));
    EXPECT_TRUE(colour_near(picture.at(picture.width - 1, picture.height - 1), blue_clear));

    // With a sky the corners show the sky's picture instead.
    const TextureId green = renderer->create_texture(Image(1, 1, Rgba(0, 255, 0, 255)));
    // A white colour leaves the sky's texture untinted, so the corners should read pure green.
    Material sky = flat({1, 1, 1, 1}, "Skybox");
    sky.texture = green;
    scene.sky = &sky;
    CameraView camera = clear_to_blue();
    camera.clear = ClearMode::Sky;
    const Image with_sky = draw(scene, camera);
    EXPECT_TRUE(colour_near(centre(with_sky), red));
    EXPECT_TRUE(colour_near(with_sky.at(0, 0), Rgba(0, 255, 0, 255)));
    renderer->destroy_texture(green);
}

// One placement of box and camera, with the spot where the box must appear. Image rows count
// downward, so a box above the camera has an expected y below 0.5.
struct ConventionCase {
    const char* name;
    glm::vec3 box_position;
    glm::quat camera_rotation;
    glm::vec3 camera_position;
    // Where the box must show: fraction of width and height from the top-left; negative x:
    // nowhere in the picture.
    glm::vec2 expected;
};

class GlConvention : public GlScene, public ::testing::WithParamInterface<ConventionCase> {};

// Checks handedness and the sign of each rotation by position alone. A swapped axis or a reversed
// turn would move the box to another part of the picture or out of it.
TEST_P(GlConvention, BoxShowsWhereTheAxesSay) {
    const ConventionCase& c = GetParam();
    const Material paint = flat({1, 0, 0, 1});
    add(box, paint, at(c.box_position));
    CameraView camera = clear_to_blue();
    camera.rotation = c.camera_rotation;
    camera.position = c.camera_position;
    const Image picture = draw(scene, camera);
    // The whole picture is searched here, since a box behind the camera must not show up anywhere,
    // not even mirrored through the eye point.
    if (c.expected.x < 0.0f) {
        EXPECT_EQ(count_pixels(picture, red), 0);
        return;
    }
    const Rgba seen = picture.at(static_cast<int>(c.expected.x * picture.width),
                                 static_cast<int>(c.expected.y * picture.height));
    EXPECT_TRUE(colour_near(seen, red));
    // And only there: the mirror-image spot shows the clear colour.
    const Rgba mirrored = picture.at(static_cast<int>((1.0f - c.expected.x) * picture.width),
                                     static_cast<int>((1.0f - c.expected.y) * picture.height));
    // The centre is its own mirror image, so the check only makes sense off centre: for "up",
    // (0.5, 0.25) mirrors to (0.5, 0.75), which must be blue.
    if (c.expected != glm::vec2(0.5f)) {
        EXPECT_TRUE(colour_near(mirrored, blue_clear));
    }
}

// The second angle is the heading: 90 turns the view from +z to +x. The first is the pitch: 90
// turns it from +z down to -y. With both at 90 the camera looks down and +x is at the top, so
// "map_turned" puts its box at the same spot as "map_heading_up" although the box lies on another
// axis.
INSTANTIATE_TEST_SUITE_P(
    Axes, GlConvention,
    ::testing::Values(
        ConventionCase{"ahead", {0, 0, 6}, euler(0, 0, 0), {0, 0, 0}, {0.5f, 0.5f}},
        ConventionCase{"behind", {0, 0, -6}, euler(0, 0, 0), {0, 0, 0}, {-1, 0}},
        ConventionCase{"right", {2, 0, 6}, euler(0, 0, 0), {0, 0, 0}, {0.72f, 0.5f}},
        ConventionCase{"up", {0, 1.5f, 6}, euler(0, 0, 0), {0, 0, 0}, {0.5f, 0.25f}},
        ConventionCase{"yawed_right", {6, 0, 0}, euler(0, 90, 0), {0, 0, 0}, {0.5f, 0.5f}},
        ConventionCase{"pitched_down", {0, -6, 0}, euler(90, 0, 0), {0, 0, 0}, {0.5f, 0.5f}},
        // A minimap camera looking down: the heading (+z) is the top of the picture.
        ConventionCase{"map_heading_up", {0, 0, 2.5f}, euler(90, 0, 0), {0, 10, 0}, {0.5f, 0.27f}},
        ConventionCase{"map_turned", {2.5f, 0, 0}, euler(90, 90, 0), {0, 10, 0}, {0.5f, 0.27f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The light's direction is the way it travels: +z runs away from the camera and strikes the faces
// turned toward it.
TEST_F(GlScene, FacesLitFromTheCameraSideAreBright) {
    const Material white = flat({1, 1, 1, 1}, "Standard");
    add(box, white, at({0, 0, 4}));
    // Mirrored by its model matrix, the same box must still show its outer faces.
    add(box, white, at({2.2f, 0, 6}) * glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
    scene.ambient = glm::vec3(0.1f);
    scene.lights.push_back({.kind = LightKind::Directional, .direction = {0, 0, 1}});
    const Image lit = draw(scene, clear_to_blue());
    EXPECT_GT(centre(lit).r, 240);
    EXPECT_GT(lit.at(static_cast<int>(0.76f * lit.width), lit.height / 2).r, 240);

    scene.lights[0].direction = {0, 0, -1};  // now from behind: only the ambient light
    const Rgba unlit = centre(draw(scene, clear_to_blue()));
    // Ambient light of 0.1 on white gives 0.1 * 255 = 25.5, which rounds to 26.
    EXPECT_TRUE(colour_near(unlit, Rgba(26, 26, 26, 255), 4));
}

// The light stands at z = 2 and the box's near face at z = 3.5, so they are 1.5 apart: within a
// range of 6, but beyond a range of 1. With no ambient light, a face out of reach must be black.
TEST_F(GlScene, PointLightReachesOnlyItsRange) {
    const Material white = flat({1, 1, 1, 1}, "Standard");
    add(box, white, at({0, 0, 4}));
    scene.ambient = glm::vec3(0.0f);
    scene.lights.push_back({.kind = LightKind::Point, .position = {0, 0, 2}, .range = 6});
    EXPECT_GT(centre(draw(scene, clear_to_blue())).r, 120);
    scene.lights[0].range = 1.0f;
    EXPECT_TRUE(colour_near(centre(draw(scene, clear_to_blue())), Rgba(0, 0, 0, 255), 2));
}

// The distance is to the near face, not to the middle of the box, which lies half a unit further
// on.
struct FogCase {
    const char* name;
    Fog fog;
    float distance;    // of the face under the centre pixel
    float clear_part;  // worked out by hand: 1 no fog, 0 all fog
};

class GlFog : public GlScene, public ::testing::WithParamInterface<FogCase> {};

// Mixes from the fog's colour toward the white of the box by the clear part. For "linear_half" the
// red channel is halfway between 150 and 255, about 203.
TEST_P(GlFog, BlendsTowardTheFogColourWithDistance) {
    const FogCase& c = GetParam();
    const Material white = flat({1, 1, 1, 1});
    add(box, white, at({0, 0, c.distance + 0.5f}));
    scene.fog = c.fog;
    scene.fog.color = glm::vec4(150, 186, 205, 255) / 255.0f;
    const glm::vec4 expected = glm::mix(scene.fog.color, glm::vec4(1.0f), c.clear_part);
    EXPECT_TRUE(colour_near(centre(draw(scene, clear_to_blue())), to_rgba(expected), 4));
}

// Linear fog leaves (end - distance) / (end - start) clear, held at 0 past the end: (20 - 10) / 20
// = 0.5, and (129 + 7) is the span for the track, giving 99 / 136 = 0.728. Exponential leaves
// exp(-density * distance) = exp(-0.5) = 0.607. Squared leaves exp(-(density * distance)^2) =
// exp(-0.36) = 0.698. The "off" case keeps a start and an end, so the flag alone must switch the
// fog off.
INSTANTIATE_TEST_SUITE_P(
    Modes, GlFog,
    ::testing::Values(
        FogCase{"off", {.enabled = false, .mode = FogMode::Linear, .start = 0, .end = 20}, 10, 1},
        FogCase{"linear_half",
                {.enabled = true, .mode = FogMode::Linear, .start = 0, .end = 20},
                10,
                0.5f},
        FogCase{"linear_track",
                {.enabled = true, .mode = FogMode::Linear, .start = -7, .end = 129},
                30,
                0.728f},
        FogCase{"linear_past_end",
                {.enabled = true, .mode = FogMode::Linear, .start = 0, .end = 20},
                25,
                0},
        FogCase{"exponential",
                {.enabled = true, .mode = FogMode::Exponential, .density = 0.01f},
                50,
                0.607f},
        FogCase{"exponential_squared",
                {.enabled = true, .mode = FogMode::ExponentialSquared, .density = 0.02f},
                30,
                0.698f}),
    [](const auto& info) { return std::string(info.param.name); });

// A lit surface past the fog's end is the fog's colour however it is lit; one just inside it
// still shows a trace of its own.
TEST_F(GlScene, LitSurfacesFadeFullyIntoTheFogAtItsEnd) {
    // Inside this test the name means the material and hides the Rgba constant.
    const Material red = flat({1, 0, 0, 1}, "Standard");
    scene.fog = {.enabled = true, .mode = FogMode::Linear, .start = 0, .end = 20};
    scene.fog.color = glm::vec4(150, 186, 205, 255) / 255.0f;
    // Full ambient light shows the surface at its whole red of 255, the strongest colour that
    // could leak through the fog.
    scene.ambient = glm::vec3(1.0f);
    add(box, red, at({0, 0, 25.5f}));
    EXPECT_TRUE(colour_near(centre(draw(scene, clear_to_blue())), to_rgba(scene.fog.color), 2));
    scene.items.clear();
    // The near face is at 16, so (20 - 16) / 20 = 0.2 of the surface is left: red is 0.8 * 150 +
    // 0.2 * 255 = 171, above the limit of 160.
    add(box, red, at({0, 0, 16.5f}));
    EXPECT_GT(centre(draw(scene, clear_to_blue())).r, 150 + 10);
}

// Fog must be read at each render call and not once per frame. The box's face is at 10, halfway
// through black fog, so white shows as 128 to the main camera and as 255 to the minimap.
TEST_F(GlScene, SecondCameraWithFogSwitchedOffSeesTheBoxClear) {
    const Material white = flat({1, 1, 1, 1});
    add(box, white, at({0, 0, 10.5f}));
    scene.fog = {
        .enabled = true, .mode = FogMode::Linear, .start = 0, .end = 20, .color = {0, 0, 0, 1}};
    CameraView main_camera = clear_to_blue();
    CameraView minimap = main_camera;
    // The viewport is measured from the bottom left, so this is the top right quarter of each
    // side. Its middle is at 7/8 of the width and, as image rows run from the top, 1/8 of the
    // height.
    minimap.viewport = {0.75f, 0.75f, 0.25f, 0.25f};

    renderer->begin_frame(frame_size);
    renderer->render(main_camera, scene);
    const bool fog_before = scene.fog.enabled;  // what the minimap keeps around its render
    scene.fog.enabled = false;
    // Rendered second, so it lands on top of the main picture. Its clear has to stay inside its
    // own viewport, or the fogged box at the centre would be lost.
    renderer->render(minimap, scene);
    scene.fog.enabled = fog_before;
    renderer->end_frame();
    const Image picture = renderer->read_pixels();

    EXPECT_TRUE(colour_near(centre(picture), Rgba(128, 128, 128, 255), 4));
    const Rgba map_centre = picture.at(picture.width * 7 / 8, picture.height / 8);
    EXPECT_TRUE(colour_near(map_centre, Rgba(255, 255, 255, 255), 2));

    // The camera's own override does the same without touching the scene.
    minimap.fog = false;
    renderer->begin_frame(frame_size);
    renderer->render(main_camera, scene);
    renderer->render(minimap, scene);
    renderer->end_frame();
    const Image again = renderer->read_pixels();
    EXPECT_TRUE(colour_near(again.at(again.width * 7 / 8, again.height / 8), map_centre, 2));
    EXPECT_TRUE(colour_near(centre(again), Rgba(128, 128, 128, 255), 4));
}

// A layer is a bit number in the mask: layer 3 is tested first with only its bit missing, then
// with only its bit set.
TEST_F(GlScene, CameraDrawsOnlyTheLayersOfItsMask) {
    const Material paint = flat({1, 0, 0, 1});
    add(box, paint, at({0, 0, 5}), 3);
    CameraView camera = clear_to_blue();
    camera.layer_mask = ~(1u << 3);
    EXPECT_TRUE(colour_near(centre(draw(scene, camera)), blue_clear));
    camera.layer_mask = 1u << 3;
    EXPECT_TRUE(colour_near(centre(draw(scene, camera)), red));
}

// The glass is nearer and is added first. Drawn in that order, it would mix with the blue clear
// colour and not with the red box behind it. Half blue over red gives (128, 0, 128).
TEST_F(GlScene, BlendedSurfacesDrawOverOpaqueOnesWhateverTheOrder) {
    const Material glass = flat({0, 0, 1, 0.5f});
    const Material paint = flat({1, 0, 0, 1});
    add(box, glass, at({0, 0, 3}));
    add(box, paint, at({0, 0, 6}));
    EXPECT_TRUE(colour_near(centre(draw(scene, clear_to_blue())), Rgba(128, 0, 128, 255), 4));
}

// The box fills the picture, so the number of red pixels measures how much of the surface is left.
// The halfway step only has to lie between a tenth and nine tenths, which leaves the dissolve
// pattern free.
TEST_F(GlScene, DisintegrateAmountDissolvesFromWholeToGone) {
    Material dissolve = flat({1, 0, 0, 1}, "Dissolve");
    add(box, dissolve, at({0, 0, 3}) * glm::scale(glm::mat4(1.0f), {10, 10, 1}));  // fills the view
    scene.ambient = glm::vec3(1.0f);
    const int all = frame_size.x * frame_size.y;
    struct Step {
        float amount;
        int min_red, max_red;
    };
    for (const Step& step : {Step{0.0f, all, all}, Step{0.5f, all / 10, all * 9 / 10},
                             Step{1.0f, 0, 0}, Step{1.01f, 0, 0}}) {
        // The scene already points at this material, so setting the value is enough for the next
        // draw.
        dissolve.set_float("_DisintegrateAmount", step.amount);
        const int shown = count_pixels(draw(scene, clear_to_blue()), red, 60);
        EXPECT_GE(shown, step.min_red) << "amount " << step.amount;
        EXPECT_LE(shown, step.max_red) << "amount " << step.amount;
    }
}

// Without a brightness set, the ghost must match "Standard" under the same light. At 1.5 it must
// turn white, although its green and blue are 0; scaling the lit colour could never do that, so
// the flash has to be more than a multiplier.
TEST_F(GlScene, GhostBrightnessFlashesAndRestsAsTheLitColour) {
    Material ghost = flat({0.3f, 0, 0, 1}, "Character/Ghost Shader");
    const Material standard = flat({0.3f, 0, 0, 1}, "Standard");
    scene.ambient = glm::vec3(0.5f);
    add(box, standard, at({0, 0, 5}));
    const Rgba rest = centre(draw(scene, clear_to_blue()));
    scene.items[0].material = &ghost;
    EXPECT_TRUE(colour_near(centre(draw(scene, clear_to_blue())), rest, 2));
    ghost.set_float("_Brightness", 1.5f);
    EXPECT_TRUE(colour_near(centre(draw(scene, clear_to_blue())), Rgba(255, 255, 255, 255), 2));
}

TEST_F(GlScene, UnknownShaderDrawsAsStandard) {
    const Material standard = flat({0.2f, 0.6f, 0.4f, 1}, "Standard");
    const Material unknown = flat({0.2f, 0.6f, 0.4f, 1}, "Legacy Shaders/No Such Thing");
    // A slanting light makes the result depend on shading too, so a fallback that only copied the
    // flat colour would be noticed.
    scene.lights.push_back({.direction = {0.3f, -0.5f, 1.0f}});
    add(box, standard, at({0, 0, 5}));
    const Rgba expected = centre(draw(scene, clear_to_blue()));
    scene.items[0].material = &unknown;
    EXPECT_TRUE(colour_near(centre(draw(scene, clear_to_blue())), expected, 1));
}

// The stripes differ from left to right, so a mirrored or shifted texture shows a wrong colour at
// one of the sample points.
TEST_F(GlScene, QuadShowsItsTextureUnmirroredWithOffsetAndScale) {
    const TextureId stripes = stripes_texture();
    const MeshId quad = renderer->upload(make_quad(4.0f, 4.0f));
    Material material = flat({1, 1, 1, 1}, "Unlit/Texture");
    material.texture = stripes;
    add(quad, material, at({0, 0, 2}));
    const Image picture = draw(scene, clear_to_blue());
    for (int i = 0; i < 4; ++i) {
        const float across[] = {0.05f, 0.3f, 0.7f, 0.95f};
        EXPECT_TRUE(colour_near(
            picture.at(static_cast<int>(across[i] * picture.width), picture.height / 2), stripe[i]))
            << "stripe " << i;
    }
    struct Shift {
        glm::vec2 offset, scale;
        int stripe;
    };
    // The picture's centre is u = 0.5, right on a stripe boundary, so each offset moves it into a
    // stripe: 0.625 is stripe 2, 0.875 stripe 3 and 0.375 stripe 1. In the last case the scale
    // brings 0.5 down to 0.25, again a boundary, and the offset carries it just inside stripe 1.
    for (const Shift& s : {Shift{{0.125f, 0}, {1, 1}, 2}, Shift{{0.375f, 0}, {1, 1}, 3},
                           Shift{{-0.125f, 0}, {1, 1}, 1}, Shift{{0.05f, 0}, {0.5f, 1}, 1}}) {
        material.texture_offset = s.offset;
        material.texture_scale = s.scale;
        EXPECT_TRUE(colour_near(centre(draw(scene, clear_to_blue())), stripe[s.stripe]))
            << "offset " << s.offset.x << " scale " << s.scale.x;
    }
    renderer->destroy_mesh(quad);
    renderer->destroy_texture(stripes);
}

TEST_F(GlScene, RotatingSkyTurnsByItsRotationInDegrees) {
    const TextureId stripes = stripes_texture();
    Material sky = flat({1, 1, 1, 1}, "Sky/Rotating");
    sky.texture = stripes;
    scene.sky = &sky;
    // A default camera clears to the sky, so no clear mode is set.
    CameraView camera;
    // The middle of the texture lies straight ahead, and 45 of 360 degrees add 0.125 to its 0.5.
    camera.rotation = euler(0, 45, 0);  // heading 45 degrees: u = 0.625, the blue stripe
    EXPECT_TRUE(colour_near(centre(draw(scene, camera)), stripe[2]));
    // Half a turn shifts u by 0.5, from 0.625 to 0.125 after wrapping, which is the red stripe.
    sky.set_float("_Rotation", 180.0f);
    EXPECT_TRUE(colour_near(centre(draw(scene, camera)), stripe[0]));
    sky.shader = "Skybox";  // the plain sky keeps still
    EXPECT_TRUE(colour_near(centre(draw(scene, camera)), stripe[2]));
    renderer->destroy_texture(stripes);
}

TEST_F(GlScene, GradientSkyShowsZenithAboveAndGroundBelow) {
    const Rgba zenith(20, 60, 200, 255), horizon(200, 220, 240, 255), ground(90, 80, 70, 255);
    const TextureId gradient =
        renderer->create_texture(sky_gradient_image(4, 64, zenith, horizon, ground));
    Material sky = flat({1, 1, 1, 1}, "Skybox");
    sky.texture = gradient;
    scene.sky = &sky;
    CameraView camera;
    // A negative pitch looks up. One degree short of the zenith the gradient has already begun,
    // which the tolerance of 10 allows for.
    camera.rotation = euler(-89, 0, 0);
    EXPECT_TRUE(colour_near(centre(draw(scene, camera)), zenith, 10));
    camera.rotation = euler(89, 0, 0);
    EXPECT_TRUE(colour_near(centre(draw(scene, camera)), ground, 10));
    renderer->destroy_texture(gradient);
}

// The scene goes on naming ids that have been destroyed. A missing texture counts as white and a
// missing mesh is skipped, so stale ids don't break a frame.
TEST_F(GlScene, DestroyedResourcesDrawNothingAndFallBackToWhite) {
    const TextureId dark = renderer->create_texture(Image(1, 1, Rgba(10, 10, 10, 255)));
    Material material = flat({1, 1, 1, 1}, "Unlit/Texture");
    material.texture = dark;
    const MeshId doomed = renderer->upload(make_box());
    add(doomed, material, at({0, 0, 5}));
    EXPECT_TRUE(colour_near(centre(draw(scene, clear_to_blue())), Rgba(10, 10, 10, 255)));

    renderer->destroy_texture(dark);
    EXPECT_FALSE(renderer->has_texture(dark));
    EXPECT_TRUE(colour_near(centre(draw(scene, clear_to_blue())), Rgba(255, 255, 255, 255)));

    renderer->destroy_mesh(doomed);
    // If the old id found whatever now sits in its slot, the new box would appear at the centre.
    // The picture must stay blue.
    const MeshId reused = renderer->upload(make_box());  // may take the same slot
    EXPECT_FALSE(renderer->has_mesh(doomed));
    EXPECT_TRUE(colour_near(centre(draw(scene, clear_to_blue())), blue_clear));
    renderer->destroy_mesh(reused);
}

// Three of the four boxes are on layer 0, the only bit in the mask. Each has 6 faces of 2
// triangles, so 3 * 12 = 36. Two of them share a material and are still counted as separate draws.
TEST_F(GlScene, StatisticsCountDrawsAndTriangles) {
    const Material a = flat({1, 0, 0, 1}), b = flat({0, 1, 0, 1}, "Standard");
    add(box, a, at({-1, 0, 5}));
    add(box, b, at({0, 0, 5}));
    add(box, a, at({1, 0, 5}));
    add(box, a, at({0, 0, 5}), 7);  // not seen by the camera below
    CameraView camera = clear_to_blue();
    camera.layer_mask = 1;
    draw(scene, camera);
    EXPECT_EQ(renderer->stats().cameras, 1);
    EXPECT_EQ(renderer->stats().draw_calls, 3);
    EXPECT_EQ(renderer->stats().triangles, 36);
}

TEST_F(GlScene, ScreenshotIsAReadablePngOfTheFrame) {
    const Material paint = flat({1, 0.5f, 0, 1});
    // Placed off centre, so the picture differs from its left-right mirror image and the
    // comparison below would notice a flip.
    add(box, paint, at({0.5f, 0, 4}));
    renderer->begin_frame({96, 64});
    renderer->render(clear_to_blue(), scene);
    renderer->end_frame();
    const auto file = std::filesystem::path(ZD_BINARY_DIR) / "render_screenshot_test.png";
    ASSERT_TRUE(renderer->save_png(file));
    const auto loaded = read_image(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 96);
    EXPECT_EQ(loaded->height, 64);
    // PNG is lossless, so the bytes must match exactly, without a tolerance.
    EXPECT_EQ(loaded->pixels, renderer->read_pixels().pixels);
    std::filesystem::remove(file);
}

TEST_F(GlScene, MultisampledFrameSmoothsEdgesAndReadsBack) {
    const Material paint = flat({1, 0, 0, 1});
    add(box, paint, at({0, 0, 4}) * glm::rotate(glm::mat4(1.0f), 0.4f, {0, 0, 1}));
    // Returns the number of pixels that are neither the box's red nor the clear blue, which are
    // the ones blended along its edges. The scene is captured by reference, so a change to its
    // items between calls takes effect.
    auto edge_pixels = [&](Renderer& r) {
        r.begin_frame(frame_size);
        r.render(clear_to_blue(), scene);
        r.end_frame();
        const Image picture = r.read_pixels();
        EXPECT_TRUE(colour_near(centre(picture), red));
        EXPECT_TRUE(colour_near(picture.at(0, 0), blue_clear));
        return picture.width * picture.height - count_pixels(picture, red, 8) -
               count_pixels(picture, blue_clear, 8);
    };
    // With one sample a pixel is either inside the box or outside, so no mixed colour can occur.
    EXPECT_EQ(edge_pixels(*renderer), 0);
    auto smooth = GlRenderer::create(*window, {.msaa_samples = 4});
    ASSERT_TRUE(smooth);
    const MeshId own_box = smooth->upload(make_box());
    // The second renderer has its own meshes, so the item must name the box uploaded there before
    // it is drawn.
    scene.items[0].mesh = own_box;
    EXPECT_GT(edge_pixels(*smooth), 20);
}

}  // namespace
}  // namespace zd::gfx::testing
