#pragma once
// The real game under the automation driver, with the moves a player makes: boot to the menu,
// pick a level, press start, let the autopilot drive, and look at what the screen shows.

#include <functional>
#include <string>
#include <vector>

#include "support/driver_process.h"

namespace zd::test {

class PlayedGame {
public:
    using json = nlohmann::json;

    // A fresh data directory, or `data_dir` kept from an earlier process.
    explicit PlayedGame(std::filesystem::path data_dir = {},
                        std::vector<std::string> extra_args = {});

    json ok(json request) { return process_.ok(std::move(request)); }
    json send(json request) { return process_.send(std::move(request)); }
    void step(int frames) { ok({{"cmd", "step"}, {"frames", frames}}); }
    // Steps `chunk` frames at a time until `done` holds; false after `frames`.
    bool step_until(const std::function<bool()>& done, int frames, int chunk = 1);
    bool step_until_scene(const std::string& name, int frames);
    bool step_until_active(const std::string& path, int frames);

    std::string scene();
    bool active(const std::string& path);
    void click(const std::string& path) { ok({{"cmd", "click"}, {"path", path}}); }
    std::string text(const std::string& path);
    json pref(const std::string& key) { return ok({{"cmd", "prefs_get"}, {"key", key}})["value"]; }
    void set_pref_int(const std::string& key, int value);
    json field(const std::string& path, const std::string& component, const std::string& field);
    json records(const std::string& kind, bool clear = false);
    // The race scene's player car, or "" when there is none.
    std::string player_car();

    // Boot scene to the main menu; on a first start the first language is picked.
    void boot_to_menu();
    // From the main menu: play, level button `level`, into the race scene.
    void open_level(int level);
    // Presses start on the race's start panel with the autopilot at the wheel.
    void start_race_with_autopilot();
    // Steps until the race has ended (success or failure panel, or the revive offer), closing
    // a house interstitial whenever one is up, as the game holds still under it.
    bool step_until_result(int seconds);
    // A house-ad interstitial on screen is closed as a player does: once its countdown is over.
    void close_interstitial();
    // From the level selection: plays `level` with clicks on what the screen shows (the
    // autopilot drives) and leaves the success panel by its `leave_by` button; the coins paid.
    int play_level_by_clicks(int level, const std::string& leave_by = "NextButton");

    const std::filesystem::path& data_dir() const { return process_.data_dir(); }

private:
    DriverProcess process_;
};

inline const std::string kHud = "RaceHUD/";
inline const std::string kLevelButton = "Canvas/LevelSelectionPanel/Grid/Content/Level";

}  // namespace zd::test
