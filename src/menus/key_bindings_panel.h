#pragma once
// The rebinding screen, reached from the settings: one row per action of the controls file
// with its keys and gamepad inputs. Pressing a row waits for the next key or gamepad input and
// binds it (an action that had it loses it, and the screen says so); Escape calls the wait
// off. CLEAR unbinds a row, RESET ALL brings back the defaults. Every change is put in use and
// kept at once. The menu keys (arrows, Enter, Escape; D-pad, A, B) are not actions and stay.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace zd {
class play_btn_Sound;
}

namespace zd {

class KeyBindingsPanel : public Behaviour {
    ZD_COMPONENT(KeyBindingsPanel, Behaviour)
public:
    static void describe(Describe<KeyBindingsPanel>& d);

    Ref<Object> settings_panel;              // where BACK returns to
    std::vector<std::string> actions;        // the controls file's action names, one per row
    std::vector<std::string> action_labels;  // the rows' names, as language keys
    std::vector<Ref<Object>> key_texts;      // each row's keys
    std::vector<Ref<Object>> pad_texts;      // each row's gamepad inputs
    Ref<Object> status_text;                 // what the last press did
    int listening = -1;                      // the row waiting for an input, or -1

    void start() override;
    void on_enable() override;
    void on_disable() override;

    void open();  // from the settings panel
    void back();
    void listen(int row);
    void clear(int row);
    void reset_all();

private:
    void caught(int row, const CaughtInput& input);
    void keep(const Bindings& bindings, const std::string& done);
    void show_bindings();
    void say(const std::string& text);
    std::string tr(std::string_view key);
    std::optional<Action> action_at(int row) const;
    std::string label_of(Action a);
    Ref<play_btn_Sound> button_sound_;
};

}  // namespace zd
