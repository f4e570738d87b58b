/*
 * Tests loading a TrueType file into a Font, looking up glyphs, scaling and kerning, and falling
 * back from one file to another. The glyph tests work on the real DejaVu face, while the failure
 * tests use paths that do not exist, a directory, and damaged files written into a scratch folder.
 * A failed load shows as a null Font plus an error string, or as warnings in the log when the
 * fallback loader is used, so the tests read both.
 */
#include "platform/text/font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/log.h"
#include "support/temp_dir.h"
#include "text_fixture.h"

namespace zd::text {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed before the path is returned to be
// loaded.
fs::path temp_file(const fs::path& dir, const std::string& name, const std::vector<char>& bytes) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

std::vector<char> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Font, LoadsBothDejaVuFaces) {
    for (FontFace face : {FontFace::regular, FontFace::bold}) {
        std::string error;
        auto font = Font::load(default_font_path(face), &error);
        ASSERT_TRUE(font) << error;
        EXPECT_GT(font->metrics().ascent, 0);
        EXPECT_LT(font->metrics().descent, 0);
        EXPECT_GT(font->glyph_index(U'A'), 0);
    }
}

TEST(Font, CoversLatinAndArabicPresentationForms) {
    const Font& font = *dejavu_sans();
    // Index 0 stands for a code point the font has no glyph for, so covered means greater than 0.
    for (char32_t cp : {U'z', char32_t(0xE9), char32_t(0xFE8E), char32_t(0xFEE3), char32_t(0xFEFC)})
        EXPECT_GT(font.glyph_index(cp), 0) << std::hex << unsigned(cp);
    EXPECT_EQ(font.glyph_index(0x10FFFD), 0);
}

TEST(Font, ScalesEmToPixelsAndKernsPairs) {
    const Font& font = *dejavu_sans();
    EXPECT_FLOAT_EQ(font.scale_for_size(32) * 2, font.scale_for_size(64));
    const int a = font.glyph_index(U'A');
    const int v = font.glyph_index(U'V');
    EXPECT_LT(font.kerning(a, v), 0);
    EXPECT_EQ(font.kerning(font.glyph_index(U'l'), font.glyph_index(U'l')), 0);
}

TEST(Font, BadFilesGiveAClearError) {
    // The truncated case starts with real font bytes, cut after 2000, so a check of the first few
    // bytes alone would not reject it.
    const std::vector<char> dejavu = file_bytes(default_font_path(FontFace::regular));
    const zd::test::TempDir dir("zd_fonts");
    const struct {
        const char* name;
        fs::path path;
        const char* message;
    } cases[] = {
        {"missing", "/nonexistent/zendrift/Missing.ttf", "font file not found"},
        {"directory", fs::temp_directory_path(), "not a file"},
        {"text file", temp_file(dir, "zd_text_not_a_font.ttf", {'h', 'e', 'l', 'l', 'o'}),
         "not a TrueType font"},
        {"truncated", temp_file(dir, "zd_text_truncated.ttf", {dejavu.begin(), dejavu.begin() + 2000}),
         "not a TrueType font"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(Font::load(c.path, &error), nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    }
}

TEST(Font, FallsBackToTheOtherFaceAndSaysWhy) {
    std::vector<std::string> warnings;
    // The listener writes to a local by reference. It is removed before the ASSERTs below, which
    // can leave the test early.
    const int listener = add_log_listener([&](LogLevel level, std::string_view line) {
        if (level >= LogLevel::warning) warnings.emplace_back(line);
    });
    set_log_to_stderr(false);
    auto font =
        load_font_with_fallback("/nonexistent/Bold.ttf", default_font_path(FontFace::regular));
    auto none = load_font_with_fallback("/nonexistent/Bold.ttf", "/nonexistent/Regular.ttf");
    set_log_to_stderr(true);
    remove_log_listener(listener);

    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), default_font_path(FontFace::regular).string());
    EXPECT_EQ(none, nullptr);
    // Three loads fail, Bold in both calls and Regular in the second, so the last warning has to
    // name Regular.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("/nonexistent/Bold.ttf"), std::string::npos);
    EXPECT_NE(warnings[2].find("/nonexistent/Regular.ttf"), std::string::npos);
}

}  // namespace
}  // namespace zd::text
