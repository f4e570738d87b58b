/*
 * Keeps rasterised glyphs in one growing bitmap and finds them again by glyph and size bucket. A
 * miss measures the glyph, reserves a place on a shelf, which is a row of glyphs of similar
 * height, draws it there and marks the rows for upload. When no shelf suits, a new one opens below
 * the last, enlarging the bitmap if needed up to its height limit.
 */
#include "platform/text/font_atlas.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"

namespace zd::text {
namespace {

// The bucket's position fills the upper 16 bits and the glyph index, at most 65535 in TrueType,
// the lower: bucket 3 with glyph 36 gives 196644.
std::uint32_t glyph_key(int glyph_index, std::size_t bucket) {
    return static_cast<std::uint32_t>(bucket) << 16 | static_cast<std::uint32_t>(glyph_index);
}

// A shelf taller than this wastes more than it saves; a new one is opened instead.
bool shelf_suits(int shelf_height, int glyph_height) {
    // A glyph 20 high accepts shelves from 20 to 27, since 20 + 5 + 2 = 27.
    return shelf_height >= glyph_height && shelf_height <= glyph_height + glyph_height / 4 + 2;
}

}  // namespace

FontAtlas::FontAtlas(std::shared_ptr<const Font> font, AtlasOptions options)
    : font_(std::move(font)), options_(std::move(options)) {
    if (options_.size_buckets.empty()) options_.size_buckets = AtlasOptions{}.size_buckets;
    // `bucket_size` does a binary search, which needs ascending order.
    std::sort(options_.size_buckets.begin(), options_.size_buckets.end());
    options_.width = std::max(options_.width, 1);
    options_.height = std::max(options_.height, 1);
    options_.max_height = std::max(options_.max_height, options_.height);
    cache_.height = options_.height;
    cache_.pixels.assign(std::size_t(options_.width) * options_.height, 0);
}

float FontAtlas::bucket_size(float size) const {
    const auto& buckets = options_.size_buckets;
    auto it = std::lower_bound(buckets.begin(), buckets.end(), size);
    // With the default buckets, 20 gives 24 and 200 gives 96.
    return it == buckets.end() ? buckets.back() : *it;
}

const AtlasGlyph& FontAtlas::glyph(int glyph_index, float size) const {
    const auto& buckets = options_.size_buckets;
    const float bucket = bucket_size(size);
    const auto bucket_index =
        std::size_t(std::find(buckets.begin(), buckets.end(), bucket) - buckets.begin());
    const std::uint32_t key = glyph_key(glyph_index, bucket_index);
    if (auto it = cache_.glyphs.find(key); it != cache_.glyphs.end()) return it->second;
    // Empty results are stored too, so a glyph that found no room is not tried again until
    // `clear`. References stay valid until then, because adding to the map does not move its
    // entries.
    return cache_.glyphs.emplace(key, rasterise(glyph_index, bucket)).first->second;
}

// The bitmap keeps its grown height. The new generation tells holders of old glyph positions to
// lay out again.
void FontAtlas::clear() {
    std::fill(cache_.pixels.begin(), cache_.pixels.end(), 0);
    cache_.glyphs.clear();
    cache_.shelves.clear();
    cache_.next_shelf_y = 0;
    cache_.warned_full = false;
    ++cache_.generation;
    mark_dirty(0, cache_.height);
}

AtlasGlyph FontAtlas::rasterise(int glyph_index, float bucket) const {
    const float scale = font_->scale_for_size(bucket);
    const GlyphBox box = font_->glyph_box(glyph_index, scale);
    AtlasGlyph g;
    g.x_offset = float(box.x0);
    g.y_offset = float(box.y0);
    g.size = bucket;
    if (box.width() <= 0 || box.height() <= 0) return g;
    if (!allocate(box.width(), box.height(), g.x, g.y)) {
        if (!cache_.warned_full) {
            log_warning("font atlas for " + font_->name() + " is full at " +
                        std::to_string(options_.width) + "x" + std::to_string(cache_.height) +
                        "; further glyphs are not drawn");
            cache_.warned_full = true;
        }
        return g;
    }
    g.width = box.width();
    g.height = box.height();
    // Taken only after `allocate`, which may resize the bitmap and move its memory.
    std::uint8_t* at = cache_.pixels.data() + std::size_t(g.y) * options_.width + g.x;
    font_->rasterise(glyph_index, scale, at, g.width, g.height, options_.width);
    mark_dirty(g.y, g.y + g.height);
    return g;
}

// Finds room for a width x height bitmap (plus padding) and returns its top-left corner.
bool FontAtlas::allocate(int width, int height, int& x, int& y) const {
    // Each glyph brings its own left and top padding; the right and bottom gaps come from its
    // neighbours or the edge reserve. With padding 1, a glyph 10 wide on a new shelf covers
    // columns 1 to 10 and the next starts at 12.
    const int pad = options_.padding;
    if (width + 2 * pad > options_.width) return false;
    Shelf* shelf = find_shelf(width + pad, height + pad);
    if (!shelf) {
        if (!open_shelf(height + pad)) return false;
        shelf = &cache_.shelves.back();
    }
    x = shelf->x + pad;
    y = shelf->y + pad;
    shelf->x += width + pad;
    return true;
}

FontAtlas::Shelf* FontAtlas::find_shelf(int width, int height) const {
    Shelf* best = nullptr;
    for (Shelf& s : cache_.shelves) {
        if (!shelf_suits(s.height, height) || s.x + width + options_.padding > options_.width)
            continue;
        // Picks the lowest suitable shelf, which leaves taller ones for taller glyphs.
        if (!best || s.height < best->height) best = &s;
    }
    return best;
}

bool FontAtlas::open_shelf(int height) const {
    const int needed = cache_.next_shelf_y + height + options_.padding;
    if (needed > options_.max_height) return false;
    if (needed > cache_.height) {
        // Doubles until the shelf fits, so 512 becomes 1024 for a need of 530. The limit check
        // above guarantees that the loop ends.
        int grown = cache_.height;
        while (grown < needed) grown = std::min(grown * 2, options_.max_height);
        cache_.height = grown;
        // The width never changes, so existing rows keep their place and the new empty ones follow
        // below.
        cache_.pixels.resize(std::size_t(options_.width) * grown, 0);
        ++cache_.generation;
        mark_dirty(0, grown);
    }
    cache_.shelves.push_back({cache_.next_shelf_y, height, 0});
    cache_.next_shelf_y += height;
    return true;
}

void FontAtlas::mark_dirty(int top, int bottom) const {
    DirtyRows& d = cache_.dirty;
    // An empty range is replaced, not merged, as its zeros would drag in row 0. Rows 40-50 and
    // 10-20 merge to 10-50.
    if (d.bottom <= d.top) {
        d = {top, bottom};
    } else {
        d.top = std::min(d.top, top);
        d.bottom = std::max(d.bottom, bottom);
    }
}

}  // namespace zd::text
