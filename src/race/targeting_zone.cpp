#include "race/targeting_zone.h"

namespace zd {

void checkAI::describe(Describe<checkAI>& d) {
    d.ZD_FIELD(playerWeapon);
}

// Repeats at every physics step while the opponent stays inside.
void checkAI::on_trigger_stay(const Contact& contact) {
    Object* gun = playerWeapon.get();
    if (!gun || !contact.other || !contact.other->compare_tag("AI_Car")) return;
    const Vec3 at = contact.other->position();
    // The array is built on first use only; later steps overwrite its three numbers in place.
    if (target_.size() != 3) target_ = FieldTraits<Vec3>::to_json(at);
    for (std::size_t i = 0; i < 3; ++i) target_[i] = at[static_cast<int>(i)];
    gun->send_message("set_target_position", target_);
    gun->send_message("start_firing");
}

}  // namespace zd
