#pragma once
// Pictures the UI draws: decoded RGBA pixels, rows top first. Sprites and textures named in
// scene data are Asset<Picture>: the application registers the loader that reads them from
// assets/ (AssetLoaders), and until then only the name is kept. Downloaded pictures become
// pictures at run time through make_picture.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/field_traits.h"

namespace zd {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    std::string name;
    // Unique for the run: a renderer keeps one texture per id.
    std::uint64_t id = 0;
};

using Sprite = Asset<Picture>;

// Null, with a log line, when the size is not positive or the buffer does not match it.
std::shared_ptr<const Picture> make_picture(int width, int height, std::vector<std::uint8_t> rgba,
                                            std::string name = {});

// A picture made at run time, as the value of a sprite or texture field.
inline Asset<Picture> as_asset(std::shared_ptr<const Picture> picture) {
    Asset<Picture> a;
    if (picture) a.name = picture->name;
    a.ptr = std::move(picture);
    return a;
}

}  // namespace zd
