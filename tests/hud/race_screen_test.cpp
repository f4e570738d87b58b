#include <set>

#include "hud/race_clock.h"
#include "hud_fixture.h"

namespace zd::test {
namespace {

TEST(RaceClockText, WholeMinutesAndRoundedSeconds) {
    struct Case {
        double elapsed;
        const char* text;
    } cases[] = {
        {0, "0:00"},  {4.49, "0:04"}, {4.5, "0:05"},    {59.4, "0:59"}, {59.5, "1:00"},
        {60, "1:00"}, {65.4, "1:05"}, {119.6, "2:00"}, {120, "2:00"},   {3725.2, "62:05"},
    };
    for (const auto& c : cases) EXPECT_EQ(race_clock_text(c.elapsed), c.text) << c.elapsed;
}

using RaceScreenTest = HudTest;

// The clock shows game time since start_time, and it moves only once is_Race_Begin is set. The
// result panel's label is written along with it, so both must agree.
TEST_F(RaceScreenTest, ClockReadsZeroBeforeTheGoAndThenCountsScaledTime) {
    EXPECT_EQ(text("Clock"), "0:00");
    EXPECT_FALSE(shown("Controls")) << "the in-race controls wait for the go signal";

    hud->enable_para_objs();
    engine->run_wide<game_starter>().is_Race_Begin = true;
    // The start is taken from the current game clock, so time that passed before the go does not
    // count.
    hud->start_time = engine->time().game_clock;
    run_seconds(65.4);
    EXPECT_TRUE(shown("Controls"));
    EXPECT_EQ(text("Clock"), "1:05");
    EXPECT_EQ(text("SuccessPanel/TimeTaken"), "1:05");

    // A win's slow motion: one real second adds a fifth of a second to the clock.
    hud->start_time = engine->time().game_clock - 50;
    engine->time().time_scale = 0.2f;
    run_seconds(5);
    EXPECT_EQ(text("Clock"), "0:51");
    engine->time().time_scale = 1.8f;  // a fast zone
    // Four real seconds at 1.8 add 7.2 to the 51 already shown, and 58.2 rounds down to 0:58.
    run_seconds(4);
    EXPECT_EQ(text("Clock"), "0:58");
}

// The clock label and the result label are written together or not at all: with timeTaken null,
// three running seconds leave even the visible clock at its first text.
TEST_F(RaceScreenTest, WithoutTheResultLabelTheClockWritesNothing) {
    engine->run_wide<game_starter>().is_Race_Begin = true;
    hud->start_time = engine->time().game_clock;
    hud->timeTaken = nullptr;
    run_seconds(3);
    EXPECT_EQ(text("Clock"), "0:00");
}

// Counts down a scaled and a real-time wait, as the stunt popup and the start flag do.
class Waits : public Behaviour {
    // Each flag turns true only when its own wait has ended, so a test can tell which of the two
    // kinds of time has passed.
    ZD_COMPONENT(Waits, Behaviour)
public:
    static void describe(Describe<Waits>&) {}
    bool scaled_done = false, real_done = false;
    // Both waits start together, so any difference between the flags comes from the time scale
    // alone.
    void start() override {
        start_sequence(scaled());
        start_sequence(real());
    }
    Sequence scaled() {
        co_await wait_seconds(1);
        scaled_done = true;
    }
    Sequence real() {
        co_await wait_real_seconds(1);
        real_done = true;
    }
};

TEST_F(RaceScreenTest, PauseStopsScaledTimeAndMutesSoundsUntilResume) {
    Object* music = engine->create_object("Music");
    music->set_tag("All_Audio_Sources");
    Object* already_off = engine->create_object("Off");
    already_off->set_tag("All_Audio_Sources");
    // This one is inactive before the pause, so a resume that simply switched on everything with
    // the tag would be caught.
    already_off->set_active(false);
    hud->enable_para_objs();
    engine->frame(kFrame);

    click("Controls/PauseButton");
    // Created after the pause click, so the scaled wait sees a time scale of 0 from its very
    // beginning.
    auto* waits = engine->create_object("Waits")->add_component<Waits>();
    EXPECT_EQ(time_scale(), 0);
    EXPECT_TRUE(shown("PausePanel"));
    EXPECT_FALSE(music->active_self()) << "every sound muted";
    // Two real seconds are twice the real-time wait and would also have finished the scaled one,
    // had scaled time moved.
    run_seconds(2);
    EXPECT_TRUE(waits->real_done) << "real-time waits run on in the pause";
    EXPECT_FALSE(waits->scaled_done);

    click("PausePanel/ResumeButton");
    EXPECT_EQ(time_scale(), 1);
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_TRUE(music->active_self());
    EXPECT_FALSE(already_off->active_self()) << "what was off before the pause stays off";
    // The scaled wait still needs its full second here, since the two paused seconds counted for
    // nothing; the extra 0.05 covers frame steps.
    run_seconds(1.05);
    EXPECT_TRUE(waits->scaled_done);
}

// Each row gives a button, the message the loading panel must hear and the run-wide state left for
// the next scene. Only the next button raises the level, 7 to 8, and only the two success buttons
// ask the menu for level selection. Both restart buttons set the restart flag and keep the level.
TEST_F(RaceScreenTest, ButtonsThatLeaveTheRaceRestoreSpeedAndOpenTheLoadingScreen) {
    struct Case {
        const char* button;
        int level_before;
        const char* message;
        int level_after;
        bool level_selection;
        bool restart;
    } cases[] = {
        {"PausePanel/RestartButton", 31, "start_loading_loaded", 31, false, true},
        {"PausePanel/HomeButton", 4, "start_loading main_menu", 4, false, false},
        {"SuccessPanel/NextButton", 7, "start_loading main_menu", 8, true, false},
        {"SuccessPanel/UpgradeButton", 7, "start_loading main_menu", 7, true, false},
        {"FailPanel/RestartButton", 2, "start_loading_loaded", 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The run-wide level and the HUD's own copy are set alike, as a button may work from
        // either.
        engine->run_wide<GameManager>().level_no = hud->level_no = c.level_before;
        // These flags survive from row to row: the upgrade button leaves the selection flag true,
        // which would fail the restart row after it.
        engine->run_wide<GameManager1>().make_character_selection = false;
        engine->run_wide<game_starter>().is_level_restart = false;
        loading->heard.clear();
        loading->object().set_active(false);
        // The part before the slash names the panel, so PausePanel/RestartButton gives PausePanel,
        // which has to be open for the click.
        const std::string panel = std::string(c.button).substr(0, std::string(c.button).find('/'));
        at(panel)->set_active(true);
        // Starting from a stopped clock makes the return to 1 visible in every row.
        engine->time().time_scale = 0;

        click(c.button);
        EXPECT_EQ(time_scale(), 1);
        EXPECT_TRUE(loading->object().active_self());
        EXPECT_EQ(loading->heard, std::vector<std::string>{c.message});
        EXPECT_EQ(engine->run_wide<GameManager>().level_no, c.level_after);
        EXPECT_EQ(engine->run_wide<GameManager1>().make_character_selection, c.level_selection);
        EXPECT_EQ(engine->run_wide<game_starter>().is_level_restart, c.restart);
        at(panel)->set_active(false);
    }
}

// The race scene with three levels, a starter and the HUD; the loading panel's reload is the
// scene manager's.
TEST_F(RaceScreenTest, RestartReplaysTheLevelDrawnAtRandom) {
    // The three templates share the Car_Level tag but differ in name, so the name of the tagged
    // object tells which level was built.
    Content& content = engine->content();
    for (const char* name : {"One", "Two", "Three"})
        content.add_template(
            std::string("test/") + name,
            content.parse_object({{"name", name}, {"tag", "Car_Level"}}, name, ""));
    SceneDesc race{"2", "", {}};
    race.roots.push_back(content.parse_object(
        Value::parse(
            R"({"name": "Starter", "tag": "gamestarter", "components": [{"type": "game_starter",
          "levels": [null, "test/One", "test/Two", "test/Three"]}]})"),
        "2", ""));
    race.roots.push_back(content.parse_object({{"template", "hud/race_hud"}}, "2", ""));
    content.add_scene(race);
    // Gives "none" when no level was built, so a failed set-up shows as a readable mismatch
    // instead of a null access.
    auto built_level = [&] {
        Object* level = engine->find_with_tag("Car_Level");
        return level ? level->name() : std::string("none");
    };

    std::set<std::string> drawn;
    // A fixed seed per round makes each draw repeatable, while eight of them give the draw room to
    // vary.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        engine->random().reseed(seed);
        engine->run_wide<GameManager>().level_no = 31;  // past the last level: one is drawn
        engine->scenes().load_now("2");
        const std::string first = built_level();
        drawn.insert(first);
        // The set-up replaces the 31 with a number from 1 to 3; entry 0 of the list is null and
        // must not be drawn.
        EXPECT_GE(engine->run_wide<GameManager>().level_no, 1);
        EXPECT_LE(engine->run_wide<GameManager>().level_no, 3);

        Object* restart = engine->find("RaceHUD/PausePanel/RestartButton");
        // The button sits on the closed pause panel, so the panel is opened first.
        restart->parent()->set_active(true);
        EXPECT_FALSE(ui::ui_click(*restart));
        EXPECT_TRUE(engine->run_wide<game_starter>().is_level_restart);
        engine->scenes().reload_active();
        engine->frame(kFrame);
        EXPECT_EQ(built_level(), first) << "seed " << seed;
        EXPECT_FALSE(engine->run_wide<game_starter>().is_level_restart) << "the set-up clears it";
    }
    // A fixed fallback level would leave one name in the set after all eight seeds.
    EXPECT_GT(drawn.size(), 1u) << "the level past the last is drawn, not fixed";
}

// The store is told the path of the panel it was opened from, which is how it can lead back there.
TEST_F(RaceScreenTest, ShopOnTheFailurePanelReturnsToIt) {
    auto* store = receiver("Store", "store");
    store->object().set_active(false);
    hud->store_panel = ref(&store->object());
    at("FailPanel")->set_active(true);
    click("FailPanel/ShopButton");
    EXPECT_TRUE(store->object().active_self());
    EXPECT_EQ(store->heard, std::vector<std::string>{"set_prev_panel RaceHUD/FailPanel"});
}

TEST_F(RaceScreenTest, ControlTicksShowTheSavedControlType) {
    // Types 7 and -1 match none of the four ticks, so all of them must be off.
    for (int type : {2, 0, 3, 7, -1}) {
        prefs::set_int(*engine, "control_type", type);
        hud_object->send_message("enable_Controls_Tick");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(
                at("PausePanel/ControlTypes/Control" + std::to_string(i) + "/Tick")->active_self(),
                i == type)
                << "type " << type << ", tick " << i;
    }
}

// The first click mutes even though the saved music value is already 0, so the toggle does not
// take its state from the preference. The second click then writes 1, and each change reaches both
// the store and the run-wide volume.
TEST_F(RaceScreenTest, AudioTogglesMuteFirstWhateverWasSaved) {
    prefs::set_float(*engine, "music_value", 0);
    prefs::set_float(*engine, "sound_value", 1);
    at("PausePanel")->set_active(true);
    click("PausePanel/MusicButton");
    EXPECT_EQ(prefs::get_float(*engine, "music_value"), 0);
    EXPECT_EQ(engine->run_wide<GameManager1>().music_volume, 0);
    click("PausePanel/MusicButton");
    EXPECT_EQ(prefs::get_float(*engine, "music_value"), 1);
    EXPECT_EQ(engine->run_wide<GameManager1>().music_volume, 1);
    click("PausePanel/SoundButton");
    EXPECT_EQ(prefs::get_float(*engine, "sound_value"), 0);
    EXPECT_EQ(engine->run_wide<GameManager1>().sound_volume, 0);
    EXPECT_TRUE(hud->isSoundMute);
}

}  // namespace
}  // namespace zd::test
