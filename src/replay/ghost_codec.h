#pragma once
// The ghost file format: a small header and the run's poses, quantised (1 mm, 1/32767 of a
// quaternion component, 0.1 degree) and coded per channel as the change of the change from
// step to step, which is almost always a tiny number, then deflated. A two-minute run takes a
// few tens of kilobytes.
//
//   "ZDGHOST" 0x01 | level, car, wheel count, frame count, finish frame + 1,
//   step (float bits), raw size, deflated size, CRC-32 of the deflated bytes (all u32 LE)
//   | the deflated channel data

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "replay/run_recording.h"

namespace zd::replay {

using Bytes = std::vector<std::uint8_t>;

Bytes encode_run(const RunRecording& run);
// The run, or why these bytes are not a ghost (another format, damage, impossible values).
std::variant<RunRecording, std::string> decode_run(const Bytes& bytes);

}  // namespace zd::replay
