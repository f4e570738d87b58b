/*
 * Carries out small reactions of panels and buttons, each behaviour working on its own. Some act
 * when they start or when scene data calls their operation, while material_changer also watches
 * the input each frame. Missing components, references or services make them do less rather than
 * fail.
 */
#include "presentation/ui_bits.h"

#include "platform/anim/animator.h"
#include "platform/anim/legacy_animation.h"
#include "platform/core/translator.h"
#include "platform/input/input.h"
#include "platform/render/window.h"
#include "presentation/transition.h"

namespace zd::presentation {

void show_random_texts::describe(Describe<show_random_texts>& d) {
    d.ZD_FIELD(texts)
        .ZD_FIELD(my_text)
        .ZD_FIELD(random_number);
}

void show_random_texts::start() {
    // A Text on the same object takes the place of the one named in scene data.
    if (auto* own = object().get_component<Text>()) my_text = ref(own);
    if (texts.empty()) return;
    // The index relies on int_range leaving out its upper bound: five texts give 0 to 4. The empty
    // list has returned above, as it has no valid index.
    random_number = engine().random().int_range(0, static_cast<int>(texts.size()));
    // The entries are keys of the language files, shown in the player's language. (Shown as
    // written, as they once were, a tip stayed English in every language.)
    if (Text* shown = my_text.get())
        shown->text = translated(engine(), texts[static_cast<std::size_t>(random_number)]);
}

void i_button_listner_script::describe(Describe<i_button_listner_script>& d) {
    d.ZD_FIELD(privacy_policy_button)
        .ZD_FIELD(alter)
        .ZD_OP(i_button_listner);
}

void i_button_listner_script::i_button_listner() {
    Object* button = privacy_policy_button.get();
    Animator* animator = button ? button->get_component<Animator>() : nullptr;
    // The flip comes before the animator check, so `alter` changes with each press even when there
    // is nothing to animate.
    alter = !alter;
    if (!animator) return;
    // Each flag is cleared before the other is raised, so no transition sees both set.
    animator->set_bool(alter ? "move_out" : "move_back", false);
    animator->set_bool(alter ? "move_back" : "move_out", true);
}

void fade::describe(Describe<fade>& d) {
    d.ZD_FIELD(anim_name).ZD_OP(fade_in);
}

void fade::fade_in() {
    if (auto* animation = object().get_component<LegacyAnimation>())
        animation->cross_fade(anim_name, kFadeSeconds);
}

void material_changer::describe(Describe<material_changer>& d) {
    d.ZD_FIELD(_lightss)
        .ZD_FIELD(cursor_hidden)
        .ZD_OP(off_all_lights);
}

void material_changer::update() {
    const auto* input = engine().service<Input>();
    if (!input) return;
    // Mouse movement is tested first, so it wins when the player moves the mouse and drives in the
    // same frame. With neither, the pointer stays as it is.
    if (input->pointer_moved())
        show_cursor(true);
    else if (input->driving())
        show_cursor(false);
}

void material_changer::show_cursor(bool shown) {
    // Equal values mean a change is due: hidden and asked to show, or visible and asked to hide.
    // Otherwise the pointer is already as wanted, and the window is not called every frame.
    if (cursor_hidden != shown) return;
    cursor_hidden = !shown;
    if (auto* window = engine().service<gfx::Window>()) window->set_cursor_visible(shown);
}

void material_changer::off_all_lights() {
    set_all_active(_lightss, false);
}

}  // namespace zd::presentation
