#pragma once

namespace zd {

// The ads, rewarded-video and cross-promotion components.
void register_ads_types();

}  // namespace zd
