#pragma once
// A single-channel glyph atlas for one font. Glyphs are rasterised on first use at a few size
// buckets and packed on shelves; the renderer uploads `pixels()` whenever `dirty()` is set.
// Not thread-safe: layout and upload happen on the main thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/text/font.h"

namespace zd::text {

struct AtlasOptions {
    int width = 1024;
    int height = 512;  // first height; doubles up to max_height when the atlas fills
    int max_height = 4096;
    std::vector<float> size_buckets = {12, 16, 24, 32, 48, 64, 96};  // em sizes, ascending
    int padding = 1;  // empty pixels around each glyph, so filtering never bleeds neighbours in
};

struct AtlasGlyph {
    // Pixel rectangle in the atlas; empty for blank glyphs (spaces) or when the atlas is full.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Top-left of the bitmap relative to the pen on the baseline, in pixels of `size`.
    float x_offset = 0;
    float y_offset = 0;
    float size = 0;  // the bucket it was rasterised at
};

struct DirtyRows {
    int top = 0;
    int bottom = 0;  // one past the last changed row
};

class FontAtlas {
public:
    explicit FontAtlas(std::shared_ptr<const Font> font, AtlasOptions options = {});

    const Font& font() const { return *font_; }
    // Bitmaps for text drawn at `size` come from the smallest bucket not below it (shrinking
    // keeps edges clean where enlarging blurs), or from the largest bucket.
    float bucket_size(float size) const;
    // Rasterises the glyph on first use, which is why a const atlas can still grow: the bitmaps
    // are a cache behind an otherwise read-only font.
    const AtlasGlyph& glyph(int glyph_index, float size) const;

    int width() const { return options_.width; }
    int height() const { return cache_.height; }
    // width() * height() coverage bytes, row-major, top row first.
    const std::vector<std::uint8_t>& pixels() const { return cache_.pixels; }
    bool dirty() const { return cache_.dirty.bottom > cache_.dirty.top; }
    DirtyRows dirty_rows() const { return cache_.dirty; }
    void clear_dirty() { cache_.dirty = {}; }
    // Changes whenever the atlas grows or is cleared: texture coordinates computed earlier are
    // stale and labels must be laid out again.
    int generation() const { return cache_.generation; }
    std::size_t glyph_count() const { return cache_.glyphs.size(); }
    // Forgets every glyph (e.g. after a language change filled the atlas with unused ones).
    void clear();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct Cache {
        std::vector<std::uint8_t> pixels;
        int height = 0;
        std::unordered_map<std::uint32_t, AtlasGlyph> glyphs;
        std::vector<Shelf> shelves;
        int next_shelf_y = 0;
        DirtyRows dirty;
        int generation = 0;
        bool warned_full = false;
    };

    AtlasGlyph rasterise(int glyph_index, float bucket) const;
    bool allocate(int width, int height, int& x, int& y) const;
    Shelf* find_shelf(int width, int height) const;
    bool open_shelf(int height) const;
    void mark_dirty(int top, int bottom) const;

    std::shared_ptr<const Font> font_;
    AtlasOptions options_;
    mutable Cache cache_;
};

}  // namespace zd::text
