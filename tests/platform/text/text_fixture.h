#pragma once
// The font every text test draws with: Debian's DejaVu Sans, loaded once.

#include <memory>

#include "platform/text/font.h"

namespace zd::text {

inline std::shared_ptr<const Font> dejavu_sans() {
    static const std::shared_ptr<const Font> font =
        Font::load(default_font_path(FontFace::regular));
    return font;
}

}  // namespace zd::text
