// The item icons drawn in code: each is its picture (the shape where it should be, in its
// colours, clear around it), and the sprite names reach them like any other procedural picture.

#include "platform/render_scene/procedural_icons.h"

#include <gtest/gtest.h>

#include "platform/render_scene/procedural_pictures.h"

namespace zd {
namespace {

TEST(ProceduralIcons, EachIconIsItsShapeOnAClearGround) {
    const struct {
        const char* name;
        int x, y;  // a pixel of 128 x 128
        gfx::Rgba expected;
    } samples[] = {
        {"icon_med_kit", 64, 74, {255, 255, 255, 255}},  // the white cross in the middle
        {"icon_med_kit", 24, 100, {214, 48, 49, 255}},   // the red case beside it
        {"icon_med_kit", 64, 34, {0, 0, 0, 0}},          // through the handle
        {"icon_air_strike", 64, 100, {72, 80, 96, 255}},  // the bomb's body
        {"icon_air_strike", 64, 58, {246, 192, 46, 255}},  // its yellow band
        {"icon_air_strike", 10, 120, {0, 0, 0, 0}},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(testing::Message() << s.name << " at " << s.x << ", " << s.y);
        ASSERT_TRUE(is_procedural_picture(s.name));
        const auto image = procedural_picture(s.name);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, 128);
        const gfx::Rgba c = image->at(s.x, s.y);
        EXPECT_EQ(c.a, s.expected.a);
        if (s.expected.a) {
            EXPECT_EQ(c.r, s.expected.r);
            EXPECT_EQ(c.g, s.expected.g);
            EXPECT_EQ(c.b, s.expected.b);
        }
        for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}})
            EXPECT_EQ(image->at(x, y).a, 0) << "corner " << x << ", " << y;
    }
    EXPECT_FALSE(is_procedural_picture("icon_rocket"));
    EXPECT_FALSE(procedural_picture("icon_rocket"));
}

}  // namespace
}  // namespace zd
