#pragma once

namespace zd {

// The audio components (AudioSource, AudioListener) and the loader of clip assets.
void register_audio_types();

}  // namespace zd
