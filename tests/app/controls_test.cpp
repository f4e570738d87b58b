// The desktop's controls outside the screens: a rebinding is put in use and written to the
// player's settings file at once, and gamepads plugged in and out while the game runs (SDL's
// virtual pads stand in for real ones, through the same events).

#include <gtest/gtest.h>

#include <fstream>

#include "app/desktop_controls.h"
#include "app/gamepads.h"
#include "platform/input/input.h"
#include "support/driver_process.h"

namespace zd {
namespace {

TEST(DesktopControls, AChangeIsInUseAndWrittenAtOnce) {
    const auto dir = test::fresh_temp_dir("zd_controls");
    // The config folder does not exist yet, so the first change has to create it as well as the
    // file.
    const auto file = dir / "config" / "desktop.json";
    DesktopSettings desktop;
    // Set apart from the bindings to show that a change writes the whole settings, not just the
    // keys.
    desktop.display.width = 1600;
    Input input;
    DesktopControls controls(desktop, input, file);
    Bindings b = controls.bindings();
    b.bind_key(Action::boost, SDLK_x);
    ASSERT_EQ(controls.change(b), std::nullopt);
    EXPECT_EQ(input.bindings(), b);
    auto read = DesktopSettings::load(file);
    ASSERT_TRUE(std::holds_alternative<DesktopSettings>(read));
    EXPECT_EQ(std::get<DesktopSettings>(read).bindings, b);
    EXPECT_EQ(std::get<DesktopSettings>(read).display.width, 1600) << "the display is kept";

    // A file that cannot be written says so; the change stays in use for this run.
    std::filesystem::remove_all(dir / "config");
    // The stream is a temporary and closes at the end of the statement. A plain file in the
    // folder's place makes the write fail whatever rights the user has.
    std::ofstream(dir / "config") << "a file where the folder should be";
    b.clear(Action::boost);
    const auto error = controls.change(b);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("desktop.json"), std::string::npos) << *error;
    EXPECT_EQ(input.bindings(), b);

    // With an empty path there is nothing to write: the change reaches the input and reports no
    // error.
    DesktopControls in_memory(desktop, input, {});
    EXPECT_EQ(in_memory.change(Bindings::defaults()), std::nullopt);
    EXPECT_EQ(input.bindings(), Bindings::defaults());
    std::filesystem::remove_all(dir);
}

class PluggedGamepads : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the subsystems start; it asks SDL not to use a separate joystick thread.
        SDL_SetHint(SDL_HINT_JOYSTICK_THREAD, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        // Detaching a device shifts the later indexes down, so the loop runs from the last to the
        // first and skips none.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // What the window loop does each frame: the events, then the reading.
    void pump(Gamepads& pads) {
        // Polling also updates the joysticks, so a value set on a virtual pad is seen only after
        // this runs.
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads.handle(e);
    }
    // Returns the device index, or a negative number on failure. An index is valid only until
    // another device is detached.
    static int plug() {
        return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
    }
    static void unplug(int device) { SDL_JoystickDetachVirtual(device); }
};

TEST_F(PluggedGamepads, APadPluggedInWhileRunningIsUsedAtOnceAndTheNextTakesOver) {
    Gamepads pads;
    const auto dir = test::fresh_temp_dir("zd_pads");
    // No mappings file was written here, and opening still has to succeed.
    ASSERT_TRUE(pads.open(dir / "gamecontrollerdb.txt"));
    pump(pads);
    EXPECT_FALSE(pads.connected());
    EXPECT_FALSE(pads.read().connected);

    const int first = plug();
    ASSERT_GE(first, 0) << SDL_GetError();
    pump(pads);
    ASSERT_TRUE(pads.connected()) << "plugged in while running";
    // SDL finds a joystick by instance only once it is open, so a non-null result also shows that
    // the pad was opened by handling its event.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(first));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    // 32767 is the top of an SDL axis, a fully pulled trigger.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pump(pads);
    const GamepadReading reading = pads.read();
    EXPECT_TRUE(reading.buttons[SDL_CONTROLLER_BUTTON_A]);
    EXPECT_GT(Bindings::defaults().pad_value(Action::accelerate, reading), 0.9f) << "the trigger drives";

    const int second = plug();
    pump(pads);
    unplug(first);
    pump(pads);
    EXPECT_TRUE(pads.connected()) << "the pad still plugged in takes over";
    // Button A was still held on the first pad, so a false here shows that the reading comes from
    // the second one and nothing stale is left.
    EXPECT_FALSE(pads.read().buttons[SDL_CONTROLLER_BUTTON_A]);
    // Removing the first pad moved the second down: with indexes 0 and 1, the second is now at 1 -
    // 1 = 0.
    unplug(second > first ? second - 1 : second);
    pump(pads);
    EXPECT_FALSE(pads.connected());
    std::filesystem::remove_all(dir);
}

TEST_F(PluggedGamepads, ThePlayersMappingsFileIsRead) {
    const auto dir = test::fresh_temp_dir("zd_pads");
    const char* guid = "03000000aaaa0000bbbb000000000000";
    // SDL takes only the mappings whose platform field names the running system, so this line
    // counts on Linux.
    std::ofstream(dir / "gamecontrollerdb.txt")
        << "# a pad SDL does not know\n"
        << guid << ",Zendrift Test Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n";
    Gamepads pads;
    ASSERT_TRUE(pads.open(dir / "gamecontrollerdb.txt"));
    // The lookup goes by GUID alone, so no pad has to be plugged in. The string belongs to the
    // caller and is released with SDL_free.
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Zendrift Test Pad"), std::string::npos);
    SDL_free(mapping);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zd
