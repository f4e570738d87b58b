#include "presentation/look_at_player.h"

namespace zd::presentation {
namespace {
constexpr float kTurnPerFrame = 0.1f;
}

void look_at_player::describe(Describe<look_at_player>& d) {
    d.ZD_FIELD(player);
}

void look_at_player::start() {
    player = ref(engine().find_with_tag("Player"));
}

void look_at_player::update() {
    // A revive replaces the player's car: look for the new one while there is none.
    if (!player) player = ref(engine().find_with_tag("Player"));
    const Object* target = player.get();
    if (!target) return;
    const Vec3 toward = target->position() - object().position();
    // Standing on the player there is no direction to look along.
    if (glm::length(toward) < 1e-6f) return;
    const Quat wanted = look_rotation(toward, kUp);
    object().set_rotation(glm::slerp(object().rotation(), wanted, kTurnPerFrame));
}

}  // namespace zd::presentation
