#pragma once

namespace zd {

// The animation components and the clip loader.
void register_anim_types();

}  // namespace zd
