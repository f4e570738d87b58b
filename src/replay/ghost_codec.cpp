/*
 * Turns a recorded run into a compact byte string and back. Encoding rounds each pose to integers,
 * stores them channel by channel as small prediction errors, deflates those and puts a header with
 * a checksum in front. Decoding goes the other way, but checks the header, length and checksum
 * before it allocates or unpacks anything, and reports the first failure as text. Both directions
 * share one channel order and one predictor, so a change to quantise or to the encoding loop needs
 * its mirror in unquantise or decode_run.
 */
#include "replay/ghost_codec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace zd::replay {
namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'Z', 'D', 'G', 'H', 'O', 'S', 'T', 1};
constexpr std::size_t kHeaderWords = 9;
// 8 magic bytes and 9 words of 4 bytes make 44.
constexpr std::size_t kHeaderSize = kMagic.size() + kHeaderWords * 4;
constexpr std::uint32_t kMaxFrames = 100 * 60 * 30;  // half an hour of steps
constexpr double kMetre = 1000;                      // millimetres
constexpr double kQuat = 32767;
constexpr double kDegree = 10;                       // tenths

constexpr int kBodyChannels = 8;  // visible, position xyz, rotation xyzw
constexpr int kWheelChannels = 5;  // position xyz, steer, spin

// Four wheels give 8 + 4 * 5 = 28 channels.
int channel_count(int wheels) { return kBodyChannels + wheels * kWheelChannels; }

// Rounds to the nearest unit, halves away from zero: 1.2346 m becomes 1235 mm.
std::int64_t q(double v, double unit) { return std::llround(v * unit); }

// The quantised channels of one pose, in file order.
void quantise(const CarPose& p, int wheels, std::vector<std::int64_t>& out) {
    out.push_back(p.visible ? 1 : 0);
    for (int i = 0; i < 3; ++i) out.push_back(q(p.position[i], kMetre));
    out.push_back(q(p.rotation.x, kQuat));
    out.push_back(q(p.rotation.y, kQuat));
    out.push_back(q(p.rotation.z, kQuat));
    out.push_back(q(p.rotation.w, kQuat));
    for (int w = 0; w < wheels; ++w) {
        for (int i = 0; i < 3; ++i) out.push_back(q(p.wheels[w].position[i], kMetre));
        out.push_back(q(p.wheels[w].steer_degrees, kDegree));
        out.push_back(q(p.wheels[w].spin_degrees, kDegree));
    }
}

// Reads the channels of one pose by fixed index, so the indices must follow the order in which
// quantise pushes them.
CarPose unquantise(const std::int64_t* c, int wheels) {
    CarPose p;
    p.visible = c[0] != 0;
    for (int i = 0; i < 3; ++i) p.position[i] = float(double(c[1 + i]) / kMetre);
    // The constructor takes w first, while the file keeps it last, at index 7.
    Quat r(float(c[7] / kQuat), float(c[4] / kQuat), float(c[5] / kQuat), float(c[6] / kQuat));
    const float length = glm::length(r);
    // Rounding leaves the length slightly off 1, so it is normalised again. Damaged or odd data
    // may give a length near zero, which cannot be divided by and becomes the identity.
    p.rotation = length > 1e-3f ? r / length : Quat(1, 0, 0, 0);
    for (int w = 0; w < wheels; ++w) {
        const std::int64_t* wc = c + kBodyChannels + w * kWheelChannels;
        for (int i = 0; i < 3; ++i) p.wheels[w].position[i] = float(double(wc[i]) / kMetre);
        p.wheels[w].steer_degrees = float(double(wc[3]) / kDegree);
        p.wheels[w].spin_degrees = float(double(wc[4]) / kDegree);
    }
    return p;
}

// Shifting writes the low byte first whatever the machine's byte order.
void put_u32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

std::uint32_t get_u32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(b[at + i]) << (8 * i);
    return v;
}

// Folds the sign into the lowest bit so that small negative numbers stay short too (3 becomes 6,
// -3 becomes 5), then writes seven bits a byte, low bits first, with the top bit set while more
// follow. So 100 becomes 200 and is written as C8 01.
void put_varint(Bytes& b, std::int64_t v) {
    auto z = (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
    while (z >= 0x80) {
        b.push_back(std::uint8_t(z | 0x80));
        z >>= 7;
    }
    b.push_back(std::uint8_t(z));
}

// Moves `at` past what it reads, even when it fails. It returns false when the data ends inside a
// number or when a tenth byte still asks for more, as 64 bits never need more than ten.
bool get_varint(const Bytes& b, std::size_t& at, std::int64_t& v) {
    std::uint64_t z = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= b.size()) return false;
        const std::uint8_t byte = b[at++];
        z |= std::uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) {
            v = static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
            return true;
        }
    }
    return false;
}

std::uint32_t crc_of(const Bytes& b, std::size_t from) {
    return std::uint32_t(crc32(0L, b.data() + from, uInt(b.size() - from)));
}

// The comparisons are phrased so that NaN fails them as well. Rotation needs no check here because
// unquantise has normalised it.
bool within_world(const CarPose& p) {
    constexpr float kFar = 1e6f;  // metres
    auto near = [](Vec3 v) { return std::abs(v.x) < kFar && std::abs(v.y) < kFar && std::abs(v.z) < kFar; };
    if (!near(p.position)) return false;
    for (const WheelPose& w : p.wheels)
        if (!near(w.position) || !(std::abs(w.spin_degrees) < 1e9f) || !(std::abs(w.steer_degrees) < 1e9f))
            return false;
    return true;
}

// Quaternions q and -q are one rotation; keeping each next to the last keeps the channels smooth.
std::vector<CarPose> continuous(const std::vector<CarPose>& frames) {
    std::vector<CarPose> out = frames;
    // Compares with the frame before as already flipped, not with the input, so one flip carries
    // on through the frames after it.
    for (std::size_t i = 1; i < out.size(); ++i)
        if (glm::dot(out[i].rotation, out[i - 1].rotation) < 0) out[i].rotation = -out[i].rotation;
    return out;
}

}  // namespace

Bytes encode_run(const RunRecording& run) {
    const int wheels = std::clamp(run.wheel_count, 0, kMaxWheels);
    const int channels = channel_count(wheels);
    const auto frames = continuous(run.frames);
    std::vector<std::int64_t> values;
    values.reserve(frames.size() * channels);
    for (const CarPose& p : frames) quantise(p, wheels, values);

    // Channel by channel: each value minus its straight-line prediction from the two before.
    Bytes raw;
    // For 1000, 1010, 1020, 1031 the stored numbers are 1000, -990, 0, 1: after two starting
    // values steady motion costs about a byte a step. The history begins at zero for each channel,
    // and the decoder must do the same.
    for (int c = 0; c < channels; ++c) {
        std::int64_t a = 0, b = 0;
        for (std::size_t f = 0; f < frames.size(); ++f) {
            const std::int64_t v = values[f * channels + c];
            put_varint(raw, v - (2 * b - a));
            a = b;
            b = v;
        }
    }
    // The bound is the largest size deflating can need; compress2 then overwrites it with the size
    // really used, to which the buffer is cut.
    uLongf packed_size = compressBound(uLong(raw.size()));
    Bytes packed(packed_size);
    compress2(packed.data(), &packed_size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packed_size);

    Bytes out(kMagic.begin(), kMagic.end());
    put_u32(out, std::uint32_t(run.level));
    put_u32(out, std::uint32_t(run.car));
    put_u32(out, std::uint32_t(wheels));
    put_u32(out, std::uint32_t(frames.size()));
    // The shift by one lets a finish frame of -1 fit an unsigned word, as 0.
    put_u32(out, std::uint32_t(run.finish_frame + 1));
    std::uint32_t step_bits;
    std::memcpy(&step_bits, &run.step_seconds, 4);
    put_u32(out, step_bits);
    put_u32(out, std::uint32_t(raw.size()));
    put_u32(out, std::uint32_t(packed.size()));
    put_u32(out, std::uint32_t(crc32(0L, packed.data(), uInt(packed.size()))));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

std::variant<RunRecording, std::string> decode_run(const Bytes& bytes) {
    // The size test comes first, since the magic comparison and get_u32 read without bounds checks
    // of their own.
    if (bytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return std::string("not a ghost file of this game");
    std::uint32_t h[kHeaderWords];
    for (std::size_t i = 0; i < kHeaderWords; ++i) h[i] = get_u32(bytes, kMagic.size() + i * 4);
    RunRecording run;
    run.level = int(h[0]);
    run.car = int(h[1]);
    const std::uint32_t wheels = h[2], frames = h[3], finish = h[4], raw_size = h[6],
                        packed_size = h[7], crc = h[8];
    std::memcpy(&run.step_seconds, &h[5], 4);
    // These limits keep the sizes computed below within reason. A finish frame equal to the frame
    // count is allowed, because the recorder marks a win without adding a pose for that step. The
    // step test is negated so that NaN is refused too.
    if (wheels > kMaxWheels || frames > kMaxFrames || finish > frames + 1 || h[0] > 100000 ||
        !(run.step_seconds > 0.0009f && run.step_seconds < 0.1f))
        return std::string("impossible values in its header");
    if (bytes.size() - kHeaderSize != packed_size) return std::string("cut short or too long");
    if (crc_of(bytes, kHeaderSize) != crc) return std::string("damaged (checksum mismatch)");
    const int channels = channel_count(int(wheels));
    // Every value takes at least one byte and at most ten.
    if (raw_size < std::uint64_t(frames) * channels || raw_size > std::uint64_t(frames) * channels * 10)
        return std::string("impossible values in its header");

    Bytes raw(raw_size);
    uLongf got = raw_size;
    // `got` goes in as the buffer's capacity and comes out as the number of bytes unpacked, which
    // must match the header exactly.
    if (uncompress(raw.data(), &got, bytes.data() + kHeaderSize, packed_size) != Z_OK || got != raw_size)
        return std::string("damaged (the pose data does not unpack)");
    std::vector<std::int64_t> values(std::size_t(frames) * channels);
    std::size_t at = 0;
    for (int c = 0; c < channels; ++c) {
        std::int64_t a = 0, b = 0, r = 0;
        for (std::size_t f = 0; f < frames; ++f) {
            if (!get_varint(raw, at, r)) return std::string("damaged (the pose data ends early)");
            // Unsigned, so that a crafted file wraps instead of overflowing.
            const auto v = static_cast<std::int64_t>(std::uint64_t(r) + 2 * std::uint64_t(b) -
                                                     std::uint64_t(a));
            values[f * channels + c] = v;
            a = b;
            b = v;
        }
    }
    // Each value has been read by now, so leftover bytes mean that the header and the data
    // disagree.
    if (at != raw.size()) return std::string("damaged (data after the poses)");
    run.wheel_count = int(wheels);
    run.finish_frame = int(finish) - 1;
    run.frames.reserve(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        run.frames.push_back(unquantise(&values[f * channels], int(wheels)));
        if (!within_world(run.frames.back())) return std::string("impossible values in its poses");
    }
    return run;
}

}  // namespace zd::replay
