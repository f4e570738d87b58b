#include "app/window_main.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "app/game.h"
#include "app/gamepads.h"
#include "app/menu_keys.h"
#include "common/control_types.h"
#include "race/drivekit.h"
#include "app/signals.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/input/input.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/render_scene/render_system.h"
#include "platform/services/app_services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"

namespace zd {
namespace {

constexpr double kTargetFrameSeconds = 1.0 / 60.0;
// A longer stall (a dragged window, a slow disk) counts as this much, so physics and
// timers do not leap ahead.
constexpr float kMaxFrameSeconds = 0.1f;
constexpr float kStickRange = 32767.0f;
// How far a stick or trigger moves before the rebinding screen takes it.
constexpr float kCatchPush = 0.6f;

template <class From, class To>
struct Binding {
    From from;
    To to;
};

// Linear search in which the first matching row wins. Codes without a row give nullopt, and
// callers then send the UI nothing.
template <class From, class To, std::size_t N>
std::optional<To> bound(const Binding<From, To> (&table)[N], From from) {
    for (const auto& b : table)
        if (b.from == from) return b.to;
    return std::nullopt;
}

// Keys that also steer the UI. Space stays out: it is the handbrake, and would otherwise
// press the last button clicked again in the middle of a race.
constexpr Binding<SDL_Keycode, UiKey> kUiKeys[] = {
    {SDLK_UP, UiKey::up},         {SDLK_DOWN, UiKey::down},      {SDLK_LEFT, UiKey::left},
    {SDLK_RIGHT, UiKey::right},   {SDLK_RETURN, UiKey::enter},   {SDLK_KP_ENTER, UiKey::enter},
    {SDLK_ESCAPE, UiKey::escape}, {SDLK_AC_BACK, UiKey::escape},
};

// The gamepad's menu buttons; while they drive the car (A boost, B handbrake) the menus leave
// them alone. Back stays the pause key: a paused race resumes with B.
constexpr Binding<Uint8, UiKey> kUiButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, UiKey::up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, UiKey::down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, UiKey::left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, UiKey::right},
    {SDL_CONTROLLER_BUTTON_A, UiKey::gamepad_a},
    {SDL_CONTROLLER_BUTTON_START, UiKey::gamepad_a},
    {SDL_CONTROLLER_BUTTON_B, UiKey::gamepad_b},
};

// The left stick steps the menu focus as the D-pad does: pushed well over, in its main
// direction (SDL counts down as positive).
std::optional<UiKey> stick_key(const GamepadReading& pad) {
    constexpr float kPush = 0.6f;
    const float x = pad.axes[SDL_CONTROLLER_AXIS_LEFTX], y = pad.axes[SDL_CONTROLLER_AXIS_LEFTY];
    if (std::max(std::abs(x), std::abs(y)) < kPush) return std::nullopt;
    if (std::abs(x) > std::abs(y)) return x > 0 ? UiKey::right : UiKey::left;
    return y > 0 ? UiKey::down : UiKey::up;
}

constexpr Action kDrivingActions[] = {Action::accelerate, Action::reverse, Action::steer_left,
                                     Action::steer_right, Action::handbrake, Action::boost};

bool drives(const Bindings& bindings, SDL_Keycode key) {
    return std::any_of(std::begin(kDrivingActions), std::end(kDrivingActions),
                       [&](Action a) { return bindings.key_bound(a, key); });
}

bool drives(const Bindings& bindings, const GamepadReading& pad) {
    return std::any_of(std::begin(kDrivingActions), std::end(kDrivingActions),
                       [&](Action a) { return bindings.pad_value(a, pad) >= 0.5f; });
}

// Names the file by local time to the second. A second shot within the same second gets "-2", the
// next "-3", so an existing picture isn't overwritten.
std::filesystem::path screenshot_file(const std::filesystem::path& data_dir) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const auto dir = data_dir / "screenshots";
    auto file = dir / (std::string("zendrift-") + stamp + ".png");
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = dir / (std::string("zendrift-") + stamp + "-" + std::to_string(n) + ".png");
    return file;
}

// Everything the windowed run sets up, given back in reverse order.
class WindowRun {
public:
    // Keeps references only, so the Game must outlive this object.
    explicit WindowRun(Game& game) : game_(game), engine_(game.engine()) {}
    // Also runs after open() failed halfway, which is why its steps check what exists.
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    bool open();
    int loop();

private:
    void install_services();
    void handle(const SDL_Event& e);
    void key(const SDL_KeyboardEvent& e, bool down);
    void pointer(int x, int y, Uint32 type);
    void window_event(const SDL_WindowEvent& e);
    void pad_button(const SDL_ControllerButtonEvent& e);
    void pad_axis(const SDL_ControllerAxisEvent& e);
    void read_gamepad();
    void open_tilt_sensor();
    void read_tilt();
    void stick_navigation(const GamepadReading& pad);
    void show_touch_controls(bool shown);
    void act_on_keys();
    void remember_display();
    void resized();
    // Mouse positions come in window points; the UI counts drawable pixels.
    Vec2 pixels_per_point() const;
    void screenshot();

    Game& game_;
    Engine& engine_;
    std::unique_ptr<gfx::Window> window_;
    std::unique_ptr<gfx::GlRenderer> gl_;
    std::unique_ptr<RenderSystem> own_render_;
    std::unique_ptr<Input> own_input_;
    RenderSystem* render_ = nullptr;
    Input* input_ = nullptr;
    Gamepads gamepads_;
    SDL_Sensor* accelerometer_ = nullptr;
    bool sensors_ = false;
    std::optional<UiKey> stick_held_;  // the stick's menu direction, repeated while held
    double stick_repeat_at_ = 0;
    bool stick_caught_ = false;  // the rebinding screen took the stick's push this frame
    // True between application_pause(true) and its matching false, so repeated focus events don't
    // send the engine the same pause twice.
    bool paused_ = false;
    // Compared with the current settings to decide whether a write is needed.
    std::optional<DesktopSettings> saved_;  // as the settings file holds them, when it exists
};

bool WindowRun::open() {
    const DisplaySettings& display = game_.desktop().display;
    // The title is where a window player learns that this copy keeps nothing.
    window_ = gfx::Window::create({.title = game_.saves_progress()
                                                ? "Zendrift"
                                                : "Zendrift - another copy is running: this one saves nothing",
                                   .size = {display.width, display.height},
                                   .fullscreen = display.fullscreen,
                                   .vsync = true});
    if (!window_) return false;
    if (auto icon = gfx::read_image(assets_dir() / "desktop" / "zendrift.png"))
        window_->set_icon(*icon);
    if (std::filesystem::exists(game_.desktop_file())) saved_ = game_.desktop();
    remember_display();  // the command line's choices count for later runs too
    gl_ = gfx::GlRenderer::create(*window_);
    if (!gl_) return false;
    gamepads_.open(default_config_dir() / "gamecontrollerdb.txt");
    open_tilt_sensor();
    install_services();
    game_.app().set_clipboard_writer([](std::string_view text) {
        return SDL_SetClipboardText(std::string(text).c_str()) == 0;
    });
    resized();
    return true;
}

// Prefers services the engine already has and creates the rest. Either way the render system ends
// up drawing through this window's renderer.
void WindowRun::install_services() {
    input_ = engine_.service<Input>();
    if (!input_) {
        own_input_ = std::make_unique<Input>();
        input_ = own_input_.get();
        engine_.set_service<Input>(input_);
    }
    render_ = RenderSystem::of(engine_);
    if (!render_) {
        own_render_ = std::make_unique<RenderSystem>(engine_);
        render_ = own_render_.get();
    }
    render_->use_renderer(gl_.get());
}

WindowRun::~WindowRun() {
    if (window_) remember_display();
    if (render_) render_->use_renderer(nullptr);  // before the OpenGL renderer goes
    own_render_.reset();
    if (own_input_) engine_.set_service<Input>(nullptr);
    game_.app().set_clipboard_writer(nullptr);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (sensors_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    gl_.reset();
    window_.reset();
}

int WindowRun::loop() {
    if (!game_.load_first_scene()) return 2;
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (true) {
        input_->begin_frame();
        window_->poll_events([this](const SDL_Event& e) { handle(e); });
        // SIGTERM and SIGINT: the game's own handler is in place before SDL's would be.
        if (window_->close_requested() || game_.app().quit_requested() || quit_signalled())
            return 0;
        read_gamepad();
        read_tilt();
        act_on_keys();
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt =
            std::clamp(static_cast<float>((now - last) / ticks), 0.0f, kMaxFrameSeconds);
        last = now;
        game_.frame(dt);
        window_->swap();
        // Vsync holds a 60 Hz display to 60 frames; this holds every other display there too.
        const double spent = (SDL_GetPerformanceCounter() - now) / ticks;
        if (spent < kTargetFrameSeconds)
            SDL_Delay(static_cast<Uint32>((kTargetFrameSeconds - spent) * 1000.0));
    }
}

void WindowRun::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            key(e.key, true);
            break;
        case SDL_KEYUP:
            key(e.key, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) pointer(e.button.x, e.button.y, e.type);
            break;
        case SDL_MOUSEMOTION:
            input_->note_pointer_motion();
            pointer(e.motion.x, e.motion.y, e.type);
            break;
        case SDL_MOUSEWHEEL:
            if (auto* events = EventSystem::current(engine_)) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                const Vec2 scale = pixels_per_point();
                events->scroll(x * scale.x, y * scale.y, {float(e.wheel.x), float(e.wheel.y)});
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            gamepads_.handle(e);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            pad_button(e.cbutton);
            break;
        case SDL_CONTROLLERAXISMOTION:
            pad_axis(e.caxis);
            break;
        case SDL_WINDOWEVENT:
            window_event(e.window);
            break;
        default:
            break;
    }
}

// A key the rebinding screen or the menus used does nothing else: Escape closing a panel does
// not also pause.
void WindowRun::key(const SDL_KeyboardEvent& e, bool down) {
    const SDL_Keycode code = e.keysym.sym;
    if (down && !e.repeat && input_->offer(code)) return;
    bool used = false;
    if (auto k = bound(kUiKeys, code); k && down) used = menu_key(engine_, *k);
    if (!e.repeat && !used) input_->set_key(code, down);
    if (down && !used && drives(input_->bindings(), code)) show_touch_controls(false);
}

// The race's on-screen controls make way while keys or a gamepad drive, and come back the
// moment the mouse presses where they are.
void WindowRun::show_touch_controls(bool shown) {
    Object* controls = engine_.find_with_tag("Drivekit_Canvas");
    Canvas* canvas = controls ? controls->get_component<Canvas>() : nullptr;
    if (canvas && canvas->enabled() != shown) canvas->set_enabled(shown);
}

void WindowRun::pointer(int x, int y, Uint32 type) {
    auto* events = EventSystem::current(engine_);
    if (!events) return;
    const Vec2 scale = pixels_per_point();
    const float px = x * scale.x, py = y * scale.y;
    if (type == SDL_MOUSEBUTTONDOWN) {
        show_touch_controls(true);
        events->pointer_down(px, py);
    } else if (type == SDL_MOUSEBUTTONUP)
        events->pointer_up(px, py);
    else
        events->pointer_move(px, py);
}

void WindowRun::window_event(const SDL_WindowEvent& e) {
    switch (e.event) {
        // SDL sends this for resizes made by the program as well as by the player, so fullscreen
        // switches are covered.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            resized();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The race is paused first, then the engine. Regaining focus undoes only the engine's
            // pause.
            game_.focus_lost();
            if (!paused_) engine_.application_pause(true);
            paused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (paused_) engine_.application_pause(false);
            paused_ = false;
            break;
        default:
            break;
    }
}

void WindowRun::pad_button(const SDL_ControllerButtonEvent& e) {
    if (input_->offer(PadInput{PadInput::Kind::button, e.button})) return;
    if (auto k = bound(kUiButtons, e.button)) menu_key(engine_, *k);
}

// A stick or trigger pushed well over, while the rebinding screen waits for an input.
void WindowRun::pad_axis(const SDL_ControllerAxisEvent& e) {
    if (!input_->catching() || std::abs(e.value / kStickRange) < kCatchPush) return;
    const bool positive = e.value > 0;
    const bool trigger =
        e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    if (trigger && !positive) return;
    input_->offer(PadInput{positive ? PadInput::Kind::axis_positive : PadInput::Kind::axis_negative,
                           e.axis});
    stick_caught_ = true;
}

void WindowRun::read_gamepad() {
    GamepadReading& pad = input_->gamepad_state();
    pad = gamepads_.read();
    if (!pad.connected) return;
    stick_navigation(pad);
    if (drives(input_->bindings(), pad)) show_touch_controls(false);
}

// The tilt scheme is offered only when SDL reports an accelerometer (desktops rarely have one).
void WindowRun::open_tilt_sensor() {
    sensors_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    for (int i = 0; sensors_ && i < SDL_NumSensors() && !accelerometer_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
    game_.app().set_tilt_sensor(accelerometer_ != nullptr);
    if (accelerometer_) log_info(std::string("tilt sensor: ") + SDL_SensorGetName(accelerometer_));
}

// Turning the device sideways steers while the tilt scheme shows: half of gravity along its
// x axis is full lock.
void WindowRun::read_tilt() {
    float g[3] = {};
    if (!accelerometer_ || SDL_SensorGetData(accelerometer_, g, 3) != 0) return;
    const auto* kit = engine_.find_object_of_type<Drivekit>();
    const bool tilting = kit && kit->control_type == controls::kTilt;
    input_->touch().tilt = tilting ? std::clamp(g[0] / (0.5f * SDL_STANDARD_GRAVITY), -1.0f, 1.0f) : 0.0f;
}

// Once when pushed, then again and again while held, as a held key repeats.
void WindowRun::stick_navigation(const GamepadReading& pad) {
    constexpr double kFirstRepeat = 0.4, kRepeat = 0.15;  // seconds
    const std::optional<UiKey> key = stick_key(pad);
    const double now = SDL_GetTicks() / 1000.0;
    if (std::exchange(stick_caught_, false)) {
        stick_held_ = key;  // a push bound to an action moves no focus
        stick_repeat_at_ = now + kFirstRepeat;
    } else if (key != stick_held_) {
        stick_held_ = key;
        stick_repeat_at_ = now + kFirstRepeat;
        if (key) menu_key(engine_, *key);
    } else if (key && now >= stick_repeat_at_) {
        stick_repeat_at_ = now + kRepeat;
        menu_key(engine_, *key);
    }
}

// Needs this frame's events to be in Input already, so loop() calls it after polling.
void WindowRun::act_on_keys() {
    if (input_->pressed(Action::fullscreen)) {
        window_->toggle_fullscreen();
        remember_display();
    }
    if (input_->pressed(Action::screenshot)) screenshot();
    if (input_->pressed(Action::pause)) game_.toggle_pause();
}

// Keeps the display mode and the windowed size for the next run; the file is written when it
// is missing or differs.
void WindowRun::remember_display() {
    // Changes the game's own settings in place, not a copy.
    DesktopSettings& desktop = game_.desktop();
    desktop.display.fullscreen = window_->fullscreen();
    // The size is taken only from a windowed window, so fullscreen leaves the last windowed size
    // intact for the way back.
    if (!desktop.display.fullscreen) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_->native(), &w, &h);
        // Going through parse_resolution applies the command line's limits: a window 300 wide
        // gives no result and the earlier size stays.
        if (auto size = parse_resolution(std::to_string(w) + "x" + std::to_string(h)))
            std::tie(desktop.display.width, desktop.display.height) = *size;
    }
    if (saved_ && *saved_ == desktop) return;
    if (auto error = desktop.save(game_.desktop_file())) {
        log_warning("settings: " + *error);
        return;
    }
    // Set only after a successful save, so a failed write is tried again at the next call.
    saved_ = desktop;
}

// Both the UI and the app services get the size in drawable pixels, the unit that pointer
// positions are converted to.
void WindowRun::resized() {
    const glm::ivec2 size = window_->size_pixels();
    ui::set_screen(size.x, size.y);
    game_.app().set_screen(size.x, size.y);
}

// An 800x600 window with a 1600x1200 drawable gives (2, 2), so a click at (100, 50) reaches the UI
// as (200, 100).
Vec2 WindowRun::pixels_per_point() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->native(), &w, &h);
    const glm::ivec2 pixels = window_->size_pixels();
    // A window without area would divide by zero; a scale of 1 is used instead.
    if (w <= 0 || h <= 0) return Vec2(1.0f);
    return Vec2(pixels) / Vec2(w, h);
}

void WindowRun::screenshot() {
    const auto file = screenshot_file(game_.data_dir());
    if (auto error = render_->screenshot(file))
        log_warning("screenshot: " + *error);
    else
        log_info("screenshot: " + file.string());
}

}  // namespace

// The WindowRun lives on the stack, so its destructor cleans up on both returns.
int run_window(Game& game) {
    WindowRun run(game);
    if (!run.open()) {
        std::cerr << "zendrift: no window with OpenGL 3.3 could be opened (see the log); "
                     "run with --headless to play without one\n";
        return 2;
    }
    return run.loop();
}

}  // namespace zd
