// The rebinding screen in the running game, through the driver: a row waits for the next key
// or gamepad input and binds it, the action that had it loses it and the screen says so,
// Escape calls the wait off, CLEAR and RESET ALL, and the keys and the gamepad drive it all.

#include <gtest/gtest.h>

#include "e2e/played_game.h"
#include "platform/text/bidi.h"

namespace zd::test {
namespace {

using json = nlohmann::json;
const std::string kPanel = "Canvas/KeyBindingsPanel/";

// From the start to the rebinding screen, with clicks: SETTINGS, then KEY BINDINGS.
void open_by_clicks(PlayedGame& game) {
    game.boot_to_menu();
    game.click("Canvas/MainPanel/SettingsButton");
    game.step(2);
    game.close_interstitial();
    game.click("Canvas/SettingsPanel/KeyBindingsButton");
    game.step(2);
    ASSERT_TRUE(game.active("Canvas/KeyBindingsPanel"));
}

class KeyBindings : public ::testing::Test {
protected:
    void open_by_clicks() { test::open_by_clicks(game); }
    bool key(const char* name) { return game.ok({{"cmd", "key"}, {"key", name}})["used"]; }
    // A raw key or gamepad input: whether the screen caught it, and the actions it now does.
    json press(const char* kind, const char* name) {
        return game.ok({{"cmd", "press"}, {kind, name}});
    }
    json actions_of(const char* kind, const char* name) { return press(kind, name)["actions"]; }
    std::string row(int i, const char* part) { return game.text(kPanel + "Row" + std::to_string(i) + "/" + part); }
    std::string status() { return game.text(kPanel + "Status"); }
    std::string focus() {
        const json f = game.ok({{"cmd", "focus"}});
        return f["path"].is_null() ? std::string() : f["path"].get<std::string>();
    }

    PlayedGame game;
};

TEST_F(KeyBindings, ARowTakesTheNextInputAndTheActionThatHadItLosesIt) {
    open_by_clicks();
    EXPECT_EQ(row(0, "Keys"), "Up, W");
    EXPECT_EQ(row(0, "Pad"), "RT");
    EXPECT_EQ(row(5, "Keys"), "Left Shift");

    game.click(kPanel + "Row5");
    EXPECT_EQ(status(), "PRESS A KEY OR BUTTON FOR NITRO BOOST - ESCAPE CANCELS");
    EXPECT_TRUE(press("key", "Space")["caught"]);
    EXPECT_EQ(row(5, "Keys"), "Space, Left Shift");
    EXPECT_EQ(row(4, "Keys"), "-");
    EXPECT_EQ(status(), "NITRO BOOST: Space - TAKEN FROM HANDBRAKE");
    const json space = press("key", "Space");
    EXPECT_FALSE(space["caught"]) << "one press binds one input";
    EXPECT_EQ(space["actions"], json::array({"boost"})) << "the game drives with the new binding at once";

    game.click(kPanel + "Row0");
    EXPECT_TRUE(press("pad", "x")["caught"]);
    EXPECT_EQ(row(0, "Pad"), "X, RT");
    EXPECT_EQ(actions_of("pad", "x"), json::array({"accelerate"}));

    // Escape calls the wait off and stays on the screen; the next Escape is Back.
    game.click(kPanel + "Row6");
    EXPECT_TRUE(key("escape"));
    EXPECT_EQ(status(), "NOTHING CHANGED");
    EXPECT_EQ(row(6, "Keys"), "P, Escape");
    EXPECT_TRUE(game.active("Canvas/KeyBindingsPanel"));

    game.click(kPanel + "Clear0");
    EXPECT_EQ(row(0, "Keys"), "-");
    EXPECT_EQ(row(0, "Pad"), "-");
    EXPECT_EQ(status(), "ACCELERATE: NOT BOUND");
    EXPECT_EQ(actions_of("key", "W"), json::array());

    game.click(kPanel + "ResetButton");
    EXPECT_EQ(row(0, "Keys"), "Up, W");
    EXPECT_EQ(row(4, "Keys"), "Space");
    EXPECT_EQ(row(5, "Keys"), "Left Shift");
    EXPECT_EQ(actions_of("key", "Space"), json::array({"handbrake"}));

    game.step(1);
    EXPECT_TRUE(key("escape"));
    game.step(1);
    EXPECT_FALSE(game.active("Canvas/KeyBindingsPanel"));
    EXPECT_TRUE(game.active("Canvas/SettingsPanel")) << "Back returns to the settings";
}

// Keys alone reach the screen and bind; a menu key pressed while a row waits is caught too
// (Down becomes the accelerator, not a move of the focus), and the gamepad's A and a stick
// push do the same.
TEST_F(KeyBindings, KeysAndTheGamepadDriveTheScreen) {
    open_by_clicks();
    EXPECT_TRUE(key("down"));
    game.step(1);
    EXPECT_EQ(focus(), kPanel + "Row0") << "the focus starts on the first row";
    EXPECT_TRUE(key("enter"));
    EXPECT_TRUE(key("down"));
    game.step(1);
    EXPECT_EQ(row(0, "Keys"), "Down, Up, W");
    EXPECT_EQ(row(1, "Keys"), "S") << "reverse lost it";
    EXPECT_EQ(focus(), kPanel + "Row0");

    EXPECT_TRUE(key("down"));
    game.step(1);
    EXPECT_EQ(focus(), kPanel + "Row1") << "with no row waiting the arrows move the focus again";
    EXPECT_TRUE(key("gamepad_a"));
    EXPECT_TRUE(press("pad", "+righty")["caught"]);
    EXPECT_EQ(row(1, "Pad"), "RS \u2193, LT");
    EXPECT_TRUE(key("right"));
    game.step(1);
    EXPECT_EQ(focus(), kPanel + "Clear1");
    EXPECT_TRUE(key("enter"));
    EXPECT_EQ(row(1, "Keys"), "-");
}

TEST(KeyBindingsInEveryLanguage, TheScreenSpeaksThePlayersLanguage) {
    using text::shape_for_display;
    const struct {
        int language;
        std::string title;
        std::string prompt;
    } cases[] = {
        {2, "TOUCHES", "APPUIE SUR UNE TOUCHE OU UN BOUTON POUR NITRO - ÉCHAP ANNULE"},
        {3, "TECLAS", "PULSA UNA TECLA O UN BOTÓN PARA NITRO - ESC CANCELA"},
        {4, "TASTENBELEGUNG", "DRÜCKE EINE TASTE ODER EINEN KNOPF FÜR NITRO - ESC BRICHT AB"},
        // Arabic arrives shaped, in visual order: the line is put together from the right.
        {5, shape_for_display("تعيين المفاتيح"),
         shape_for_display("هروب للإلغاء") + " - " + shape_for_display("نيترو") + " " +
             shape_for_display("اضغط مفتاحًا أو زرًا من أجل")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        PlayedGame game;
        game.set_pref_int("language_selected", c.language);
        open_by_clicks(game);
        const auto stored = [&](const std::string& path) {
            return game.ok({{"cmd", "text"}, {"path", kPanel + path}})["text"].get<std::string>();
        };
        EXPECT_EQ(stored("Title"), c.title);
        game.click(kPanel + "Row5");
        EXPECT_EQ(stored("Status"), c.prompt);
    }
}

}  // namespace
}  // namespace zd::test
