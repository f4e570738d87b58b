/*
 * Adds the overlay component to the shared type registry.
 */
#include "platform/adnet/register.h"

#include "platform/adnet/video_ad_overlay.h"

namespace zd {

void register_adnet_types() {
    TypeRegistry::instance().add<VideoAdOverlay>();
}

}  // namespace zd
