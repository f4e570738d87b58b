/*
 * Keeps at most one controller open and turns its live state into a plain reading. open() starts
 * the SDL subsystem, loads extra mappings and takes the first usable device; after that handle()
 * follows the plug events and read() polls whichever pad is open. An open pad is kept until its
 * own removal event, and only then is another device looked for.
 */
#include "app/gamepads.h"

#include <algorithm>

#include "platform/base/log.h"

namespace zd {
namespace {

constexpr float kStickRange = 32767.0f;

}  // namespace

Gamepads::~Gamepads() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::open(const std::filesystem::path& mappings_file) {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem_) {
        log_warning(std::string("no gamepad support: ") + SDL_GetError());
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(mappings_file, ec)) {
        // Loaded before open_any(), so that a device SDL knows only through this file already
        // counts as a game controller when it is asked about.
        const int added = SDL_GameControllerAddMappingsFromFile(mappings_file.c_str());
        if (added < 0)
            log_warning(mappings_file.string() + ": not a gamepad mappings file: " + SDL_GetError());
        else
            log_info(mappings_file.string() + ": " + std::to_string(added) + " gamepad mappings");
    }
    // Pads plugged in before the start arrive as "added" events too; this catches the rest.
    open_any();
    return true;
}

bool Gamepads::handle(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        added(e.cdevice.which);
        return true;
    }
    if (e.type != SDL_CONTROLLERDEVICEREMOVED) return false;
    // A removal event carries an instance id, whereas an added event carries a device index, so
    // the open pad's id has to be looked up to compare the two.
    if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        log_info("gamepad unplugged: " + name());
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        open_any();
    }
    return true;
}

GamepadReading Gamepads::read() const {
    GamepadReading pad;
    if (!pad_) return pad;
    pad.connected = true;
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        pad.axes[a] = std::clamp(
            SDL_GameControllerGetAxis(pad_, static_cast<SDL_GameControllerAxis>(a)) / kStickRange,
            -1.0f, 1.0f);
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        pad.buttons[b] =
            SDL_GameControllerGetButton(pad_, static_cast<SDL_GameControllerButton>(b)) != 0;
    return pad;
}

std::string Gamepads::name() const {
    const char* n = pad_ ? SDL_GameControllerName(pad_) : nullptr;
    return n ? n : "";
}

void Gamepads::added(int device) {
    if (pad_ || !SDL_IsGameController(device)) return;
    pad_ = SDL_GameControllerOpen(device);
    if (pad_) log_info("gamepad: " + name());
}

void Gamepads::open_any() {
    // A device that fails to open leaves pad_ null, and the next index is tried.
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) added(i);
}

}  // namespace zd
