// The desktop settings file: defaults when it is missing, the player's bindings and display
// mode when it is there, and a message naming the file and the field when it is wrong.

#include "platform/input/desktop_settings.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zd {
namespace {

using json = nlohmann::json;

// Gives each test a directory of its own under the system's temporary one. The file's path is set
// but nothing is written there, which the test of a missing file relies on.
class DesktopSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("zd-desktop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that was cut short may have left a directory of the same name; a
        // directory that is not there is no error.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "desktop.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on file before load
    // reads it.
    void write(const std::string& text) { std::ofstream(file) << text; }
    // The load result holds either settings or a message. "(loaded)" stands for settings; it lacks
    // the file's path in front, so a broken text that loads after all fails the prefix check.
    std::string error_of(const std::string& text) {
        write(text);
        auto loaded = DesktopSettings::load(file);
        auto* error = std::get_if<std::string>(&loaded);
        return error ? *error : "(loaded)";
    }
    std::filesystem::path dir, file;
};

TEST_F(DesktopSettingsFile, MissingFileMeansTheDefaults) {
    auto loaded = DesktopSettings::load(file);
    ASSERT_TRUE(std::holds_alternative<DesktopSettings>(loaded));
    EXPECT_EQ(std::get<DesktopSettings>(loaded), DesktopSettings{});
    EXPECT_FALSE(std::filesystem::exists(file)) << "reading never creates the file";
}

TEST_F(DesktopSettingsFile, HandEditedFileChangesOnlyWhatItLists) {
    write(R"({"display": {"mode": "fullscreen", "width": 1600, "quality": "low"},
              "keyboard": {"boost": ["X", "left shift"], "pause": []},
              "gamepad": {"accelerate": ["righttrigger", "x"]}})");
    auto loaded = DesktopSettings::load(file);
    // The message is fetched only when the check fails; with settings in the result, std::get
    // would throw.
    ASSERT_TRUE(std::holds_alternative<DesktopSettings>(loaded)) << std::get<std::string>(loaded);
    const auto& s = std::get<DesktopSettings>(loaded);
    EXPECT_TRUE(s.display.fullscreen);
    EXPECT_EQ(s.display.width, 1600);
    // The file gives no height, so this is the default.
    EXPECT_EQ(s.display.height, 720);
    EXPECT_EQ(s.display.quality, "low");
    EXPECT_EQ(s.bindings.keys(Action::boost), (std::vector<SDL_Keycode>{SDLK_x, SDLK_LSHIFT}));
    // An empty list leaves the action without keys, while an action that is not listed keeps its
    // defaults.
    EXPECT_TRUE(s.bindings.keys(Action::pause).empty());
    EXPECT_EQ(s.bindings.keys(Action::accelerate), Bindings::defaults().keys(Action::accelerate));
    // Keys and gamepad inputs are replaced apart from each other: accelerate has new gamepad
    // inputs and its old keys, boost the reverse.
    EXPECT_EQ(s.bindings.pad(Action::accelerate).size(), 2u);
    EXPECT_EQ(s.bindings.pad(Action::boost), Bindings::defaults().pad(Action::boost));
}

TEST_F(DesktopSettingsFile, SavedFileReadsBackTheSame) {
    DesktopSettings s;
    s.display = {.fullscreen = true, .width = 1920, .height = 1080};
    s.bindings.set_keys(Action::handbrake, {SDLK_RCTRL, SDLK_b});
    s.bindings.set_pad(Action::steer_left, {*pad_input_from_name("dpleft")});
    // Nothing has made the "sub" directory, so save has to create it. An empty result means
    // success, otherwise it holds the error.
    ASSERT_EQ(s.save(dir / "sub" / "desktop.json"), std::nullopt);
    auto loaded = DesktopSettings::load(dir / "sub" / "desktop.json");
    ASSERT_TRUE(std::holds_alternative<DesktopSettings>(loaded)) << std::get<std::string>(loaded);
    EXPECT_EQ(std::get<DesktopSettings>(loaded), s);
    // A finished save leaves no file of this name beside the real one.
    EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "desktop.json.new"));
}

TEST_F(DesktopSettingsFile, BrokenFileNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message gives the path to the bad value from the top of the file, with list places
    // counted from zero: "Lefty" comes second, hence boost[1]. Only a part of the message is
    // listed, so the wording after it may change freely.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must hold one JSON object"},
        {R"({"keybord": {}})", "field \"keybord\": unknown field"},
        {R"({"display": {"mode": "maximised"}})", "field \"display.mode\": must be"},
        {R"({"display": {"width": 100}})", "field \"display.width\": must be from 320"},
        {R"({"display": {"height": 720.5}})", "field \"display.height\": must be a whole"},
        {R"({"display": {"size": 3}})", "field \"display.size\": unknown field"},
        {R"({"display": {"quality": "ultra"}})", "field \"display.quality\": must be"},
        {R"({"keyboard": {"jump": ["Space"]}})", "field \"keyboard.jump\": unknown action"},
        {R"({"keyboard": {"boost": "X"}})", "field \"keyboard.boost\": must be a list"},
        {R"({"keyboard": {"boost": ["X", "Lefty"]}})",
         "field \"keyboard.boost[1]\": unknown key \"Lefty\""},
        {R"({"gamepad": {"boost": [3]}})", "field \"gamepad.boost[0]\": must be a name"},
        {R"({"gamepad": {"reverse": ["-lefttrigger"]}})",
         "field \"gamepad.reverse[0]\": unknown gamepad input"},
    };
    for (const Case& c : cases) {
        const std::string error = error_of(c.text);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with the path.
        EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(Resolution, WidthByHeightWithinLimits) {
    EXPECT_EQ(parse_resolution("1600x900"), (std::pair{1600, 900}));
    // Missing numbers, trailing text, sizes out of limits, a capital X and a negative number are
    // all refused.
    for (const char* bad : {"1600", "1600x", "x900", "1600x900x2", "100x100", "1600X900", "-1x5"})
        EXPECT_FALSE(parse_resolution(bad)) << bad;
}

}  // namespace
}  // namespace zd
