#pragma once

namespace zd {

// The game's sound components: the sound object, the music, the button sounds, the volume
// component, the settings-panel flag and the race's audio pause.
void register_game_audio_types();

}  // namespace zd
