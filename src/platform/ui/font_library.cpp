/*
 * Keeps one glyph atlas per face name, created on first request and held in a static map for the
 * rest of the run.
 */
#include "platform/ui/font_library.h"

#include <map>
#include <memory>
#include <string>

#include "platform/base/paths.h"
#include "platform/text/font.h"
#include "platform/text/font_atlas.h"

namespace zd::ui {
namespace {

std::map<std::string, std::unique_ptr<text::FontAtlas>, std::less<>>& atlases() {
    static std::map<std::string, std::unique_ptr<text::FontAtlas>, std::less<>> loaded;
    return loaded;
}

std::unique_ptr<text::Font> load_face(std::string_view face) {
    // Both names load the same face but get separate atlases, since the map is keyed by the name
    // as given.
    if (face.empty() || face == "DejaVuSans")
        return text::load_default_font(text::FontFace::regular);
    if (face == "DejaVuSans-Bold") return text::load_default_font(text::FontFace::bold);
    return text::load_font_with_fallback(assets_dir() / "fonts" / (std::string(face) + ".ttf"),
                                         text::default_font_path(text::FontFace::regular));
}

}  // namespace

const text::FontAtlas* font_atlas(std::string_view face) {
    auto& all = atlases();
    auto it = all.find(face);
    if (it == all.end()) {
        std::unique_ptr<text::FontAtlas> atlas;
        if (std::shared_ptr<const text::Font> font = load_face(face))
            atlas = std::make_unique<text::FontAtlas>(std::move(font));
        // A null atlas is stored too, so a face that failed is not tried again.
        it = all.emplace(std::string(face), std::move(atlas)).first;
    }
    return it->second.get();
}

long font_generation() {
    long sum = 0;
    // The extra 1 makes a new atlas count even at generation 0: one atlas at 3 sums to 4, and
    // adding a fresh one gives 5.
    for (const auto& [name, atlas] : atlases())
        if (atlas) sum += atlas->generation() + 1;
    return sum;
}

}  // namespace zd::ui
