#pragma once
// Scene data names clips by asset path ("sounds/three"); these are the clips behind every
// Asset<audio::Clip> field, checked when content loads and decoded once, on first use.

#include "platform/audio/clip_library.h"

namespace zd {

// The run's clip library, reading the shipped assets folder.
audio::ClipLibrary& clip_library();
// Makes Asset<audio::Clip> fields load through clip_library(). A clip that cannot be loaded
// leaves the field without a clip, so content checks name the file and field at fault.
void register_sound_clip_loader();

}  // namespace zd
