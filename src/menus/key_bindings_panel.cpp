/*
 * Lets each row rebind one action. listen hands the input service a callback, caught receives the
 * next input and edits a copy of the stored bindings, and keep passes that copy to the controls
 * store and redraws the rows. clear and reset_all end a pending wait and then finish in keep too.
 * Rows are indexes into parallel lists, with actions deciding how many there are. The services are
 * looked up at each use, and a missing one turns the request into a no-op.
 */
#include "menus/key_bindings_panel.h"

#include <algorithm>

#include "audio/play_btn_sound.h"
#include "menus/menu_calls.h"
#include "platform/base/log.h"
#include "platform/core/translator.h"
#include "platform/input/controls_store.h"

namespace zd {
namespace {

// Two names give "A, B"; an empty list gives "-", so an unbound row still shows something.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "-" : out;
}

std::string input_label(const CaughtInput& input) {
    if (const auto* key = std::get_if<SDL_Keycode>(&input)) return key_name(*key);
    return pad_input_label(std::get<PadInput>(input));
}

}  // namespace

void KeyBindingsPanel::describe(Describe<KeyBindingsPanel>& d) {
    d.ZD_FIELD(settings_panel)
        .ZD_FIELD(actions)
        .ZD_FIELD(action_labels)
        .ZD_FIELD(key_texts)
        .ZD_FIELD(pad_texts)
        .ZD_FIELD(status_text)
        .ZD_FIELD(listening)
        .ZD_OP(open)
        .ZD_OP(back)
        .ZD_OP(listen)
        .ZD_OP(clear)
        .ZD_OP(reset_all);
}

void KeyBindingsPanel::start() {
    button_sound_ = menus::find_button_sound(engine());
}

void KeyBindingsPanel::on_enable() {
    listening = -1;
    say("");
    show_bindings();
}

// Leaving the screen calls off a wait for an input.
void KeyBindingsPanel::on_disable() {
    // clear and reset_all call this as well, often with no row waiting, and then it must leave the
    // input service alone.
    if (listening < 0) return;
    listening = -1;
    if (auto* input = engine().service<Input>()) input->stop_catching();
}

void KeyBindingsPanel::open() {
    menus::play(button_sound_, &play_btn_Sound::Click);
    menus::set_active(settings_panel, false);
    object().set_active(true);
}

void KeyBindingsPanel::back() {
    menus::play(button_sound_, &play_btn_Sound::Back);
    object().set_active(false);
    menus::set_active(settings_panel, true);
}

void KeyBindingsPanel::listen(int row) {
    auto* input = engine().service<Input>();
    const auto action = action_at(row);
    // Checked before listening changes, so a row without a known action never starts a wait.
    if (!input || !action) return;
    menus::play(button_sound_, &play_btn_Sound::Click);
    listening = row;
    // The callback holds a plain pointer to this panel, which is why on_disable has to call the
    // wait off.
    input->catch_next([this, row](const CaughtInput& in) { caught(row, in); });
    const std::string wait = tr("PRESS A KEY OR BUTTON FOR");
    const std::string cancels = tr("ESCAPE CANCELS");
    say(menus::reading_order({wait, " ", label_of(*action), " - ", cancels}));
}

void KeyBindingsPanel::caught(int row, const CaughtInput& input) {
    // The wait is over whatever happens below, including the early returns.
    listening = -1;
    auto* store = engine().service<ControlsStore>();
    const auto action = action_at(row);
    if (!store || !action) return;
    // Escape arrives like any other key and is sorted out before binding, so it cannot be bound
    // from this screen.
    if (const auto* key = std::get_if<SDL_Keycode>(&input); key && *key == SDLK_ESCAPE) {
        say(tr("NOTHING CHANGED"));
        return;
    }
    // A copy: the bindings in use change only if the store accepts it in keep.
    Bindings b = store->bindings();
    // Binding returns the action that held this input before, if there was one, so the status line
    // can name it after "TAKEN FROM".
    const std::optional<Action> loser = std::holds_alternative<SDL_Keycode>(input)
                                            ? b.bind_key(*action, std::get<SDL_Keycode>(input))
                                            : b.bind_pad(*action, std::get<PadInput>(input));
    std::vector<std::string> done = {label_of(*action), ": ", input_label(input)};
    if (loser) {
        const std::string taken = tr("TAKEN FROM");
        done.insert(done.end(), {" - ", taken, " ", label_of(*loser)});
    }
    keep(b, menus::reading_order(std::move(done)));
}

void KeyBindingsPanel::clear(int row) {
    auto* store = engine().service<ControlsStore>();
    const auto action = action_at(row);
    if (!store || !action) return;
    // Without this, the next input would still be bound to the row that was listening.
    on_disable();
    menus::play(button_sound_, &play_btn_Sound::Click);
    Bindings b = store->bindings();
    b.clear(*action);
    const std::string unbound = tr("NOT BOUND");
    keep(b, menus::reading_order({label_of(*action), ": ", unbound}));
}

void KeyBindingsPanel::reset_all() {
    auto* store = engine().service<ControlsStore>();
    if (!store) return;
    on_disable();
    menus::play(button_sound_, &play_btn_Sound::Click);
    keep(Bindings::defaults(), tr("EVERY ACTION HAS ITS DEFAULT KEYS AGAIN"));
}

// Callers have already found the store, so it is not checked here. The rows are redrawn from the
// store after a failure too, so they show its bindings and not the rejected ones.
void KeyBindingsPanel::keep(const Bindings& bindings, const std::string& done) {
    auto* store = engine().service<ControlsStore>();
    if (auto error = store->change(bindings)) {
        log_warning("controls: " + *error);
        say(tr("THE CONTROLS COULD NOT BE SAVED"));
    } else {
        say(done);
    }
    show_bindings();
}

void KeyBindingsPanel::show_bindings() {
    auto* store = engine().service<ControlsStore>();
    if (!store) return;
    for (int row = 0; row < static_cast<int>(actions.size()); ++row) {
        const auto action = action_at(row);
        // A row with an unknown action name keeps the texts it has.
        if (!action) continue;
        std::vector<std::string> keys, pad;
        for (SDL_Keycode k : store->bindings().keys(*action)) keys.push_back(key_name(k));
        for (const PadInput& p : store->bindings().pad(*action)) pad.push_back(pad_input_label(p));
        const auto at = static_cast<std::size_t>(row);
        // The text lists may be shorter than actions; rows beyond their end are simply not shown.
        if (at < key_texts.size()) menus::set_text(key_texts[at].get(), joined(keys));
        if (at < pad_texts.size()) menus::set_text(pad_texts[at].get(), joined(pad));
    }
}

void KeyBindingsPanel::say(const std::string& text) {
    menus::set_text(status_text.get(), text);
}

std::string KeyBindingsPanel::tr(std::string_view key) {
    return translated(engine(), key);
}

// Gives nothing both for a row out of range and for a name that is not an action, so callers need
// a single test.
std::optional<Action> KeyBindingsPanel::action_at(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= actions.size()) return std::nullopt;
    return action_from_name(actions[static_cast<std::size_t>(row)]);
}

std::string KeyBindingsPanel::label_of(Action a) {
    const auto it = std::find(actions.begin(), actions.end(), action_name(a));
    const auto at = static_cast<std::size_t>(it - actions.begin());
    // An action missing from the list gives at equal to actions.size(), for example 4 with four
    // rows. With no label at that position, the plain action name is used.
    return at < action_labels.size() ? tr(action_labels[at]) : std::string(action_name(a));
}

}  // namespace zd
