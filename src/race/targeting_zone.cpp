#include "race/targeting_zone.h"

namespace zd {

void checkAI::describe(Describe<checkAI>& d) {
    d.field("playerWeapon", &checkAI::playerWeapon);
}

// Repeats at every physics step while the opponent stays inside.
void checkAI::on_trigger_stay(const Contact& contact) {
    Object* gun = playerWeapon.get();
    if (!gun || !contact.other || !contact.other->compare_tag("AI_Car")) return;
    gun->send_message("set_target_position", FieldTraits<Vec3>::to_json(contact.other->position()));
    gun->send_message("start_firing");
}

}  // namespace zd
