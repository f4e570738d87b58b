// Pictures from the cross-promotion servers: any bytes decode to a bounded picture or an
// error text, never a crash.

#include <cstddef>
#include <cstdint>
#include <variant>

#include "fuzz/fuzz_support.h"
#include "platform/net/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zd::fuzz::require;
    // The game's own limit, and a small one that a picture header can easily claim to pass.
    for (std::size_t max_pixels : {zd::net::default_max_pixels, std::size_t{64 * 64}}) {
        auto decoded = zd::net::decode_image({data, size}, max_pixels);
        if (auto* error = std::get_if<std::string>(&decoded)) {
            require(!error->empty(), "a refused picture has no reason");
            continue;
        }
        const auto& image = std::get<zd::net::Image>(decoded);
        const auto pixels = static_cast<std::size_t>(image.width) * image.height;
        require(image.width > 0 && image.height > 0, "a decoded picture has no pixels");
        require(pixels <= max_pixels, "a decoded picture is over the pixel limit");
        require(image.rgba.size() == pixels * 4, "the pixel buffer does not match the size");
    }
    return 0;
}
