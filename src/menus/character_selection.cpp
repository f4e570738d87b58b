/*
 * Lets the player choose a character, either by figures that run in and out or by switching at
 * once. run_out sends the current figure to a side, update moves it frame by frame, and on its
 * arrival run_in brings its neighbour to the middle. The three Move_ flags hold the state of that
 * cycle; the code here sets at most one at a time, and the buttons that switch at once clear them
 * all. The choice stays in current_character until a purchase or leave stores it in game_data.
 */
#include "menus/character_selection.h"

#include <cmath>

#include "common/game_data.h"
#include "common/prefs.h"
#include "menus/car_panels.h"
#include "menus/menu_calls.h"
#include "menus/show_values.h"
#include "platform/anim/animator.h"
#include "platform/base/log.h"
#include "platform/ui/image.h"

namespace zd {
namespace {

// Does nothing for a null object or one without an Animator, so callers need no check.
void trigger(Object* o, const char* name) {
    if (auto* animator = o ? o->get_component<Animator>() : nullptr) animator->set_trigger(name);
}

Vec3 move_towards(Vec3 from, Vec3 to, float max_step) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    // A step that would reach or pass the goal lands exactly on it: from 0 to 10 in steps of 4,
    // the positions are 4, 8 and 10. The zero test also keeps a negative step from dividing by a
    // zero length.
    return length <= max_step || length == 0 ? to : from + d / length * max_step;
}

}  // namespace

void character_selection::describe(Describe<character_selection>& d) {
    using C = character_selection;
    d.field("Players", &C::Players)
        .field("guns", &C::guns)
        .field("btns_Character", &C::btns_Character)
        .field("Left_Point", &C::Left_Point)
        .field("Mid_Point", &C::Mid_Point)
        .field("Right_Point", &C::Right_Point)
        .field("speed", &C::speed)
        .field("min_Pos", &C::min_Pos)
        .field("total_characters", &C::total_characters)
        .field("current_character", &C::current_character)
        .field("Character_Selected", &C::Character_Selected)
        .field("Move_Right", &C::Move_Right)
        .field("Move_Left", &C::Move_Left)
        .field("Move_Mid", &C::Move_Mid)
        .field("Cancel_Updates", &C::Cancel_Updates)
        .field("not_enough_coinobj", &C::not_enough_coinobj)
        .field("loading_panel", &C::loading_panel)
        .field("LevelSelectionPanel", &C::LevelSelectionPanel)
        .field("Normal_Char_Sprite", &C::Normal_Char_Sprite)
        .field("Selected_Char_Sprite", &C::Selected_Char_Sprite)
        .field("ads_obj", &C::ads_obj)
        .op("Next_CharacterBtn_Clicked", &C::Next_CharacterBtn_Clicked)
        .op("Prev_CharacterBtn_Clicked", &C::Prev_CharacterBtn_Clicked)
        .op("Character_Btn_Clicked", &C::Character_Btn_Clicked)
        .op("character_btn_click", &C::character_btn_click)
        .op("next_character_btn_click", &C::next_character_btn_click)
        .op("prev_character_btn_click", &C::prev_character_btn_click)
        .op("buy_character", &C::buy_character)
        .op("next_pressed", &C::next_pressed)
        .op("next_pressed_G3", &C::next_pressed_G3)
        .op("back_pressed", &C::back_pressed);
}

// ---- helpers --------------------------------------------------------------------------------

Object* character_selection::figure(int number) const {
    // A number out of range and an empty entry both give null, so callers test one pointer. The
    // sign is tested before the cast, which would turn -1 into a huge index.
    return number >= 0 && static_cast<std::size_t>(number) < Players.size()
               ? Players[static_cast<std::size_t>(number)].get()
               : nullptr;
}

int character_selection::wrap(int number) const {
    // Characters count from 1: with total_characters at 4, 5 becomes 1 and 0 becomes 4.
    if (number > total_characters) return 1;
    if (number < 1) return total_characters;
    return number;
}

void character_selection::hide_all() {
    // No entry has the number -1, so both lists end up off.
    menus::show_only(guns, -1);
    menus::show_only(Players, -1);
}

void character_selection::show_entry(int number) {
    // The panel and the figure are looked up separately, so a number that has only one of them
    // still shows that one.
    if (number >= 0 && static_cast<std::size_t>(number) < guns.size())
        menus::set_active(guns[static_cast<std::size_t>(number)], true);
    if (Object* f = figure(number)) f->set_active(true);
}

void character_selection::set_button_sprite(int number, const Sprite& sprite) {
    if (number < 0 || static_cast<std::size_t>(number) >= btns_Character.size()) return;
    if (Object* b = btns_Character[static_cast<std::size_t>(number)].get())
        if (auto* image = b->get_component<Image>()) image->sprite = sprite;
}

// The figure starts at a side, turned toward the middle, and runs there.
void character_selection::run_in(int number, const Ref<Object>& from, float yaw) {
    // Set even when there is no figure for the number, so it matches the panel that is turned on.
    current_character = number;
    if (number >= 0 && static_cast<std::size_t>(number) < guns.size())
        menus::set_active(guns[static_cast<std::size_t>(number)], true);
    Object* f = figure(number);
    if (!f) return;
    // Placed and turned before it is activated, so the figure does not show for a moment where it
    // last stood. Without a start point it runs from there.
    if (Object* start = from.get()) f->set_local_position(start->local_position());
    f->set_local_euler({0, yaw, 0});
    f->set_active(true);
    trigger(f, "Run");
    // update picks its goal from these flags, so the side that was just reached has to be cleared
    // before the middle is set.
    Move_Right = Move_Left = false;
    Move_Mid = true;
}

void character_selection::run_out(float yaw, bool right) {
    // Drops a run in progress, so a press midway sends the figure out from where it is.
    Move_Right = Move_Left = Move_Mid = false;
    // The panel goes at once, while the figure stays visible until update sees it arrive at the
    // side.
    if (current_character >= 0 && static_cast<std::size_t>(current_character) < guns.size())
        menus::set_active(guns[static_cast<std::size_t>(current_character)], false);
    if (Object* f = figure(current_character)) {
        f->set_local_euler({0, yaw, 0});
        trigger(f, "Run");
    }
    (right ? Move_Right : Move_Left) = true;
    menus::click(engine());
}

// ---- activation and movement ----------------------------------------------------------------

void character_selection::on_enable() {
    // run_in turns on only the entry it brings in, so one left from an earlier visit has to go off
    // first.
    hide_all();
    for (std::size_t i = 0; i < btns_Character.size(); ++i)
        set_button_sprite(static_cast<int>(i), Normal_Char_Sprite);
    ads_obj = ref(engine().find_with_tag("ads_obj"));
    show_values::refresh_all(engine());
    const int n = game_data::Instance(engine()).get_ist_weapon_no();
    // The stored character enters from the left, just as one does after the next button.
    run_in(n, Left_Point, -90);
    log_debug(std::to_string(n));
    game_data::Instance(engine()).set_ist_weapon_no(n);
    show_entry(n);
}

void character_selection::update() {
    if (Cancel_Updates) return;
    Object* f = figure(current_character);
    if (!f) return;
    // The middle is the fallback here, so the check below has to make sure that a flag is set
    // before anything moves.
    const Ref<Object>& target = Move_Right ? Right_Point : Move_Left ? Left_Point : Mid_Point;
    Object* point = target.get();
    if (!point || !(Move_Right || Move_Left || Move_Mid)) return;
    const Vec3 goal = point->local_position();
    // Scaled by the frame time, so the pace is the same at any frame rate: a speed of 6 over 0.02
    // s steps 0.12.
    f->set_local_position(
        move_towards(f->local_position(), goal, speed * engine().time().delta_time));
    // Arrival is judged by x alone. min_Pos has to be above 0: exactly on the goal the difference
    // is 0, and 0 >= 0 would return here every frame.
    if (std::abs(f->local_position().x - goal.x) >= min_Pos) return;
    if (Move_Right) {
        // Hidden through f before run_in moves current_character on to the next number. The new
        // figure enters from the opposite side, so both run in the same direction.
        f->set_active(false);
        run_in(wrap(current_character + 1), Left_Point, -90);
    } else if (Move_Left) {
        f->set_active(false);
        run_in(wrap(current_character - 1), Right_Point, 90);
    } else {
        f->set_local_euler({0, 0, 0});
        trigger(f, "PlayAnim");
        // Without this, update would come back here and trigger PlayAnim every frame.
        Move_Mid = false;
    }
}

// ---- buttons --------------------------------------------------------------------------------

void character_selection::Next_CharacterBtn_Clicked() {
    // Only starts the exit; the number changes in update once the figure has reached the side.
    run_out(-90, true);
}
void character_selection::Prev_CharacterBtn_Clicked() {
    run_out(90, false);
}

void character_selection::Character_Btn_Clicked(int number) {
    // Ends a run in progress; otherwise update would move the figure shown here and could pass on
    // to its neighbour.
    Move_Right = Move_Left = Move_Mid = false;
    hide_all();
    current_character = number;
    show_entry(number);
    for (std::size_t i = 0; i < btns_Character.size(); ++i)
        set_button_sprite(static_cast<int>(i), static_cast<int>(i) == number ? Selected_Char_Sprite
                                                                             : Normal_Char_Sprite);
    // The showrooms keep models of their own, apart from Players, so they have to be switched as
    // well.
    for (Object* o : engine().find_all_with_tag("characters"))
        if (auto* showroom = o->get_component<characer_selection_env>())
            showroom->make_charater_on(number);
    menus::click(engine());
}

// The bare switch, without button sprites, showroom or click sound. buy_character uses it too and
// plays its own click.
void character_selection::character_btn_click(int number) {
    Move_Right = Move_Left = Move_Mid = false;
    hide_all();
    current_character = number;
    show_entry(number);
}

void character_selection::next_character_btn_click() {
    // From character 4 of 4 this asks wrap for 5 and shows character 1.
    character_btn_click(wrap(current_character + 1));
}
void character_selection::prev_character_btn_click() {
    character_btn_click(wrap(current_character - 1));
}

void character_selection::buy_character(Ref<Object> price_label) {
    Object* label = price_label.get();
    auto* meta = label ? label->get_component<purchase_meta>() : nullptr;
    // The price comes from the text on display, through purchase_meta if the object has one.
    // Without a readable number nothing is spent and no notice opens.
    const auto price = meta ? meta->shown_price() : menus::parse_number(menus::text(label));
    // Held until the method returns, so the coins, the unlock and the new choice fall within one
    // transaction.
    const prefs::Transaction purchase(engine());
    if (price && menus::spend_coins(engine(), *price)) {
        prefs::set_int(engine(), saved::character_unlocked(current_character), 1);
        game_data::Instance(engine()).set_ist_weapon_no(current_character);
        // Turns the entry off and on again, so components under it that read the unlock in
        // on_enable see the new value.
        character_btn_click(current_character);
        show_values::refresh_all(engine());
    } else if (price && not_enough_coinobj) {
        // With no notice object set, the showroom models stay on too.
        not_enough_coinobj->set_active(true);
        hide_showroom_models(engine(), "characters");
    }
    menus::click(engine());
}

// Shared by the two ways forward. back_pressed does without it, so going back leaves the stored
// choice as it was.
void character_selection::leave() {
    game_data::Instance(engine()).set_ist_weapon_no(current_character);
    object().set_active(false);
    hide_showroom_models(engine(), "characters");
}

void character_selection::next_pressed() {
    leave();
    if (Object* panel = loading_panel.get()) {
        // Activated before the message is sent, so the panel is already on when start_loading
        // arrives.
        panel->set_active(true);
        panel->send_message("start_loading", "1");
    }
    // The stop is held in a member, so it lasts beyond this method and the closed screen until
    // on_destroy undoes it.
    time_stop_.stop(engine().time());
    menus::click(engine());
}

void character_selection::next_pressed_G3() {
    leave();
    menus::set_active(LevelSelectionPanel, true);
    menus::click(engine());
}

// The scene Go loaded replaces this one: time runs again as it did before Go.
void character_selection::on_destroy() {
    time_stop_.restore(engine().time());
}

void character_selection::back_pressed() {
    object().set_active(false);
    hide_showroom_models(engine(), "characters");
}

void character::describe(Describe<character>& d) {
    d.ZD_OP(targetPos);
}

void character::start() {
    // The Animator stays off from here until targetPos turns it on.
    if (auto* animator = object().get_component<Animator>()) animator->set_enabled(false);
}

void character::targetPos() {
    if (auto* animator = object().get_component<Animator>()) animator->set_enabled(true);
}

}  // namespace zd
