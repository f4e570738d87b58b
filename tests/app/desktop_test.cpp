// The desktop side of the game itself: the pause on focus loss in a running race, the pause key,
// the display options of the command line and the player's settings file at start-up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/game.h"
#include "hud/in_game_gui.h"
#include "platform/core/scene_manager.h"
#include "platform/render/image.h"
#include "platform/ui/driver_ops.h"
#include "race/game_manager.h"
#include "race/game_starter.h"
#include "support/driver_process.h"

namespace zd {
namespace {

// The fixed seed keeps the random choices the same from run to run, and the data folder keeps each
// test's files to itself.
Options headless_options(const std::filesystem::path& data) {
    Options o;
    o.headless = true;
    o.data_dir = data;
    o.seed = 3;
    return o;
}

// Starts a headless game in a race scene, up to the start panel. Tests that need a running race
// call start_race themselves, which leaves the time before the start open to testing too.
class RacePause : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(game.start(), std::nullopt);
        game.engine().run_wide<GameManager>().level_no = 1;
        ASSERT_TRUE(game.engine().scenes().load_now("2"));
        step(1);
        // A plain pointer to an object the engine owns; it holds as long as the scene stays
        // loaded, and these tests never load another.
        hud = game.engine().find_object_of_type<InGameGUI>();
        ASSERT_NE(hud, nullptr);
    }
    void step(int frames) {
        // Each frame gets the same fixed length, so the tests do not depend on the speed of the
        // machine.
        for (int i = 0; i < frames; ++i) game.frame(Game::kFrameSeconds);
    }
    // Clicks the start button as a player would, then steps until the race has begun. The 900
    // frames are only a limit: the loop leaves as soon as the flag is set, and the check after it
    // fails if it never was. Another 30 frames take the race past its first moment.
    void start_race() {
        Object* start = game.engine().find("StartPanel/Panel/StartButton");
        ASSERT_NE(start, nullptr);
        ASSERT_EQ(ui::ui_click(*start), std::nullopt);
        for (int i = 0; i < 900 && !game.engine().run_wide<game_starter>().is_Race_Begin; ++i)
            step(1);
        ASSERT_TRUE(game.engine().run_wide<game_starter>().is_Race_Begin);
        step(30);
    }
    // A missing panel counts as closed. The test goes by the whole hierarchy, so a panel under an
    // inactive parent is closed too.
    bool pause_menu_open() const {
        const Object* panel = hud->pause_panel.get();
        return panel && panel->active_in_hierarchy();
    }
    float time_scale() { return game.engine().time().time_scale; }

    // Declared before the game, whose options need its path, and so destroyed after it: the folder
    // outlives the game that writes to it.
    test::TempDir data{"zd_desktop"};
    Game game{headless_options(data.path())};
    InGameGUI* hud = nullptr;
};

TEST_F(RacePause, FocusLossPausesARunningRaceAndNothingResumesItButThePlayer) {
    start_race();
    ASSERT_FALSE(pause_menu_open());
    game.focus_lost();
    EXPECT_TRUE(pause_menu_open());
    EXPECT_EQ(time_scale(), 0);
    // The focus comes back: the window loop tells the components, and the race stays paused.
    game.engine().application_pause(false);
    // Frames still run while the time scale is 0, so 120 of them would show a resume that came
    // late.
    step(120);
    EXPECT_TRUE(pause_menu_open());
    EXPECT_EQ(time_scale(), 0);
    game.focus_lost();  // a second loss while paused changes nothing
    EXPECT_TRUE(pause_menu_open());
    game.toggle_pause();  // the pause key resumes like the resume button
    EXPECT_FALSE(pause_menu_open());
    EXPECT_EQ(time_scale(), 1);
    game.toggle_pause();
    EXPECT_TRUE(pause_menu_open());
}

TEST_F(RacePause, OutsideARunningRaceFocusLossAndThePauseKeyDoNothing) {
    game.focus_lost();  // the start panel: the race has not begun
    game.toggle_pause();
    EXPECT_FALSE(pause_menu_open());
    // Checked after both calls: a pause followed by a resume would look the same as nothing, but a
    // single stray pause from either would show as a time scale of 0 or an open menu.
    EXPECT_EQ(time_scale(), 1);

    start_race();
    Object* tagged = game.engine().find_with_tag("ingamegui");
    ASSERT_NE(tagged, nullptr);
    // The win is reported to the component on the tagged object, which is reached apart from the
    // run-wide values that SetUp writes to.
    tagged->get_component<GameManager>()->player_won();  // the race is over
    step(5);
    game.focus_lost();
    EXPECT_FALSE(pause_menu_open());
}

// The player's file lives in $XDG_CONFIG_HOME/zendrift; each test points it at a fresh folder.
class SettingsAtStart : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is copied into a string before setenv, which may make the returned pointer
        // invalid. The separate flag tells an unset variable from an empty one, so that TearDown
        // can restore either.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        saved = old ? old : "";
        had = old != nullptr;
        config = config_dir.path();
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        std::filesystem::create_directories(config / "zendrift");
    }
    void TearDown() override {
        if (had)
            setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    void write(const std::string& text) {
        std::ofstream(config / "zendrift" / "desktop.json") << text;
    }
    test::TempDir config_dir{"zd_desktop_config"};
    test::TempDir data{"zd_desktop"};
    std::filesystem::path config;
    std::string saved;
    bool had = false;
};

TEST_F(SettingsAtStart, ABrokenFileStopsAWindowRunWithTheFileAndField) {
    // Lefty is not a key name the settings accept. The error must name the entry by its place in
    // the list, hence the [0].
    write(R"({"keyboard": {"boost": ["Lefty"]}})");
    Options o = headless_options(data.path());
    // A headless run passes over the player's file, so the broken entry would go unnoticed with
    // the flag left on.
    o.headless = false;
    Game game(o);
    const auto error = game.start();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find((config / "zendrift" / "desktop.json").string()), std::string::npos);
    EXPECT_NE(error->find("keyboard.boost[0]"), std::string::npos) << *error;
}

// A value the game checks after loading is blamed on the file that set it.
TEST_F(SettingsAtStart, AnOverlaysBadValueIsNamedByTheOverlay) {
    const auto overlay = config / "overlay.json";
    // An address with the ftp scheme is refused. The message has to begin with the overlay's path
    // and then the field, not just mention them somewhere.
    std::ofstream(overlay) << R"({"analytics_collector": "ftp://collector.example"})";
    Options o = headless_options(data.path());
    o.config = overlay.string();
    Game game(o);
    const auto error = game.start();
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->starts_with(overlay.string() + ": field \"analytics_collector\"")) << *error;
}

TEST_F(SettingsAtStart, HeadlessRunsKeepTheDefaultsAndTheCommandLineWins) {
    // This is the same text that stops a window run, so a successful start proves that the file
    // was not used.
    write(R"({"keyboard": {"boost": ["Lefty"]}})");
    Options o = headless_options(data.path());
    o.fullscreen = true;
    o.resolution = std::pair{1600, 900};
    Game game(o);
    ASSERT_EQ(game.start(), std::nullopt);
    EXPECT_EQ(game.desktop().bindings, Bindings::defaults());
    // The fields are fullscreen, width and height, in that order, all taken from the options
    // above.
    EXPECT_EQ(game.desktop().display, (DisplaySettings{true, 1600, 900}));
}

TEST(DisplayOptions, CommandLine) {
    // Builds a C-style argument list with the program name first, as main receives it. The
    // pointers reach into args, which stays alive until parse_options has returned.
    auto parse = [](std::vector<std::string> args) {
        std::vector<char*> argv{const_cast<char*>("zendrift")};
        for (auto& a : args) argv.push_back(a.data());
        return parse_options(static_cast<int>(argv.size()), argv.data());
    };
    auto ok = parse({"--fullscreen", "--resolution", "1024x768"});
    // The result holds either the options or an error text, so the type it holds tells success
    // from failure.
    ASSERT_TRUE(std::holds_alternative<Options>(ok));
    EXPECT_EQ(std::get<Options>(ok).fullscreen, true);
    EXPECT_EQ(std::get<Options>(ok).resolution, (std::pair{1024, 768}));
    // Of two contrary flags the later one wins.
    EXPECT_EQ(std::get<Options>(parse({"--fullscreen", "--windowed"})).fullscreen, false);
    // No flag is kept apart from false, so the caller can tell "not asked for" from "windowed".
    EXPECT_EQ(std::get<Options>(parse({})).fullscreen, std::nullopt);
    EXPECT_EQ(std::get<Options>(parse({"--quality", "high"})).quality, "high");
    // A missing value and an unknown one must both give an error that names the option. Only the
    // first entry spells out its type; the loop takes the list's element type from it.
    for (auto bad : {std::vector<std::string>{"--quality"}, {"--quality", "best"}}) {
        auto r = parse(bad);
        ASSERT_TRUE(std::holds_alternative<std::string>(r));
        EXPECT_NE(std::get<std::string>(r).find("--quality"), std::string::npos);
    }
    // The three cases are no value, a value that is not a size, and a well-formed size that is
    // still refused.
    for (auto bad : {std::vector<std::string>{"--resolution"},
                     {"--resolution", "big"},
                     {"--resolution", "10x10"}}) {
        auto r = parse(bad);
        ASSERT_TRUE(std::holds_alternative<std::string>(r));
        EXPECT_NE(std::get<std::string>(r).find("--resolution"), std::string::npos);
    }
    EXPECT_NE(usage_text().find("desktop.json"), std::string::npos);
}

// The layout `make install` writes: PREFIX/bin/zendrift and PREFIX/share/zendrift/assets.
TEST(Installed, TheExecutableFindsItsAssetsUnderShare) {
    const test::TempDir prefix("zd_prefix");
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share" / "zendrift");
    // A copy rather than a link, so that the program's own path lies inside the prefix and not in
    // the build folder.
    std::filesystem::copy_file(test::DriverProcess::executable(), prefix / "bin" / "zendrift");
    std::filesystem::create_directory_symlink(std::filesystem::path(ZD_SOURCE_DIR) / "assets",
                                              prefix / "share" / "zendrift" / "assets");
    const auto out = prefix / "answers.txt";
    // The run starts in the root folder with ZENDRIFT_ASSETS unset, so neither the current folder
    // nor the environment can lead to the assets. Two JSON commands arrive on standard input: the
    // load needs the assets, and the quit ends the process.
    const std::string command =
        "cd / && printf '%s\\n' '{\"id\":1,\"cmd\":\"load\",\"scene\":\"main_menu\"}' "
        "'{\"id\":2,\"cmd\":\"quit\"}' | env -u ZENDRIFT_ASSETS " +
        (prefix / "bin" / "zendrift").string() + " --headless --drive --data-dir " +
        (prefix / "data").string() + " > " + out.string() + " 2>/dev/null";
    // A pipeline's status is that of its last command, so this is the game's exit code and not
    // printf's.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out);
    std::string first;
    // The first line of output answers the load command, so ok there means that the scene was
    // loaded.
    std::getline(in, first);
    EXPECT_NE(first.find("\"ok\":true"), std::string::npos) << first;
}

// A build folder outside the source tree (cmake -B /elsewhere): the game, copied where nothing
// leads to the assets and run from the root folder, still finds the source tree's.
TEST(BuildElsewhere, TheExecutableFindsTheSourceTreesAssetsFromAnyFolder) {
    const test::TempDir place("zd_elsewhere");
    std::filesystem::create_directories(place / "bin");
    // Unlike in the installed layout, no share folder is made beside bin, so a search around the
    // executable finds nothing.
    std::filesystem::copy_file(test::DriverProcess::executable(), place / "bin" / "zendrift");
    const auto out = place / "answers.txt";
    const std::string command =
        "cd / && printf '%s\\n' '{\"id\":1,\"cmd\":\"load\",\"scene\":\"main_menu\"}' "
        "'{\"id\":2,\"cmd\":\"quit\"}' | env -u ZENDRIFT_ASSETS " +
        (place / "bin" / "zendrift").string() + " --headless --drive --data-dir " +
        (place / "data").string() + " > " + out.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out);
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("\"ok\":true"), std::string::npos) << first;
}

// --analytics-report prints the summary of the data folder's event log and starts no game.
TEST(AnalyticsReport, PrintsTheDataFoldersEventsAndExits) {
    const test::TempDir data("zd_report");
    std::filesystem::create_directories(data / "analytics");
    // One start and one failure of level 4, one JSON object to a line. Both the newline after each
    // and the closing of the temporary stream come before the program reads the file.
    std::ofstream(data / "analytics" / "events.jsonl")
        << R"({"name":"ZD_Level_Start","params":{"level_number":4}})" "\n"
        << R"({"name":"ZD_Level_no_4","params":{"_Fail_count_is":1}})" "\n";
    const auto out = data / "report.txt";
    // If the option started a game instead, timeout would end it after 20 seconds with a non-zero
    // status and the check below would fail. Standard error goes into the report too, so a failure
    // message shows up in the test output.
    const std::string command = "cd / && timeout 20 " + test::DriverProcess::executable().string() +
                                " --analytics-report --data-dir " + data.string() + " > " +
                                out.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("Events: 2\n"), std::string::npos) << text;
    // The row for level 4 with the counts 1, 0 and 1. The spaces are part of the match, so
    // changing the column widths means changing this text.
    EXPECT_NE(text.find("      4         1          0       1\n"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(data / "zendrift.log")) << "no game started";

    const std::string missing = "cd / && timeout 20 " + test::DriverProcess::executable().string() +
                                " --analytics-report --data-dir " + (data / "none").string() +
                                " > /dev/null 2>&1";
    EXPECT_NE(std::system(missing.c_str()), 0) << "no log is an error";
}

// A real window under a virtual display: it opens, and the display chosen on the command line
// is in the player's settings file for the next run.
TEST(WindowRun, OpensAndRemembersTheCommandLineDisplay) {
    // Skipped, not failed, on machines without the virtual display.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const test::TempDir home("zd_window");
    // The settings, data, state and temporary folders all point into the test's own folder, so a
    // player's real files are neither read nor changed. The game would run on by itself, so
    // timeout sends it TERM after 6 seconds. The exit status then says nothing, and the files left
    // behind are checked instead.
    const std::string command =
        "cd / && XDG_CONFIG_HOME=" + (home / "config").string() +
        " XDG_DATA_HOME=" + (home / "data").string() +
        " XDG_STATE_HOME=" + (home / "state").string() + " TMPDIR=" + home.string() +
        " timeout -s TERM 6 xvfb-run -a " +
        test::DriverProcess::executable().string() + " --resolution 800x600 > /dev/null 2>&1";
    (void)!std::system(command.c_str());
    auto loaded = DesktopSettings::load(home / "config" / "zendrift" / "desktop.json");
    ASSERT_TRUE(std::holds_alternative<DesktopSettings>(loaded));
    // No fullscreen option was given, so the window is remembered as windowed at the size asked
    // for.
    EXPECT_EQ(std::get<DesktopSettings>(loaded).display, (DisplaySettings{false, 800, 600}));
    std::ifstream log(home / "state" / "zendrift" / "zendrift.log");
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("window: x11, OpenGL"), std::string::npos) << text;
}

// F11 on a bare X server (no window manager, as under Xvfb): the window itself covers the
// display, and F11 again gives back the windowed size, which is the one remembered.
TEST(WindowRun, F11WithoutAWindowManagerFillsTheDisplayAndComesBack) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run or xdotool";
    const test::TempDir home("zd_f11");
    const std::string env = "XDG_CONFIG_HOME=" + (home / "config").string() +
                            " XDG_DATA_HOME=" + (home / "data").string() +
                            " XDG_STATE_HOME=" + (home / "state").string();
    // Starts the game in the background and looks for its window up to 100 times, 0.1 seconds
    // apart, so about 10 seconds at most. It then presses F11 twice, saving the window's geometry
    // after each press. The pauses give the window time to change. The closing wait lets the game
    // finish before the virtual display goes away.
    const std::string script =
        env + " " + test::DriverProcess::executable().string() + " --resolution 800x600 & pid=$!; "
        "for i in $(seq 100); do w=$(xdotool search --name Zendrift 2>/dev/null | head -1); "
        "[ -n \"$w\" ] && break; sleep 0.1; done; sleep 1; "
        "xdotool windowfocus $w key F11; sleep 1.5; xdotool getwindowgeometry $w > " +
        (home / "full.txt").string() + "; xdotool key F11; sleep 1.5; xdotool getwindowgeometry $w > " +
        (home / "back.txt").string() + "; kill $pid; wait $pid";
    // The script stands between single quotes, so it must contain none itself; its $w and $pid are
    // filled in by the inner shell. The screen size given here is the one the fullscreen check
    // expects.
    const std::string command = "cd / && TMPDIR=" + home.string() + " timeout -s TERM 30 xvfb-run -a -s '-screen 0 1280x720x24' sh -c '" +
                                script + "' > /dev/null 2>&1";
    (void)!std::system(command.c_str());
    // A file that was never written reads as empty text, so the search in it fails and the test
    // reports it.
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    EXPECT_NE(read(home / "full.txt").find("Geometry: 1280x720"), std::string::npos)
        << read(home / "full.txt");
    EXPECT_NE(read(home / "back.txt").find("Geometry: 800x600"), std::string::npos)
        << read(home / "back.txt");
    // Read after the second F11 and the end of the game, so it shows what the next run would start
    // with.
    auto loaded = DesktopSettings::load(home / "config" / "zendrift" / "desktop.json");
    ASSERT_TRUE(std::holds_alternative<DesktopSettings>(loaded));
    EXPECT_EQ(std::get<DesktopSettings>(loaded).display, (DisplaySettings{false, 800, 600}))
        << "the windowed size stays the window's own";
}

TEST(Installed, DesktopEntryAndIcon) {
    const auto dir = std::filesystem::path(ZD_SOURCE_DIR) / "assets" / "desktop";
    std::ifstream in(dir / "zendrift.desktop");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The line breaks around the entries make them match whole lines. The first has none before
    // it, as it may open the file, and Categories has none after it, as more categories may
    // follow.
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nName=Zendrift\n",
                             "\nExec=zendrift\n", "\nIcon=zendrift\n", "\nCategories=Game;"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    const auto icon = gfx::read_image(dir / "zendrift.png");
    // The image must have been read before its size is looked at, so this check stops the test
    // where the ones below would only go on.
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 256);
    EXPECT_EQ(icon->height, 256);
}

}  // namespace
}  // namespace zd
