// What the quality setting turns on in the OpenGL renderer (the sun's shadows and
// multisampling), and surfaces pulled forward in the depth test.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"
#include "platform/render/mesh_shapes.h"

namespace zd::gfx::testing {
namespace {

Material lit_white() {
    Material m;
    m.color = {1, 1, 1, 1};
    return m;
}

Material unlit(glm::vec4 colour) {
    Material m;
    m.shader = "Unlit/Color";
    m.color = colour;
    return m;
}

glm::mat4 placed(glm::vec3 position, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), size);
}

CameraView looking_down(float height) {
    CameraView camera;
    camera.position = {0, height, 0};
    camera.rotation = euler(90, 0, 0);
    camera.clear = ClearMode::Color;
    camera.clear_color = {0, 0, 1, 1};
    return camera;
}

class GlQuality : public GlRenderTest {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        if (!renderer) return;
        box = renderer->upload(make_box());
    }
    void TearDown() override {
        if (!renderer) return;
        renderer->destroy_mesh(box);
        renderer->set_quality({.msaa_samples = 0});
    }
    MeshId box;
};

// A slab floats 2 m over the ground; the sun travels down and toward +x, so its shadow
// lies 2 m to the right of it, where the camera above sees open ground.
TEST_F(GlQuality, SunShadowFallsOnTheGroundOnlyWithShadowsOn) {
    const Material white = lit_white();
    SceneFrame scene;
    scene.items.push_back({box, &white, placed({0, 0, 0}, {40, 0.2f, 40})});
    scene.items.push_back({box, &white, placed({0, 2.1f, 0}, {1.5f, 0.2f, 1.5f})});
    scene.ambient = glm::vec3(0.1f);
    scene.lights.push_back({.kind = LightKind::Directional, .direction = {1, -1, 0}});
    const CameraView camera = looking_down(10);
    const int shadow_x = frame_size.x / 2 + static_cast<int>(2.0f / 7.7f * frame_size.x / 2);
    const int open_x = frame_size.x / 2 - static_cast<int>(2.5f / 7.7f * frame_size.x / 2);

    renderer->set_quality({.shadows = false, .msaa_samples = 0});
    EXPECT_FALSE(renderer->shadow_map_ready());
    const Image plain = draw(scene, camera);
    EXPECT_NEAR(plain.at(shadow_x, frame_size.y / 2).r, plain.at(open_x, frame_size.y / 2).r, 3);

    renderer->set_quality({.shadows = true, .shadow_map_size = 1024, .msaa_samples = 0});
    EXPECT_TRUE(renderer->shadow_map_ready());
    const Image shaded = draw(scene, camera);
    const int in_shadow = shaded.at(shadow_x, frame_size.y / 2).r;
    const int in_sun = shaded.at(open_x, frame_size.y / 2).r;
    EXPECT_LT(in_shadow, in_sun - 80) << "shadow " << in_shadow << ", sun " << in_sun;
    EXPECT_NEAR(in_sun, plain.at(open_x, frame_size.y / 2).r, 3);  // lit ground stays as it was
}

// The view skips what it cannot see, yet the sun's map still takes it: a slab just beside
// the camera, out of the picture, throws its shadow onto the ground the camera looks at.
TEST_F(GlQuality, WhatLiesOutsideTheViewIsSkippedYetStillCastsItsShadow) {
    const Material white = lit_white();
    SceneFrame scene;
    scene.items.push_back({box, &white, placed({0, 0, 0}, {60, 0.2f, 40})});
    scene.items.push_back({box, &white, placed({-12, 8, 0}, {3, 0.2f, 3})});
    scene.ambient = glm::vec3(0.1f);
    scene.lights.push_back({.kind = LightKind::Directional, .direction = {1, -1, 0}});
    const CameraView camera = looking_down(10);
    const auto pixel_x = [&](float metres) {
        return frame_size.x / 2 + static_cast<int>(metres / 7.7f * frame_size.x / 2);
    };

    renderer->set_quality({.shadows = false, .msaa_samples = 0});
    draw(scene, camera);
    EXPECT_EQ(renderer->stats().draw_calls, 1) << "the slab out of view is not drawn";

    renderer->set_quality({.shadows = true, .shadow_map_size = 1024, .msaa_samples = 0});
    const Image shaded = draw(scene, camera);
    const int in_shadow = shaded.at(pixel_x(-4), frame_size.y / 2).r;
    const int in_sun = shaded.at(pixel_x(3), frame_size.y / 2).r;
    EXPECT_LT(in_shadow, in_sun - 80) << "shadow " << in_shadow << ", sun " << in_sun;
}

TEST_F(GlQuality, QualityLevelsSwitchMultisamplingAndShadows) {
    const Material white = lit_white();
    SceneFrame scene;
    scene.items.push_back({box, &white, placed({0, 0, 4}, {1, 1, 1})});
    for (auto [quality, shadows] : {std::pair{GraphicsQuality::low, false},
                                    std::pair{GraphicsQuality::medium, true},
                                    std::pair{GraphicsQuality::high, true}}) {
        const QualityProfile profile = quality_profile(quality);
        renderer->set_quality(profile);
        draw(scene);
        EXPECT_EQ(renderer->shadow_map_ready(), shadows) << quality_name(quality);
        EXPECT_EQ(renderer->msaa_samples() > 0, profile.msaa_samples > 0) << quality_name(quality);
        EXPECT_EQ(renderer->quality().anisotropy, profile.anisotropy);
    }
    EXPECT_EQ(renderer->msaa_samples(), 4);  // high, on a driver that offers 4
}

// Two squares in one plane: the one pulled forward shows, whichever is listed first.
TEST_F(GlQuality, DepthOffsetWinsOverACoplanarSurface) {
    const Material red = unlit({1, 0, 0, 1}), green = unlit({0, 1, 0, 1});
    for (bool green_forward : {true, false}) {
        SceneFrame scene;
        scene.items.push_back({box, &red, placed({0, 0, 0}, {6, 0.2f, 6}), 0, green_forward ? 0 : 1});
        scene.items.push_back({box, &green, placed({0, 0, 0}, {6, 0.2f, 6}), 0, green_forward ? 1 : 0});
        const Rgba seen = centre(draw(scene, looking_down(30)));
        EXPECT_TRUE(colour_near(seen, green_forward ? Rgba(0, 255, 0, 255) : Rgba(255, 0, 0, 255)));
    }
}

}  // namespace
}  // namespace zd::gfx::testing
