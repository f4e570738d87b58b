/*
 * Feeds whole, forged and randomly damaged pictures to decode_image and checks the variant it
 * returns: an Image with four bytes per pixel, or a string that says what was wrong. The bytes
 * come from the test_support encoders, and two helpers overwrite a header or a table in them to
 * provoke particular refusals. shrink_to_fit is called directly, on pixels filled in by hand.
 */
#include "platform/net/image.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/net/test_pictures.h"

namespace zd::net {
namespace {

using test_support::Bytes;

// The pointer aims into the variant, so the result must stay alive while the picture is read; null
// means the variant holds an error.
const Image* as_image(const std::variant<Image, std::string>& result) {
    return std::get_if<Image>(&result);
}

std::string error_of(const std::variant<Image, std::string>& result) {
    auto* error = std::get_if<std::string>(&result);
    return error ? *error : "";
}

TEST(DecodeImage, PngKeepsEveryPixelAndJpegItsSize) {
    const auto png = decode_image(test_support::make_png(5, 3));
    ASSERT_NE(as_image(png), nullptr) << error_of(png);
    EXPECT_EQ(as_image(png)->width, 5);
    EXPECT_EQ(as_image(png)->height, 3);
    EXPECT_EQ(as_image(png)->rgba, test_support::gradient_rgba(5, 3));

    const auto jpeg = decode_image(test_support::make_jpeg(16, 8));
    ASSERT_NE(as_image(jpeg), nullptr) << error_of(jpeg);
    EXPECT_EQ(as_image(jpeg)->width, 16);
    EXPECT_EQ(as_image(jpeg)->height, 8);
    ASSERT_EQ(as_image(jpeg)->rgba.size(), 16u * 8u * 4u);
    EXPECT_NEAR(as_image(jpeg)->rgba[2], 200, 12);  // blue of the first pixel
    EXPECT_EQ(as_image(jpeg)->rgba[3], 255);        // JPEG has no alpha: opaque
}

// A PNG whose header claims a size its data does not hold.
Bytes png_claiming(std::uint32_t width, std::uint32_t height) {
    Bytes png = test_support::make_png(1, 1);
    // Signature (8), chunk length (4), "IHDR" (4), then big-endian width and height.
    for (int i = 0; i < 4; ++i) {
        // The highest byte goes first: 5000 is 0x1388, so the shifts by 24, 16, 8 and 0 write 00
        // 00 13 88. The pixel data and the chunk's checksum stay those of the 1x1 picture.
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return png;
}

// A JPEG whose first huffman table claims 16 * 255 codes, more than the 256 a table holds.
Bytes jpeg_with_oversized_table() {
    Bytes jpeg = test_support::make_jpeg(16, 8);
    for (std::size_t i = 0; i + 21 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc4) {
            // The marker takes two bytes, the segment length two and the table id one, so the
            // sixteen code counts lie at offsets 5 to 20; the loop bound keeps them inside the
            // picture.
            std::fill(jpeg.begin() + i + 5, jpeg.begin() + i + 21, 0xff);
            break;
        }
    }
    return jpeg;
}

TEST(DecodeImage, RefusesWhatIsNotASmallPngOrJpeg) {
    const Bytes png = test_support::make_png(64, 64);
    // The signature and the whole IHDR chunk take 33 bytes, so the size can still be read and it
    // is the pixel data that is cut off.
    const Bytes truncated(png.begin(), png.begin() + 40);
    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t max_pixels;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, default_max_pixels, "not a PNG or JPEG"},
        {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}, default_max_pixels, "not a PNG or JPEG"},
        {"bmp", test_support::make_bmp(4, 4), default_max_pixels, "not a PNG or JPEG"},
        {"truncated png", truncated, default_max_pixels, "does not decode"},
        {"jpeg magic only", Bytes{0xff, 0xd8, 0xff, 0xe0, 0, 0}, default_max_pixels,
         "does not decode"},
        {"over a small limit", png, 64 * 64 - 1, "64x64 pixels is over the limit"},
        {"header of a huge picture", png_claiming(5000, 5000), default_max_pixels,
         "has a side over 4096"},
        // Within the pixel count, but no texture takes a side that long.
        {"a picture of one long row", png_claiming(16777216, 1), default_max_pixels,
         "16777216x1 pixels has a side over 4096"},
        {"many pixels on short sides", png_claiming(4000, 4000), 3000 * 3000,
         "4000x4000 pixels is over the limit"},
        {"jpeg table of too many codes", jpeg_with_oversized_table(), default_max_pixels,
         "damaged JPEG table"},
    };
    for (const auto& c : cases) {
        const auto result = decode_image(c.bytes, c.max_pixels);
        EXPECT_EQ(as_image(result), nullptr) << c.name;
        EXPECT_NE(error_of(result).find(c.error), std::string::npos)
            << c.name << ": " << error_of(result);
    }
    // The limit is inclusive: 4096 pixels pass here, while 4095 in the table refused the same
    // picture.
    EXPECT_NE(as_image(decode_image(png, 64 * 64)), nullptr);
}

// What the views show at most: a larger picture is kept at a whole fraction of its size, each
// pixel the mean of the ones it stands for.
TEST(DecodeImage, ShrinksToTheLargestSideTheGameShows) {
    Image image;
    image.width = 3000;
    image.height = 10;
    image.rgba.assign(std::size_t(3000) * 10 * 4, 0);
    // Eight bytes are two pixels, so this sets the red of the even ones. A row has an even number
    // of pixels, so all rows look alike and averaging over rows changes nothing.
    for (std::size_t i = 0; i < image.rgba.size(); i += 8) image.rgba[i] = 90;  // every other pixel
    // Halving 3000 leaves 1500, still over 1024, so the factor is 3. It applies to both sides: the
    // height of 10 gives 3 rows, and the tenth row fills no block.
    shrink_to_fit(image, 1024);
    EXPECT_EQ(image.width, 1000);
    EXPECT_EQ(image.height, 3);
    ASSERT_EQ(image.rgba.size(), std::size_t(1000) * 3 * 4);
    EXPECT_EQ(image.rgba[0], 60) << "columns 0 to 2: 90, 0, 90";
    EXPECT_EQ(image.rgba[4], 30) << "columns 3 to 5: 0, 90, 0";
    Image small;
    small.width = small.height = 2;
    small.rgba.assign(16, 7);
    shrink_to_fit(small, 1024);
    EXPECT_EQ(small.width, 2);
    EXPECT_EQ(small.rgba, std::vector<std::uint8_t>(16, 7));
}

TEST(DecodeImage, SurvivesDamagedPictures) {
    std::mt19937 random(7);
    for (const Bytes& original :
         {test_support::make_png(24, 24), test_support::make_jpeg(24, 24)}) {
        for (int round = 0; round < 400; ++round) {
            Bytes bytes = original;
            // Starting at 3 spares the JPEG magic, so the damage lands behind it, and a cut at
            // such a position never leaves the input empty.
            std::uniform_int_distribution<std::size_t> position(3, bytes.size() - 1);
            for (int flips = 1 + round % 8; flips > 0; --flips) {
                bytes[position(random)] = static_cast<std::uint8_t>(random());
            }
            if (round % 5 == 0) bytes.resize(position(random));
            const auto result = decode_image(bytes, 256 * 256);
            if (const Image* image = as_image(result)) {
                EXPECT_EQ(image->rgba.size(), std::size_t(image->width) * image->height * 4);
            } else {
                EXPECT_FALSE(error_of(result).empty());
            }
        }
    }
}

}  // namespace
}  // namespace zd::net
