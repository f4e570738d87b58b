// The main menu's settings: the steering-mode ticks and the music and sound toggles.

#include "audio/audio_volume.h"
#include "common/ports/port.h"
#include "menus/controll_btn.h"
#include "common/control_types.h"
#include "common/prefs.h"
#include "menus/main_menu_1.h"
#include "menus/menu_calls.h"
#include "menus/sprite_switch.h"
#include "race/game_manager.h"

namespace zd {

void main_menu_1::controlsInSettings(int index) {
    prefs::set_int(engine(), saved::control_type, index);
    show_control_tick();
    // The mode chooser beside the list shows the same mode.
    for (auto* chooser : engine().find_objects_of_type<ControllBtn>()) chooser->show_stored_mode();
}

void main_menu_1::show_control_tick() {
    const int stored = controls::usable(engine(), prefs::get_int(engine(), saved::control_type));
    for (const auto& tick : control_Ticks) menus::set_active(tick, false);
    if (stored >= 0 && static_cast<std::size_t>(stored) < control_Ticks.size())
        menus::set_active(control_Ticks[static_cast<std::size_t>(stored)], true);
}

// The mute flags start false at every menu start, so the first press always mutes.
void main_menu_1::toggle(bool& mute, const char* key, float& volume, bool music) {
    sound(&play_btn_Sound::Click);
    mute = !mute;
    prefs::set_float(engine(), key, mute ? 0.0f : 1.0f);
    volume = prefs::get_float(engine(), key);
    for (const auto& o : sound_objs)
        if (auto* volume = port_of<AudioVolume>(o.get())) volume->update_value();
    if (sprite_switch* icons = engine().run_wide<sprite_switch>().instance.get())
        music ? icons->Image_swap() : icons->Image_swap2();
}

void main_menu_1::music_clicked(Ref<Object>) {
    toggle(isMusicMute, saved::music_value, engine().run_wide<GameManager1>().music_volume, true);
}

void main_menu_1::sound_clicked(Ref<Object>) {
    toggle(isSoundMute, saved::sound_value, engine().run_wide<GameManager1>().sound_volume, false);
}

}  // namespace zd
