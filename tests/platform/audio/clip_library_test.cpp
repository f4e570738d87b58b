/*
 * Checks how a clip library finds clips under a root folder by asset name, hands out one shared
 * copy per name, and treats a missing clip.
 */
#include "platform/audio/clip_library.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"

namespace zd::audio {
namespace {

const std::filesystem::path source_dir(ZD_SOURCE_DIR);

TEST(ClipLibrary, LoadsByAssetNameOnceAndShares) {
    ClipLibrary library(source_dir / "assets");
    auto three = library.get("sounds/three");
    // get gives only null on failure, so the message comes from load, which returns the error
    // text.
    ASSERT_NE(three, nullptr) << library.load("sounds/three").error;
    EXPECT_EQ(three->name, "three");
    // Compares pointers, so a second decode of the same file would fail here.
    EXPECT_EQ(library.get("sounds/three"), three);
    EXPECT_EQ(library.get("sounds/three.ogg")->name, "three");
}

TEST(ClipLibrary, FindsWavWhenThereIsNoOgg) {
    ClipLibrary library(source_dir / "tests/platform/audio/data");
    auto tone = library.get("tone_375hz_22050_mono");
    ASSERT_NE(tone, nullptr);
    EXPECT_NEAR(tone->length_seconds(), 0.5, 0.003);
}

TEST(ClipLibrary, MissingClipIsReportedOnceAndStaysMissing) {
    ClipLibrary library(source_dir / "assets");
    int warnings = 0;
    const int listener = add_log_listener([&](LogLevel level, std::string_view) {
        if (level == LogLevel::warning) ++warnings;
    });
    EXPECT_EQ(library.get("sounds/no_such_clip"), nullptr);
    EXPECT_EQ(library.get("sounds/no_such_clip"), nullptr);
    // The listener holds a reference to the local warnings counter, so it must be gone before the
    // test returns.
    remove_log_listener(listener);
    EXPECT_EQ(warnings, 1);
    EXPECT_NE(library.load("sounds/no_such_clip").error.find("no_such_clip.ogg"),
              std::string::npos);
}

}  // namespace
}  // namespace zd::audio
