/*
 * Small UI reactions: a random text and a hidden cursor at start, and named operations that toggle
 * a slide, cross-fade a legacy animation and switch off lights. Components and services are looked
 * up at the moment of use, and a missing one skips its step.
 */
#include "presentation/ui_bits.h"

#include "platform/anim/animator.h"
#include "platform/anim/legacy_animation.h"
#include "platform/render/window.h"
#include "presentation/transition.h"

namespace zd::presentation {

void show_random_texts::describe(Describe<show_random_texts>& d) {
    d.field("texts", &show_random_texts::texts)
        .field("my_text", &show_random_texts::my_text)
        .field("random_number", &show_random_texts::random_number);
}

void show_random_texts::start() {
    // The object's own Text takes precedence; the one from scene data serves only when there is
    // none.
    if (auto* own = object().get_component<Text>()) my_text = ref(own);
    // An empty list has no valid index, so the text stays as it was.
    if (texts.empty()) return;
    // The number is used as an index and has to stay below the size: with 3 texts, 0, 1 or 2.
    random_number = engine().random().int_range(0, static_cast<int>(texts.size()));
    if (Text* shown = my_text.get()) shown->text = texts[static_cast<std::size_t>(random_number)];
}

void i_button_listner_script::describe(Describe<i_button_listner_script>& d) {
    d.field("privacy_policy_button", &i_button_listner_script::privacy_policy_button)
        .field("alter", &i_button_listner_script::alter)
        .op("i_button_listner", &i_button_listner_script::i_button_listner);
}

void i_button_listner_script::i_button_listner() {
    Object* button = privacy_policy_button.get();
    Animator* animator = button ? button->get_component<Animator>() : nullptr;
    // Flipped even when there is no animator. Starting from false, the first press clears move_out
    // and raises move_back; the second does the reverse.
    alter = !alter;
    if (!animator) return;
    // Each flag is cleared before the other is raised, so no transition sees both set.
    animator->set_bool(alter ? "move_out" : "move_back", false);
    animator->set_bool(alter ? "move_back" : "move_out", true);
}

void fade::describe(Describe<fade>& d) {
    d.field("anim_name", &fade::anim_name).op("fade_in", &fade::fade_in);
}

void fade::fade_in() {
    // Only an Animation on this same object is faded, and anim_name picks the clip.
    if (auto* animation = object().get_component<LegacyAnimation>())
        animation->cross_fade(anim_name, kFadeSeconds);
}

void material_changer::describe(Describe<material_changer>& d) {
    d.field("_lightss", &material_changer::_lightss)
        .op("off_all_lights", &material_changer::off_all_lights);
}

void material_changer::start() {
    // Without a window service the cursor is left alone.
    if (auto* window = engine().service<gfx::Window>()) window->set_cursor_visible(false);
}

void material_changer::off_all_lights() {
    set_all_active(_lightss, false);
}

}  // namespace zd::presentation
