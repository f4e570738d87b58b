/*
 * Checks a pixel buffer against its stated size and wraps it in a shared, read-only Picture with a
 * fresh id.
 */
#include "platform/ui/picture.h"

#include <atomic>

#include "platform/base/log.h"

namespace zd {

std::shared_ptr<const Picture> make_picture(int width, int height, std::vector<std::uint8_t> rgba,
                                            std::string name) {
    // Starts at 1, so 0 remains the id of a Picture that did not come from here; atomic, so
    // concurrent calls get different ids.
    static std::atomic<std::uint64_t> next_id{1};
    // The signs are checked first, and the product is formed in size_t, because negative sizes
    // would convert to huge values and an int product could overflow.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log_warning("picture \"" + name + "\": " + std::to_string(rgba.size()) +
                    " bytes do not make a " + std::to_string(width) + "x" + std::to_string(height) +
                    " RGBA picture");
        return nullptr;
    }
    auto p = std::make_shared<Picture>();
    p->width = width;
    p->height = height;
    p->rgba = std::move(rgba);
    p->name = std::move(name);
    p->id = next_id++;
    return p;
}

}  // namespace zd
