/*
 * Lets SDL parse a WAV file held in memory, then converts the samples to mixer format.
 */
#include <SDL_audio.h>
#include <SDL_error.h>
#include <SDL_rwops.h>

#include "platform/audio/decoders.h"
#include "platform/audio/pcm_convert.h"

namespace zd::audio::detail {

bool decode_wav(std::span<const std::uint8_t> file, std::vector<float>& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!rw) {
        error = std::string("cannot read WAV: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream on success and failure alike, so it is not closed here.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = std::string("damaged WAV: ") + SDL_GetError();
        return false;
    }
    const bool ok =
        convert_to_mix_format({spec.format, spec.channels, spec.freq}, buffer, length, out, error);
    // The buffer belongs to SDL and is freed once the conversion has read it, whether that worked
    // or not.
    SDL_FreeWAV(buffer);
    return ok;
}

}  // namespace zd::audio::detail
