/*
 * Turns one saved count into label text, chosen by the label's kind. Each label refreshes itself
 * when it awakes, is enabled or starts, and refresh_all lets code that changed the saved values
 * bring the labels up to date.
 */
#include "menus/show_values.h"

#include <string>

#include "common/prefs.h"
#include "hud/star_total.h"
#include "platform/base/log.h"
#include "platform/ui/text.h"

namespace zd {

void show_values::describe(Describe<show_values>& d) {
    d.field("type", &show_values::kind)
        .ZD_FIELD(text)
        .ZD_FIELD(coins_count)
        .ZD_FIELD(medic)
        .ZD_FIELD(airstrike)
        .ZD_FIELD(grenade)
        .ZD_FIELD(total_str)
        .ZD_OP(show);
}

// The four count fields are refreshed whatever the kind is; total_str changes only on a stars
// label.
void show_values::show() {
    coins_count = prefs::get_int(engine(), saved::total_coins);
    airstrike = prefs::get_int(engine(), saved::air_strike_count);
    medic = prefs::get_int(engine(), saved::medic_pack_count);
    grenade = prefs::get_int(engine(), saved::grenade_count);
    Text* label = text ? text.get() : object().get_component<Text>();
    // A label without any Text still updates its fields and simply writes nothing.
    auto write = [label](int value) {
        if (label) label->text = std::to_string(value);
    };
    switch (kind) {
        case value_type::coins:
            write(prefs::get_int(engine(), saved::total_coins));
            break;
        case value_type::medic:
            write(prefs::get_int(engine(), saved::medic_pack_count));
            break;
        case value_type::airstrike:
            write(prefs::get_int(engine(), saved::air_strike_count));
            break;
        case value_type::grenade:
            write(prefs::get_int(engine(), saved::grenade_count));
            break;
        case value_type::stars:
            // Stars have no count of their own among the keys read here; star_total supplies the
            // sum.
            total_str = star_total(engine());
            write(total_str);
            break;
        // A kind outside the five known values leaves the text as it was.
        default:
            log_debug("select your type");
            break;
    }
}

void show_values::refresh_all(Engine& engine) {
    for (show_values* label : engine.find_objects_of_type<show_values>()) label->show();
}

}  // namespace zd
