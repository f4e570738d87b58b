#pragma once
// The game's window and its OpenGL 3.3 core context, over SDL2. A headless window renders
// off-screen (SDL's offscreen driver, or a hidden window) for screenshots without a display.

#include <SDL.h>

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/render/image.h"

namespace zd::gfx {

struct WindowOptions {
    std::string title = "Zendrift";
    glm::ivec2 size{1280, 720};
    bool resizable = true;
    bool fullscreen = false;  // borderless, at the desktop's resolution
    bool vsync = true;
    bool headless = false;  // never shown; uses the offscreen video driver when it can
};

class Window {
public:
    // Null, with the reason logged, when there is no video device or no OpenGL 3.3 context.
    static std::unique_ptr<Window> create(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void poll_events(const std::function<void(const SDL_Event&)>& handle);
    bool close_requested() const { return quit_requested; }
    void swap();

    void set_title(const std::string& title);
    // Borderless at the desktop's resolution. Without a window manager the window is sized to
    // the display by hand, so that the size SDL reports is the window's own.
    bool set_fullscreen(bool fullscreen);
    bool fullscreen() const;
    bool toggle_fullscreen() { return set_fullscreen(!fullscreen()); }
    // False when the driver cannot wait for the display (the frame rate is then unbounded).
    bool set_vsync(bool vsync);
    bool set_icon(const Image& icon);
    void set_cursor_visible(bool visible);
    bool cursor_visible() const;

    // The drawable size in pixels (differs from the window size on high-density screens).
    glm::ivec2 size_pixels() const;
    void set_size(glm::ivec2 size);
    bool headless() const { return is_headless; }
    SDL_Window* native() const { return window; }

private:
    Window() = default;
    bool set_fullscreen_by_hand(bool fullscreen);

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool is_headless = false;
    bool quit_requested = false;
    bool by_hand = false;     // fullscreen sized by the game itself
    SDL_Rect windowed{0, 0, 0, 0};  // the window before it was sized by hand
};

}  // namespace zd::gfx
