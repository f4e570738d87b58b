/*
 * Requests one camera shake when the object starts, if the shake_Camera it finds is near enough at
 * that moment; a negative `range` also counts as unlimited.
 */
#include "presentation/shake_cue.h"

#include "presentation/shake_camera.h"

namespace zd::presentation {

void ShakeCue::describe(Describe<ShakeCue>& d) {
    d.ZD_FIELD(range);
}

void ShakeCue::start() {
    auto* swap = engine().find_object_of_type<shake_Camera>();
    if (!swap) return;
    const float distance = glm::distance(swap->object().position(), object().position());
    if (range <= 0 || distance <= range) swap->shakeCam();
}

}  // namespace zd::presentation
