/*
 * Builds the game's services, runs them frame by frame and takes them down in a fixed order. Game
 * owns the services, while the engine is given plain pointers through which components reach them.
 * start() must succeed before load_first_scene() or frame() is called, since both use the engine
 * without a check. Each frame polls the network services first and then advances the engine.
 * Pausing by key and by loss of focus share one test for whether a race is running.
 */
#include "app/game.h"

#include <system_error>
#include <tuple>

#include "app/all_types.h"
#include "app/desktop_controls.h"
#include "app/menu_keys.h"
#include "common/prefs.h"
#include "platform/analytics_service/analytics_service.h"
#include "platform/base/folder_lock.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/core/content.h"
#include "platform/core/scene_manager.h"
#include "platform/net/web_client.h"
#include "platform/services/app_services.h"
#include "platform/services/prefs_store.h"
#include "platform/services/settings.h"
#include "analytics/reporters.h"
#include "ads/full_screen_ad_pause.h"
#include "platform/adnet/ad_network.h"
#include "platform/adnet/ad_network_settings.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/physics_scene/physics_system.h"
#include "platform/render_scene/render_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"
#include "hud/in_game_gui.h"
#include "race/game_manager.h"
#include "race/game_starter.h"

namespace zd {

Game::Game(Options options) : options_(std::move(options)) {}

Game::~Game() {
    // The engine is null when start() returned early, for example on a bad settings file, so the
    // destructor must cope with a half-built game.
    if (engine_) engine_->destroy_all();  // while the systems the components use still live
    // Rendering, audio and physics were built on a reference to the engine, so they have to go
    // before it.
    render_.reset();
    audio_.reset();
    physics_.reset();
    engine_.reset();  // components may still read the store while they are destroyed
}

std::filesystem::path Game::settings_file() const { return assets_dir() / "settings" / "deployment.json"; }

std::filesystem::path Game::desktop_file() const { return default_config_dir() / "desktop.json"; }

// Returns nothing on success and a message for the user on failure. What was built before a
// failure stays in place for the destructor.
std::optional<std::string> Game::start() {
    data_dir_ = options_.data_dir.empty() ? default_data_dir() : options_.data_dir;
    // A data folder given in the options takes the log as well; otherwise the log goes to the
    // default state folder.
    const auto log_dir = options_.data_dir.empty() ? default_state_dir() : data_dir_;
    std::error_code ec;
    // The error code keeps a folder that cannot be created from throwing here. If the log file
    // cannot be opened either, the run goes on with a warning.
    std::filesystem::create_directories(data_dir_, ec);
    std::filesystem::create_directories(log_dir, ec);
    if (!set_log_file(log_dir / "zendrift.log"))
        log_warning("cannot write the log file in " + log_dir.string());
    if (auto error = load_desktop_settings()) return error;
    if (options_.dev_build) set_log_level(LogLevel::debug);

    auto loaded = Settings::load(settings_file(), options_.config);
    if (auto* error = std::get_if<std::string>(&loaded)) return *error;
    settings_ = std::make_unique<Settings>(std::get<Settings>(std::move(loaded)));

    auto kind = platform_from_name(options_.platform);
    if (!kind) return "--platform: unknown platform kind \"" + options_.platform + "\"";
    app_ = std::make_unique<AppServices>();
    app_->set_platform(*kind);
    // Either source is enough to make it a development build.
    app_->set_dev_build(options_.dev_build || settings_->get_bool("development_build"));
    app_->set_open_in_browser(!options_.headless);

    // Must come before the analytics options are filled, because open_saved_state() sets
    // folder_owned_elsewhere_, which is copied into them below.
    prefs_ = open_saved_state();
    web_ = std::make_unique<net::WebClient>();
    web_->set_decode_off_thread(!options_.headless);
    AnalyticsOptions analytics_options;
    analytics_options.data_dir = data_dir_;
    analytics_options.folder_owned_elsewhere = folder_owned_elsewhere_;
    analytics_ = std::make_unique<AnalyticsService>(analytics_options);
    // An empty address is skipped without an error; one that is set but refused stops the start
    // and names the file it came from.
    if (auto collector = settings_->get_string("analytics_collector"); !collector.empty())
        if (!analytics_->set_collector(collector))
            return settings_->file_of("analytics_collector").string() +
                   ": field \"analytics_collector\": not an http or https address";

    engine_ = std::make_unique<Engine>();
    // Seeded before any content is loaded, so nothing in a scene can draw a number ahead of the
    // seed.
    engine_->random().reseed(options_.seed);
    engine_->set_service<PrefsStore>(prefs_.get());
    engine_->set_service<AppServices>(app_.get());
    engine_->set_service<Settings>(settings_.get());
    engine_->set_service<net::WebClient>(web_.get());
    engine_->set_service<AnalyticsService>(analytics_.get());
    ads_ = std::make_unique<AdNetwork>(ad_network_options(*settings_, options_.headless));
    engine_->set_service<AdNetwork>(ads_.get());
    register_all_types();

    const auto content_dir = options_.content.empty() ? assets_dir() : options_.content;
    // Tested ahead of the load so that a wrong folder gives a message naming the missing file and
    // the ways to set the path.
    if (!std::filesystem::exists(content_dir / "project.json"))
        return "no game content found: " + (content_dir / "project.json").string() +
               " is missing (set --content or ZENDRIFT_ASSETS)";
    try {
        engine_->content().load(content_dir);
    } catch (const ContentError& e) {
        return e.what();
    }
    input_ = std::make_unique<Input>();
    input_->set_bindings(desktop_.bindings);
    engine_->set_service<Input>(input_.get());
    // A headless run passes an empty path in place of the player's settings file.
    controls_ = std::make_unique<DesktopControls>(
        desktop_, *input_, options_.headless ? std::filesystem::path() : desktop_file());
    engine_->set_service<ControlsStore>(controls_.get());
    physics_ = std::make_unique<PhysicsSystem>(*engine_);
    audio_ = std::make_unique<AudioSystem>(*engine_, options_.headless);
    render_ = std::make_unique<RenderSystem>(*engine_);  // the null renderer until a window gives one
    // A quality name that cannot be parsed falls back to medium and does not stop the start.
    render_->set_quality(
        gfx::parse_quality(desktop_.display.quality).value_or(gfx::GraphicsQuality::medium));
    ui::set_screen(app_->screen_width(), app_->screen_height());
    // One event system for the whole run: pointer, keys and the selected UI object.
    Object* events = engine_->create_object("EventSystem");
    events->add_component<EventSystem>();
    // Without this the object would go away with the next scene load, and the UI would lose its
    // event system.
    engine_->dont_destroy_on_load(events);
    return std::nullopt;
}

// Window runs read the player's file; headless runs (tests, automation) keep the defaults so
// that a developer's own file never changes what they do.
// A second copy of the game on the same folder would write over the first one's progress:
// it shows the saved progress but keeps its own changes in memory.
std::unique_ptr<PrefsStore> Game::open_saved_state() {
    // Only a folder held by another copy leads to the read-only store; every other outcome of the
    // lock opens the saved state normally.
    if (FolderLock::take(data_dir_, data_lock_) != FolderLock::Outcome::held_elsewhere)
        return PrefsStore::open(data_dir_);
    // Remembered for start(), which tells the analytics service that the folder belongs to another
    // copy.
    folder_owned_elsewhere_ = true;
    log_error("Saved state: another copy of the game is using " + data_dir_.string() +
              "; this one shows the saved progress but saves nothing (its changes stay in "
              "memory until it quits)");
    return PrefsStore::open_read_only(data_dir_);
}

std::optional<std::string> Game::load_desktop_settings() {
    if (!options_.headless) {
        auto loaded = DesktopSettings::load(desktop_file());
        if (auto* error = std::get_if<std::string>(&loaded)) return *error;
        desktop_ = std::get<DesktopSettings>(std::move(loaded));
    }
    // The options are applied after the file, so they override it, and in headless runs they
    // override the built-in defaults.
    if (options_.fullscreen) desktop_.display.fullscreen = *options_.fullscreen;
    if (options_.resolution)
        std::tie(desktop_.display.width, desktop_.display.height) = *options_.resolution;
    if (options_.quality) desktop_.display.quality = *options_.quality;
    return std::nullopt;
}

bool Game::load_first_scene() {
    const auto& project = engine_->content().project();
    std::string first = project.first_scene;
    // Skipping the boot scene works only if the content has a main menu; otherwise the project's
    // own first scene is loaded.
    if (options_.skip_boot && engine_->scenes().has_scene("main_menu")) first = "main_menu";
    return engine_->scenes().load_now(first);
}

void Game::frame(float real_dt) {
    // Set before each poll, so a change of reachability counts in the same frame.
    web_->set_reachable(app_->reachable());
    web_->poll();
    analytics_->set_reachable(app_->reachable());
    analytics_->poll();
    ads_->poll(real_dt);
    hold_focus_while_driving(*engine_);
    engine_->frame(real_dt);
}

// Returns the HUD only while a race can be paused. It is null before the race begins, without a
// player or HUD, once the game has ended, and while the revive panel is showing. Callers take null
// as "nothing to pause".
InGameGUI* Game::running_race_hud() {
    if (!engine().run_wide<game_starter>().is_Race_Begin || !engine_->find_with_tag("Player"))
        return nullptr;
    Object* tagged = engine_->find_with_tag("ingamegui");
    auto* hud = tagged ? tagged->get_component<InGameGUI>() : nullptr;
    auto* manager = tagged ? tagged->get_component<GameManager>() : nullptr;
    // A missing manager does not rule the race out; only one that reports the end does.
    if (!hud || (manager && manager->is_game_ended())) return nullptr;
    const Object* revive = hud->get_A_Life.get();
    if (revive && revive->active_in_hierarchy()) return nullptr;
    return hud;
}

void Game::toggle_pause() {
    if (FullScreenAdPause::ad_on_screen(*engine_)) return;  // the ad holds the game already
    InGameGUI* hud = running_race_hud();
    if (!hud) return;
    const Object* menu = hud->pause_panel.get();
    // An open menu is resumed. Otherwise the game is paused only while time is running, so a game
    // already stopped for another reason is left as it is.
    if (menu && menu->active_in_hierarchy())
        hud->resume_pressed();
    else if (engine_->time().time_scale > 0)
        hud->paused_btn_pressed();
}

void Game::focus_lost() {
    // Held keys are dropped because their release may never reach a window without focus. The
    // check allows for a call before start() has created the input.
    if (input_) input_->clear();
    if (FullScreenAdPause::ad_on_screen(*engine_)) return;
    InGameGUI* hud = running_race_hud();
    const Object* menu = hud ? hud->pause_panel.get() : nullptr;
    const bool paused = menu && menu->active_in_hierarchy();
    // Only ever pauses, unlike toggle_pause(), so losing focus with the menu open does not resume
    // the race.
    if (hud && !paused && engine_->time().time_scale > 0) hud->paused_btn_pressed();
}

}  // namespace zd
