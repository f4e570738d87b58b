// Pictures: PNG files written and read back, damaged data refused, and the procedural
// textures drawn where their documentation says.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/procedural_textures.h"
#include "render_test_util.h"

namespace zd::gfx::testing {
namespace {

// Checks pictures on disk and in memory: PNG files written to the build directory and read back,
// damaged input refused, and pixels of the generated textures compared with their layout. The file
// tests take their paths from scratch, each with a name of its own, and remove the files they
// write, so nothing is left over for a later run. Loading and decoding give an empty result on bad
// input, which the tests check before using a picture.
std::filesystem::path scratch(const char* name) {
    return std::filesystem::path(ZD_BINARY_DIR) / name;
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
    Image image(7, 5, Rgba(10, 20, 30, 255));
    // The marks sit in opposite corners of a picture with unequal sides, so a flip or swapped axes
    // would show. The second mark's alpha of 128 checks that transparency survives.
    image.set(0, 0, Rgba(255, 0, 0, 255));
    image.set(6, 4, Rgba(0, 255, 0, 128));
    const auto file = scratch("image_round_trip.png");
    ASSERT_TRUE(write_png(image, file));
    const auto loaded = read_image(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 7);
    EXPECT_EQ(loaded->height, 5);
    EXPECT_EQ(loaded->pixels, image.pixels);
    std::filesystem::remove(file);
}

TEST(Image, DamagedOrMissingPicturesAreRefused) {
    const std::uint8_t garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(decode_image(garbage));
    EXPECT_FALSE(decode_image({}));
    EXPECT_FALSE(read_image(scratch("no_such_picture.png")));

    // A valid picture cut short.
    const auto file = scratch("image_truncated.png");
    ASSERT_TRUE(write_png(Image(64, 64, Rgba(1, 2, 3, 255)), file));
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(file);
    // The first half still begins like a valid picture, so the decoder gets started and has to
    // notice that the data runs out.
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(decode_image(bytes));
}

TEST(Image, WritingAnEmptyImageFails) {
    EXPECT_FALSE(write_png(Image(), scratch("image_empty.png")));
    // A failed write must not leave an empty file behind either.
    EXPECT_FALSE(std::filesystem::exists(scratch("image_empty.png")));
}

TEST(ProceduralTextures, CheckerAlternatesItsCells) {
    const Rgba a(255, 255, 255, 255), b(0, 0, 0, 255);
    const Image checker = checker_image(64, 8, a, b);
    EXPECT_EQ(checker.at(0, 0), a);
    EXPECT_EQ(checker.at(8, 0), b);
    EXPECT_EQ(checker.at(8, 8), a);
    // Cells are 8 pixels wide and alternate, so column 63 is in cell 7, an odd one, and takes the
    // second colour.
    EXPECT_EQ(checker.at(63, 0), b);
}

TEST(ProceduralTextures, AsphaltHasEdgeLinesAndADashedCentre) {
    const Image road = asphalt_image(128);
    auto bright = [&](int x, int y) { return road.at(x, y).r > 180; };
    // 128 / 32 is 4, so the lines are checked at columns 4 and 123, while column 0 is still dark
    // road.
    const int edge = 128 / 32;  // the lines sit one line width in from each side
    EXPECT_TRUE(bright(edge, 10));
    EXPECT_TRUE(bright(127 - edge, 10));
    EXPECT_FALSE(bright(0, 10));
    EXPECT_FALSE(bright(32, 10));
    EXPECT_TRUE(bright(64, 10));   // a dash
    EXPECT_FALSE(bright(64, 40));  // the gap after it
}

TEST(ProceduralTextures, SkyGradientRunsFromZenithToGround) {
    const Rgba zenith(20, 60, 200, 255), horizon(200, 220, 240, 255), ground(90, 80, 70, 255);
    const Image sky = sky_gradient_image(4, 64, zenith, horizon, ground);
    EXPECT_TRUE(colour_near(sky.at(0, 0), zenith, 8));
    // Rows 31 and 32 lie on either side of the middle, where the two halves of the gradient meet,
    // so both have to be near the horizon colour.
    EXPECT_TRUE(colour_near(sky.at(2, 31), horizon, 20));
    EXPECT_TRUE(colour_near(sky.at(2, 32), horizon, 20));
    EXPECT_TRUE(colour_near(sky.at(3, 63), ground, 1));
}

}  // namespace
}  // namespace zd::gfx::testing
