/*
 * Ties an object's pose and survival to its activation hooks, with a per-object record for the
 * pose and a run-wide flag for survival.
 */
#include "presentation/object_lifetime.h"

namespace zd::presentation {

void reset_position::on_enable() {
    if (!recorded_) {
        position_ = object().position();
        rotation_ = object().rotation();
        recorded_ = true;
    }
    object().set_position(position_);
    object().set_rotation(rotation_);
}

void infinite_object::describe(Describe<infinite_object>& d) {
    d.ZD_RUN_WIDE(objCreated);
}

void infinite_object::awake() {
    auto& run = engine().run_wide<infinite_object>();
    if (run.objCreated) {
        // Switched off first, so that nothing else on the copy wakes before it goes.
        object().set_active(false);
        engine().destroy(&object());
        return;
    }
    // Nothing in this class clears the flag, so destroying the kept object does not let a later
    // copy take its place.
    run.objCreated = true;
    engine().dont_destroy_on_load(&object());
}

void destroy_after::describe(Describe<destroy_after>& d) {
    d.ZD_FIELD(destroy_time);
}

}  // namespace zd::presentation
