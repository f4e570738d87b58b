#pragma once
// The fonts texts name in scene data, each loaded once with its glyph atlas and kept for the
// run. "" and "DejaVuSans" name the regular face, "DejaVuSans-Bold" the bold one; any other
// name is assets/fonts/<name>.ttf, read with the regular face as its fallback.

#include <string_view>

namespace zd::text {
class FontAtlas;
}

namespace zd::ui {

// Null (logged once) when not even the fallback can be read.
const text::FontAtlas* font_atlas(std::string_view face);
// Changes whenever any atlas grows or is cleared: texture coordinates taken before are stale.
long font_generation();

}  // namespace zd::ui
