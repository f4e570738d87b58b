#include "platform/audio/clip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/audio/decoders.h"

namespace zd::audio {
namespace {

// Far above any clip the game ships; keeps a stray huge file from being read whole.
constexpr std::uintmax_t max_file_bytes = 256u << 20;

bool starts_with(const std::vector<std::uint8_t>& bytes, const char* magic) {
    const std::size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

bool read_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
               std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot open: " + ec.message();
        return false;
    }
    if (size > max_file_bytes) {
        error = "file too large for a sound clip (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

bool decode(const std::vector<std::uint8_t>& bytes, std::vector<float>& samples,
            std::string& error) {
    bool ok = false;
    if (starts_with(bytes, "RIFF")) {
        ok = detail::decode_wav(bytes, samples, error);
    } else if (starts_with(bytes, "OggS")) {
        ok = detail::decode_ogg(bytes, samples, error);
    } else {
        error = "not a WAV or Ogg Vorbis file";
    }
    if (ok && samples.empty()) {
        error = "the file holds no sound";
        ok = false;
    }
    return ok;
}

}  // namespace

ClipLoad load_clip(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    auto clip = std::make_shared<Clip>();
    std::string error;
    if (!read_file(path, bytes, error) || !decode(bytes, clip->samples, error))
        return {nullptr, path.string() + ": " + error};
    clip->name = path.stem().string();
    return {std::move(clip), {}};
}

}  // namespace zd::audio
