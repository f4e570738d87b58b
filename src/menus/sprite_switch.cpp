/*
 * Keeps the on and off icons for music and sound in step with the saved volumes. Start sets both
 * volumes to full on the first run and then picks the icons, while the two swap methods pick them
 * again from the volume saved at the time of the call.
 */
#include "menus/sprite_switch.h"

#include "common/prefs.h"
#include "menus/menu_calls.h"

namespace zd {
namespace {

void show_icon(const Ref<Object>& on, const Ref<Object>& off, bool is_on) {
    menus::set_active(on, is_on);
    menus::set_active(off, !is_on);
}

// Only the two end values choose an icon: a volume in between leaves both as they are.
void show_end_value(const Ref<Object>& on, const Ref<Object>& off, float volume) {
    if (volume == 0.0f)
        show_icon(on, off, false);
    else if (volume == 1.0f)
        show_icon(on, off, true);
}

}  // namespace

void sprite_switch::describe(Describe<sprite_switch>& d) {
    d.ZD_RUN_WIDE(instance)
        .ZD_FIELD(Music_On)
        .ZD_FIELD(Music_Off)
        .ZD_FIELD(Sound_on)
        .ZD_FIELD(Sound_Off)
        .ZD_OP(Image_swap)
        .ZD_OP(Image_swap2);
}

void sprite_switch::start() {
    if (prefs::get_int(engine(), saved::firstTimeGmaeOn) == 0) {
        // The flag is stored at once so that later starts keep the player's volumes. The writes
        // below replace any value already saved, such as the 0.5 seeded at boot.
        prefs::set_int(engine(), saved::firstTimeGmaeOn, 1);
        prefs::set_float(engine(), saved::music_value, 1.0f);
        prefs::set_float(engine(), saved::sound_value, 1.0f);
        menus::set_active(Music_On, true);
        menus::set_active(Sound_on, true);
    }
    show_end_value(Music_On, Music_Off, prefs::get_float(engine(), saved::music_value));
    show_end_value(Sound_on, Sound_Off, prefs::get_float(engine(), saved::sound_value));
}

// Any volume above zero counts as on here: 0.5 shows the on icon, whereas start would leave both
// icons alone.
void sprite_switch::Image_swap() {
    show_icon(Music_On, Music_Off, prefs::get_float(engine(), saved::music_value) != 0.0f);
}

void sprite_switch::Image_swap2() {
    show_icon(Sound_on, Sound_Off, prefs::get_float(engine(), saved::sound_value) != 0.0f);
}

}  // namespace zd
