/*
 * Enters the two animation components in the shared type registry, then has the clip loader
 * register itself.
 */
#include "platform/anim/register.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_loader.h"
#include "platform/anim/legacy_animation.h"

namespace zd {

void register_anim_types() {
    auto& r = TypeRegistry::instance();
    r.add<Animator>();
    r.add<LegacyAnimation>();
    register_clip_loader();
}

}  // namespace zd
