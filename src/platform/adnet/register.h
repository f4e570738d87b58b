#pragma once

namespace zd {

// The video-ad network's overlay view.
void register_adnet_types();

}  // namespace zd
