/*
 * Sums the voices of every source into one float stereo buffer, or moves their play heads by a
 * span of time without sound. The control calls, mix() and advance() meet in sources_, under one
 * mutex. A voice's place is `frame` plus `fraction`, which mixing and skipping move by the same
 * rules. Opening streams and decoding come before the lock is taken, and the play listener is
 * called after it is released, so neither holds up the audio thread.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zd::audio {
namespace {

// std::clamp would let a NaN through, and it would then spread to the whole mix; anything not
// finite becomes silence.
float unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// `change` runs with mutex_ held, so it must not call a Mixer method that locks it again.
template <typename F>
void Mixer::with_source(SourceId source, F&& change) {
    std::lock_guard lock(mutex_);
    if (Source* s = find(source)) change(*s);
}

SourceId Mixer::add_source(std::string name) {
    Source source;
    source.name = std::move(name);
    source.one_shots.reserve(8);
    std::lock_guard lock(mutex_);
    // Ids count up from 1, as 0 is no_source.
    const SourceId id = next_id_++;
    sources_.emplace(id, std::move(source));
    return id;
}

void Mixer::remove_source(SourceId source) {
    std::lock_guard lock(mutex_);
    sources_.erase(source);
}

void Mixer::play(SourceId source, std::shared_ptr<const Clip> clip, bool loop) {
    Voice voice{.clip = std::move(clip), .loop = loop};
    // Opened or decoded here, not on the audio thread.
    if (voice.clip && audible_ && voice.clip->streams()) voice.stream = voice.clip->open_stream();
    // Also the way out when a stream could not be opened: the voice then reads the whole decoded
    // clip.
    if (voice.clip && audible_ && !voice.stream) voice.clip->samples();
    std::optional<PlayRecord> played;
    {
        std::lock_guard lock(mutex_);
        Source* s = find(source);
        if (!s) return;
        // A fresh voice starts at frame 0. With a null clip it is simply silent, and no play is
        // recorded.
        s->main = std::move(voice);
        if (s->main.clip) played = make_record(*s, s->main, PlayKind::play);
    }
    // Called without the lock, so the listener may call back into the mixer without deadlock.
    if (played && listener_) listener_(*played);
}

void Mixer::one_shot(SourceId source, std::shared_ptr<const Clip> clip, float scale) {
    if (!clip) return;
    if (audible_) clip->samples();  // decoded here, not on the audio thread
    std::optional<PlayRecord> played;
    {
        std::lock_guard lock(mutex_);
        Source* s = find(source);
        if (!s) return;
        // Ended one-shots are cleared here rather than in mix(), so the list holds just those
        // still sounding plus the new one.
        std::erase_if(s->one_shots, [](const Voice& v) { return !v.sounding(); });
        // There is no upper limit, so a scale above 1 boosts. A negative or non-finite one plays
        // silently and is still recorded.
        const float gain = std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f;
        s->one_shots.push_back(Voice{.clip = std::move(clip), .scale = gain});
        played = make_record(*s, s->one_shots.back(), PlayKind::one_shot);
    }
    if (listener_) listener_(*played);
}

void Mixer::stop(SourceId source) {
    with_source(source, [](Source& s) { s.main = Voice{}; });
}

void Mixer::stop_all(SourceId source) {
    with_source(source, [](Source& s) {
        s.main = Voice{};
        s.one_shots.clear();
    });
}

void Mixer::set_volume(SourceId source, float volume) {
    with_source(source, [v = unit(volume)](Source& s) { s.volume = v; });
}

void Mixer::set_pitch(SourceId source, float pitch) {
    // The lower bound keeps the play head moving, so a clip that does not loop still ends.
    const float p = std::isfinite(pitch) ? std::clamp(pitch, 0.05f, 8.0f) : 1.0f;
    with_source(source, [p](Source& s) { s.pitch = p; });
}

float Mixer::pitch(SourceId source) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(source);
    return s ? s->pitch : 1.0f;
}

float Mixer::volume(SourceId source) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(source);
    return s ? s->volume : 0.0f;
}

void Mixer::set_mute(SourceId source, bool muted) {
    with_source(source, [muted](Source& s) { s.muted = muted; });
}

void Mixer::set_pause(SourceId source, bool paused) {
    with_source(source, [paused](Source& s) { s.paused = paused; });
}

bool Mixer::is_playing(SourceId source) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(source);
    if (!s || s->paused) return false;
    // Mute and volume play no part: an unheard source still counts as playing.
    return s->main.sounding() || std::any_of(s->one_shots.begin(), s->one_shots.end(),
                                             [](const Voice& v) { return v.sounding(); });
}

void Mixer::set_master_volume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = unit(volume);
}

float Mixer::master_volume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void Mixer::set_pause_all(bool paused) {
    std::lock_guard lock(mutex_);
    paused_all_ = paused;
}

bool Mixer::paused_all() const {
    std::lock_guard lock(mutex_);
    return paused_all_;
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    const auto count = static_cast<std::size_t>(frames);
    // The buffer is cleared before the pause check, so a paused mixer gives silence and not
    // whatever the buffer held.
    std::fill(out, out + count * mix_channels, 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_all_) return;
    for (auto& [id, s] : sources_) {
        if (s.paused) continue;
        // A muted source is still mixed, at gain 0, because mixing is what moves its play heads.
        const float gain = s.muted ? 0.0f : s.volume * master_;
        s.main.mix_into(out, count, gain, s.pitch);
        for (Voice& v : s.one_shots) v.mix_into(out, count, gain * v.scale);
    }
    // Limiting waits until all voices are summed, so that opposite peaks can cancel first; 0.8 +
    // 0.7 is cut from 1.5 to 1.
    for (std::size_t i = 0; i < count * mix_channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away too.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    std::lock_guard lock(mutex_);
    const double exact = seconds * mix_rate + frame_carry_;
    // The nudge keeps sums like 7 × 1/7 s from landing a hair short of a whole frame.
    const double whole = std::floor(exact + 1e-6);
    // A step of 1/7 s is 6857.14 frames: 6857 are played and 0.14 is carried to the next call. The
    // nudge can lift `whole` just above `exact`, so the carry is held at zero or more.
    frame_carry_ = std::max(exact - whole, 0.0);
    const auto frames = static_cast<std::size_t>(whole);
    if (paused_all_) return;
    for (auto& [id, s] : sources_) {
        if (s.paused) continue;
        s.main.skip(frames, s.pitch);
        for (Voice& v : s.one_shots) v.skip(frames);
    }
}

void Mixer::set_play_listener(PlayListener listener) {
    // play() and one_shot() read listener_ outside the mutex, so it has to be set on the thread
    // that calls them.
    listener_ = std::move(listener);
}

bool Mixer::Voice::sounding() const {
    // An empty clip never sounds, even looped, which keeps the loops below from spinning and the
    // remainders from dividing by zero.
    return clip && clip->frames() > 0 && (loop || frame < clip->frames());
}

void Mixer::Voice::mix_into(float* out, std::size_t frames, float gain, float pitch) {
    if (pitch != 1.0f) return mix_pitched(out, frames, gain, pitch);
    while (frames > 0 && sounding()) {
        const std::size_t length = clip->frames();
        // Each pass stops at the clip's end or at the end of the decoded run. At frame 9500 of a
        // looping 10000-frame clip, 1000 frames are mixed as 500, a wrap to 0, and 500 more.
        std::size_t n = std::min(frames, length - frame);
        // A stream decodes on while unheard, so that turning it up never has to catch up.
        if (gain != 0.0f || stream) {
            const auto in = frames_from(frame);
            n = std::min(n, in.size() / mix_channels);
            const float to_float = gain / sample_scale;
            if (gain != 0.0f)
                for (std::size_t i = 0; i < n * mix_channels; ++i) out[i] += to_float * in[i];
        }
        out += n * mix_channels;
        frames -= n;
        frame += n;
        // Without a loop the head stays at `length`, which sounding() reads as ended.
        if (loop && frame == length) frame = 0;
    }
}

// Reads between samples at `pitch` frames per output frame, with linear interpolation; a
// looping clip's last frame blends into its first, so the loop stays seamless.
void Mixer::Voice::mix_pitched(float* out, std::size_t frames, float gain, float pitch) {
    if (!sounding()) return;
    const std::size_t length = clip->frames();
    const float to_float = gain / sample_scale;
    for (std::size_t i = 0; i < frames && sounding(); ++i) {
        // The last frame of a clip that does not loop blends with itself, so nothing past the end
        // is read.
        const std::size_t next = frame + 1 < length ? frame + 1 : (loop ? 0 : frame);
        const auto t = static_cast<float>(fraction);
        for (int c = 0; c < mix_channels; ++c) {
            const float a = sample(frame, c), b = sample(next, c);
            out[i * mix_channels + c] += to_float * (a + (b - a) * t);
        }
        // At pitch 1.5 the head goes from 0 to 1.5 to 3; whole steps move `frame` and the rest
        // stays in `fraction` as the blend weight.
        fraction += pitch;
        const auto whole = static_cast<std::size_t>(fraction);
        fraction -= static_cast<double>(whole);
        frame += whole;
        // A step can overshoot a short clip more than once, hence the remainder: in a 3-frame
        // loop, frame 2 plus 8 lands on 1.
        if (frame >= length) frame = loop ? frame % length : length;
    }
}

// A decoded clip gives everything up to its end, a stream maybe less, so the caller must check the
// size.
std::span<const std::int16_t> Mixer::Voice::frames_from(std::size_t at) {
    if (stream) return stream->from(at);
    return clip->samples().subspan(at * mix_channels);
}

std::int16_t Mixer::Voice::sample(std::size_t at, int channel) {
    if (stream) return stream->sample(at, channel);
    return clip->samples()[at * mix_channels + static_cast<std::size_t>(channel)];
}

void Mixer::Voice::skip(std::size_t frames, float pitch) {
    if (!sounding()) return;
    const std::size_t length = clip->frames();
    double moved = static_cast<double>(frames) * pitch + fraction;
    const auto whole = static_cast<std::size_t>(moved);
    // At pitch 1 a fraction left from an earlier pitch is kept as it is, just as mix_into() leaves
    // it.
    fraction = pitch == 1.0f ? fraction : moved - static_cast<double>(whole);
    frames = whole;
    // In a 1000-frame loop, skipping 2300 from frame 900 lands on 200. Otherwise the head stops at
    // the end.
    frame = loop ? (frame + frames % length) % length : std::min(frame + frames, length);
}

// Call with mutex_ held, and drop the pointer before releasing it: remove_source() destroys what
// it points to.
Mixer::Source* Mixer::find(SourceId source) {
    auto found = sources_.find(source);
    return found == sources_.end() ? nullptr : &found->second;
}

const Mixer::Source* Mixer::find(SourceId source) const {
    auto found = sources_.find(source);
    return found == sources_.end() ? nullptr : &found->second;
}

// The voice must have a clip. Names are copied, so the record stays valid after the lock is
// released.
PlayRecord Mixer::make_record(const Source& source, const Voice& voice, PlayKind kind) {
    return PlayRecord{source.name,
                      voice.clip->name,
                      voice.clip->length_seconds(),
                      voice.scale,
                      kind,
                      voice.loop,
                      source.volume,
                      source.muted};
}

}  // namespace zd::audio
