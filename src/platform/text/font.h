#pragma once
// A TrueType face read with stb_truetype: glyph look-up, metrics, kerning and rasterisation.
// Sizes are em sizes in pixels, so a 32 px font maps the em square onto 32 pixels.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zd::text {

// Font units; descent is negative (below the baseline).
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int line_gap = 0;
};

// A glyph's bitmap rectangle in pixels, relative to the pen on the baseline, y down.
struct GlyphBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

class Font {
public:
    // Null with `error` set when the file is missing, unreadable or not a TrueType font.
    static std::unique_ptr<Font> load(const std::filesystem::path& file,
                                      std::string* error = nullptr);
    static std::unique_ptr<Font> from_memory(std::vector<unsigned char> data, std::string name,
                                             std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const;
    // 0 (the font's "missing" box) when the face has no glyph for the code point.
    int glyph_index(char32_t cp) const;
    // Pixels per font unit at an em size.
    float scale_for_size(float size) const;
    const FontMetrics& metrics() const;
    // Horizontal advance and kerning adjustment of a left-right pair, in font units.
    int advance(int glyph) const;
    int kerning(int left_glyph, int right_glyph) const;

    GlyphBox glyph_box(int glyph, float scale) const;
    // Writes the glyph's coverage (0-255) into a width x height window of a larger buffer.
    void rasterise(int glyph, float scale, std::uint8_t* out, int width, int height,
                   int stride) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

enum class FontFace { regular, bold };

// Debian's DejaVu Sans (package fonts-dejavu-core).
std::filesystem::path default_font_path(FontFace face);

// Loads `preferred`, else `fallback`, logging why; null (and an error logged) when both fail.
std::unique_ptr<Font> load_font_with_fallback(const std::filesystem::path& preferred,
                                              const std::filesystem::path& fallback);
// The face asked for, falling back to the other DejaVu face.
std::unique_ptr<Font> load_default_font(FontFace face);

}  // namespace zd::text
