#pragma once
// The window run's gamepad: SDL's game-controller support with its built-in controller
// database, plus the player's own mappings file when there is one (the widely used
// gamecontrollerdb.txt format, in the config directory). A pad plugged in while the game runs
// is used at once; unplugging it moves on to the next one still plugged in.

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/input/bindings.h"

namespace zd {

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // False (with a log line) when the system has no gamepad support; the game goes on.
    bool open(const std::filesystem::path& mappings_file);
    // Plugging and unplugging; true when the event was one of them.
    bool handle(const SDL_Event& e);
    // The pad in use as it is now; all released when none is.
    GamepadReading read() const;
    bool connected() const { return pad_ != nullptr; }
    std::string name() const;

private:
    void added(int device);
    void open_any();
    SDL_GameController* pad_ = nullptr;
    bool subsystem_ = false;
};

}  // namespace zd
