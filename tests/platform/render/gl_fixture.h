#pragma once
// One headless window and OpenGL renderer shared by a test suite. Without a usable OpenGL
// context every test of the suite is skipped. The shared renderer does not multisample, so
// edge pixels are exact (Mesa's llvmpipe also lets multisampled triangles bleed half a pixel
// past the left and bottom scissor edges); one test covers the multisampled path.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "render_test_util.h"

namespace zd::gfx::testing {

inline constexpr glm::ivec2 frame_size{160, 120};

class GlRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = Window::create({.size = frame_size, .vsync = false, .headless = true});
        if (window) renderer = GlRenderer::create(*window, {.msaa_samples = 0});
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
    }
    void SetUp() override {
        if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context";
    }

    // One frame of one camera, read back.
    static Image draw(const SceneFrame& scene, const CameraView& camera = {}) {
        renderer->begin_frame(frame_size);
        renderer->render(camera, scene);
        renderer->end_frame();
        return renderer->read_pixels();
    }

    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<GlRenderer> renderer;
};

}  // namespace zd::gfx::testing
