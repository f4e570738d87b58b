/*
 * Opens an SDL window with an OpenGL context and wraps the calls that act on it. Creation runs in
 * a fixed order: video subsystem, context attributes, window, context, version check, then vsync
 * and fullscreen. Fullscreen has two routes, SDL's own and one that resizes a borderless window,
 * and by_hand remembers which one is in force so that leaving takes the same way back.
 */
#include "platform/render/window.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/base/log.h"
#include "platform/render/window_manager.h"

namespace zd::gfx {
namespace {

// Must run before SDL_CreateWindow: the buffer sizes shape the window's pixel format, and the
// version and profile are read when the context is made.
void request_gl_context() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Each success adds one reference to SDL's video subsystem, which ~Window() gives back. The hint
// is set only while video is down, since the driver is chosen at initialisation, and is reset
// afterwards so that it does not steer a later one.
bool init_video(bool headless) {
    // A driver named in SDL_VIDEODRIVER still wins over this hint.
    if (headless && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!ok) log_error(std::string("window: no video device: ") + SDL_GetError());
    return ok;
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& options) {
    if (!init_video(options.headless)) return nullptr;
    // From here on an early return destroys self, and the destructor releases whatever exists by
    // then and the video reference. The return above comes before that, so a failed initialisation
    // is not paired with a quit.
    std::unique_ptr<Window> self(new Window());
    self->is_headless = options.headless;
    request_gl_context();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    // Keeps the window out of sight also when a driver other than the offscreen one is in use.
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    self->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
    if (!self->window) {
        log_error(std::string("window: cannot create: ") + SDL_GetError());
        return nullptr;
    }
    self->context = SDL_GL_CreateContext(self->window);
    if (!self->context) {
        log_error(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    // epoxy reports 3.3 as 33. It asks the current context, which SDL_GL_CreateContext has just
    // made current.
    if (epoxy_gl_version() < 33) {
        log_error("window: OpenGL " + std::to_string(epoxy_gl_version()) + " is below 3.3");
        return nullptr;
    }
    SDL_DisableScreenSaver();
    // The result is ignored on purpose of going on: a display that cannot sync still gets a
    // window.
    self->set_vsync(options.vsync);
    if (options.fullscreen && !options.headless) self->set_fullscreen(true);
    log_info(std::string("window: ") + SDL_GetCurrentVideoDriver() + ", OpenGL " +
             reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return self;
}

Window::~Window() {
    // The context goes before the window it was made for, and the subsystem last. Both pointers
    // may be null after a failed create().
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::poll_events(const std::function<void(const SDL_Event&)>& handle) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The flag is not cleared again, and the handler still receives the quit event. An empty
        // handler is allowed; the queue is drained all the same.
        if (event.type == SDL_QUIT) quit_requested = true;
        if (handle) handle(event);
    }
}

void Window::swap() {
    SDL_GL_SwapWindow(window);
}

void Window::set_title(const std::string& title) {
    SDL_SetWindowTitle(window, title.c_str());
}

bool Window::set_fullscreen(bool on) {
    if (on == fullscreen()) return true;
    // by_hand is tested first, so a window that was sized by hand is also restored by hand,
    // whatever the window manager check would say now.
    if (by_hand || !window_manager_present(window)) return set_fullscreen_by_hand(on);
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log_warning(std::string("window: fullscreen switch failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Window::set_fullscreen_by_hand(bool on) {
    if (on) {
        SDL_Rect bounds;
        // The display index is negative on failure; display 0 is used then.
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) != 0) {
            log_warning(std::string("window: no display size for fullscreen: ") + SDL_GetError());
            return false;
        }
        // The old place and size must be saved before the border, position and size change, as the
        // way back reads them from windowed.
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }
    by_hand = on;
    return true;
}

bool Window::fullscreen() const {
    return by_hand || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::set_vsync(bool vsync) {
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0) return true;
    log_debug(std::string("window: swap interval not set: ") + SDL_GetError());
    return false;
}

bool Window::set_icon(const Image& icon) {
    if (icon.empty()) return false;
    // The surface borrows the icon's pixels without copying them, and SDL asks for a non-const
    // pointer, hence the cast. RGBA32 means the bytes r, g, b, a in memory order on any machine,
    // with rows of width * 4 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log_warning(std::string("window: icon refused: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, surface);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(surface);
    return true;
}

void Window::set_cursor_visible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Window::cursor_visible() const {
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

glm::ivec2 Window::size_pixels() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

void Window::set_size(glm::ivec2 size) {
    SDL_SetWindowSize(window, size.x, size.y);
}

}  // namespace zd::gfx
