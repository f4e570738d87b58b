// Ghost files: whatever bytes lie in a level's ghost file, reading them gives a run or a
// reason, never a crash; a run that reads is one the game can pose and write again.

#include <cstddef>
#include <cstdint>
#include <variant>

#include "fuzz/fuzz_support.h"
#include "replay/ghost_codec.h"

using zd::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zd::replay::Bytes bytes(data, data + size);
    auto decoded = zd::replay::decode_run(bytes);
    auto* run = std::get_if<zd::replay::RunRecording>(&decoded);
    if (!run) {
        require(!std::get<std::string>(decoded).empty(), "a refused ghost says why");
        return 0;
    }
    require(run->wheel_count >= 0 && run->wheel_count <= zd::replay::kMaxWheels, "wheel count");
    require(run->finish_frame <= int(run->frames.size()), "finish within the run");
    (void)zd::replay::pose_at(*run, double(run->frames.size()) / 2);
    auto again = zd::replay::decode_run(zd::replay::encode_run(*run));
    auto* back = std::get_if<zd::replay::RunRecording>(&again);
    require(back && back->frames.size() == run->frames.size(), "a read run writes again");
    return 0;
}
