#pragma once
// The running game: the engine with every platform service, the saved state, the settings and
// the content, put together from the command line. The window loop, the headless loop, the
// autopilot and the driver all run a Game.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "platform/core/engine.h"
#include "platform/input/desktop_settings.h"

namespace zd {

class PrefsStore;
class FolderLock;
class Settings;
class AppServices;
class AnalyticsService;
class Input;
class AudioSystem;
class RenderSystem;
class AdNetwork;
class PhysicsSystem;
class InGameGUI;
class DesktopControls;
namespace net {
class WebClient;
}

class Game {
public:
    explicit Game(Options options);
    ~Game();

    // Opens the saved state, reads the settings and the content. An error text names the file
    // and field at fault; the caller prints it and exits non-zero.
    std::optional<std::string> start();
    // Loads the application's first scene (or the main menu with --skip-boot).
    bool load_first_scene();
    // One frame of `real_dt` seconds.
    void frame(float real_dt);

    // The window lost the keyboard: keys held now come up in another window, and a race that
    // is running pauses the way its pause button does. Regaining the focus resumes nothing;
    // the player presses resume.
    void focus_lost();
    // The pause key: pauses a running race, or resumes a race paused in its pause menu.
    void toggle_pause();
    // The HUD of a race in progress (begun, not over, no revive offer), else null.
    InGameGUI* running_race_hud();

    Engine& engine() { return *engine_; }
    PrefsStore& prefs() { return *prefs_; }
    Settings& settings() { return *settings_; }
    AppServices& app() { return *app_; }
    net::WebClient& web() { return *web_; }
    AnalyticsService& analytics() { return *analytics_; }
    Input& input() { return *input_; }
    AudioSystem& audio() { return *audio_; }
    RenderSystem& render() { return *render_; }
    AdNetwork& ads() { return *ads_; }
    const Options& options() const { return options_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }
    // False when another copy of the game holds the data folder: this one saves nothing.
    bool saves_progress() const { return !folder_owned_elsewhere_; }
    std::filesystem::path settings_file() const;
    // The player's controls and display (read for window runs; defaults when headless).
    DesktopSettings& desktop() { return desktop_; }
    std::filesystem::path desktop_file() const;

    static constexpr float kFrameSeconds = 1.0f / 60.0f;

private:
    std::optional<std::string> load_desktop_settings();
    std::unique_ptr<PrefsStore> open_saved_state();
    Options options_;
    DesktopSettings desktop_;
    std::filesystem::path data_dir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FolderLock> data_lock_;
    bool folder_owned_elsewhere_ = false;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<AppServices> app_;
    std::unique_ptr<net::WebClient> web_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<DesktopControls> controls_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<RenderSystem> render_;
};

}  // namespace zd
