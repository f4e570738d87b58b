/*
 * Feeds clip asset fields from a single library, which is built on first request and shared by all
 * of them.
 */
#include "platform/audio/clip_asset.h"

#include "platform/core/field_traits.h"

namespace zd {

audio::ClipLibrary& clip_library() {
    static audio::ClipLibrary library;
    return library;
}

void register_sound_clip_loader() {
    AssetLoaders::instance().set(typeid(audio::Clip), [](std::string_view name) {
        return std::static_pointer_cast<const void>(clip_library().get(name));
    });
}

}  // namespace zd
