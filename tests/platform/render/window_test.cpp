// The window over SDL's offscreen driver: no display needed.

#include "platform/render/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/procedural_textures.h"

namespace zd::gfx {
namespace {

// Opens a small hidden window for each test and checks its size, events, icon, title, cursor and
// screen saver setting. SetUp forces the offscreen driver before creating the window, replacing
// any driver already set. Where no window can be made the test is skipped, so the bodies may use
// the pointer unchecked.
class HeadlessWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = Window::create({.title = "test", .size = {200, 100}, .headless = true});
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context";
    }
    std::unique_ptr<Window> window;
};

TEST_F(HeadlessWindow, HasTheSizeAskedForAndFollowsResizes) {
    EXPECT_TRUE(window->headless());
    EXPECT_EQ(window->size_pixels(), glm::ivec2(200, 100));
    window->set_size({320, 240});
    EXPECT_EQ(window->size_pixels(), glm::ivec2(320, 240));
}

TEST_F(HeadlessWindow, DeliversEventsAndNoticesAQuit) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = 42;
    SDL_PushEvent(&event);
    // SDL copies a pushed event into its queue, so the same variable can be cleared and used for
    // the quit.
    event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    int user_code = 0;
    // One poll has to hand the user event to the callback and also note the quit behind it.
    window->poll_events([&](const SDL_Event& e) {
        if (e.type == SDL_USEREVENT) user_code = e.user.code;
    });
    EXPECT_EQ(user_code, 42);
    EXPECT_TRUE(window->close_requested());
}

TEST_F(HeadlessWindow, TakesAnIconTitleAndCursorSwitch) {
    EXPECT_TRUE(window->set_icon(checker_image(32, 4, {255, 160, 0, 255}, {30, 30, 30, 255})));
    // An empty image is refused through the return value.
    EXPECT_FALSE(window->set_icon(Image()));
    window->set_title("Zendrift");
    EXPECT_STREQ(SDL_GetWindowTitle(window->native()), "Zendrift");
    window->set_cursor_visible(false);
    EXPECT_FALSE(window->cursor_visible());
    window->set_cursor_visible(true);
    EXPECT_TRUE(window->cursor_visible());
}

TEST_F(HeadlessWindow, KeepsTheScreenAwake) {
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

}  // namespace
}  // namespace zd::gfx
