// The UI overlay: colours, alpha, font atlases, clipping and batching.

#include <gtest/gtest.h>

#include <vector>

#include "gl_fixture.h"

namespace zd::gfx::testing {
namespace {

// Draws lists of UI quads over a plain red 3D view and checks single pixels of the result. Each
// test passes its quads to overlay, which clears through a camera with an empty scene, draws the
// UI after it within the same frame and reads the picture back. The UI has to come after the
// camera, whose clear would wipe it out. Quads are placed in pixels from the top-left, and the
// renderer's statistics stay readable after the frame for the batching test.
class GlUi : public GlRenderTest {
protected:
    // The quads over a red 3D view.
    static Image overlay(const std::vector<UiQuad>& quads) {
        CameraView camera;
        camera.clear = ClearMode::Color;
        camera.clear_color = {1, 0, 0, 1};
        renderer->begin_frame(frame_size);
        renderer->render(camera, SceneFrame{});
        renderer->draw_ui(quads);
        renderer->end_frame();
        return renderer->read_pixels();
    }
};

const Rgba red(255, 0, 0, 255);

TEST_F(GlUi, QuadCoversItsPixelsFromTheTopLeft) {
    // The second pair is a size, not a corner: the quad covers columns 10 to 39 and rows 20 to 59,
    // so 9 and 60 are the first pixels outside.
    const Image picture = overlay({UiQuad::rect({10, 20}, {30, 40}, {0, 1, 0, 1})});
    EXPECT_TRUE(colour_near(picture.at(10, 20), Rgba(0, 255, 0, 255)));
    EXPECT_TRUE(colour_near(picture.at(39, 59), Rgba(0, 255, 0, 255)));
    EXPECT_TRUE(colour_near(picture.at(9, 20), red));
    EXPECT_TRUE(colour_near(picture.at(10, 60), red));
}

TEST_F(GlUi, ColourAlphaBlendsOverTheView) {
    const Image picture = overlay({UiQuad::rect({0, 0}, {80, 60}, {0, 0, 1, 0.25f})});
    // A quarter of blue over red leaves 0.75 * 255 = 191 red and adds 64 blue.
    EXPECT_TRUE(colour_near(picture.at(40, 30), Rgba(191, 0, 64, 255), 2));
}

TEST_F(GlUi, AlphaTextureTintsLikeAGlyph) {
    // A 2x1 atlas: an opaque texel and a half-covered one.
    const std::uint8_t coverage[] = {255, 128};
    const TextureId atlas = renderer->create_texture(
        2, 1, coverage,
        {.format = TextureFormat::Alpha8, .filter = TextureFilter::Nearest, .mipmaps = false});
    ASSERT_FALSE(atlas.empty());
    UiQuad solid = UiQuad::rect({0, 0}, {40, 40}, {1, 1, 1, 1}, atlas);
    // The rectangle is in texels of the 2 by 1 atlas, so this quad shows the left texel alone and
    // the next one the right. Nearest filtering keeps the two from mixing.
    solid.uv = atlas_uv({0, 0, 1, 1}, {2, 1});
    UiQuad half = UiQuad::rect({40, 0}, {40, 40}, {1, 1, 1, 1}, atlas);
    half.uv = atlas_uv({1, 0, 1, 1}, {2, 1});
    const Image picture = overlay({solid, half});
    EXPECT_TRUE(colour_near(picture.at(20, 20), Rgba(255, 255, 255, 255), 2));
    // Coverage 128 is about half: white over red keeps red at 255 and lifts green and blue to 128.
    EXPECT_TRUE(colour_near(picture.at(60, 20), Rgba(255, 128, 128, 255), 3));
    renderer->destroy_texture(atlas);
}

TEST_F(GlUi, ClipRectangleKeepsQuadsInsideIt) {
    UiQuad quad = UiQuad::rect({0, 0}, {160, 120}, {0, 0, 1, 1});
    // Position and size again: columns 20 to 69 and rows 30 to 69 remain of a quad that fills the
    // frame.
    quad.clip = PixelRect{20, 30, 50, 40};
    const Image picture = overlay({quad});
    EXPECT_TRUE(colour_near(picture.at(20, 30), Rgba(0, 0, 255, 255)));
    EXPECT_TRUE(colour_near(picture.at(69, 69), Rgba(0, 0, 255, 255)));
    EXPECT_TRUE(colour_near(picture.at(19, 30), red));
    EXPECT_TRUE(colour_near(picture.at(20, 29), red));
    EXPECT_TRUE(colour_near(picture.at(70, 69), red));
    EXPECT_TRUE(colour_near(picture.at(69, 70), red));
}

TEST_F(GlUi, EachRunOfOneTextureIsOneDrawCall) {
    const TextureId a = renderer->create_texture(Image(1, 1, Rgba(255, 255, 255, 255)));
    const TextureId b = renderer->create_texture(Image(1, 1, Rgba(0, 0, 0, 255)));
    auto quad = [](float x, TextureId texture) {
        return UiQuad::rect({x, 0}, {10, 10}, {1, 1, 1, 1}, texture);
    };
    struct Case {
        std::vector<UiQuad> quads;
        int batches;
    };
    // Only neighbours with the same texture share a call. In a, b, a the two a quads cannot be
    // merged, since moving one past b would change the drawing order.
    const Case cases[] = {
        {{quad(0, a), quad(10, a), quad(20, a)}, 1},
        {{quad(0, a), quad(10, b), quad(20, a)}, 3},
        {{quad(0, a), quad(10, a), quad(20, b), quad(30, b)}, 2},
    };
    for (const Case& c : cases) {
        const Image picture = overlay(c.quads);
        EXPECT_EQ(renderer->stats().ui_batches, c.batches);
        EXPECT_EQ(renderer->stats().ui_quads, static_cast<int>(c.quads.size()));
        // Batching must not change what is drawn.
        for (std::size_t i = 0; i < c.quads.size(); ++i) {
            const Rgba expected =
                c.quads[i].texture == a ? Rgba(255, 255, 255, 255) : Rgba(0, 0, 0, 255);
            // Quad i starts at column 10 * i, so this is its middle.
            EXPECT_TRUE(colour_near(picture.at(static_cast<int>(i) * 10 + 5, 5), expected));
        }
    }
    renderer->destroy_texture(a);
    renderer->destroy_texture(b);
}

}  // namespace
}  // namespace zd::gfx::testing
