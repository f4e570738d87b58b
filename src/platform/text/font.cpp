/*
 * Wraps stb_truetype behind a font object that owns its file bytes. Loading from disk reads the
 * whole file and hands it to the in-memory path, which checks the table directory, initialises the
 * parser and caches the vertical metrics. The remaining queries take glyph indices rather than
 * characters, so callers look up the index first. Default fonts are tried in two steps, the wanted
 * face and then the other one.
 */
#include "platform/text/font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/base/log.h"

namespace zd::text {

// `info` keeps a raw pointer into `data`, so the bytes must stay alive and must not be resized or
// replaced while the font exists.
struct Font::Impl {
    std::string name;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    FontMetrics metrics;
};

namespace {

void set_error(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Font files are big-endian: bytes 00 01 00 00 give 65536. The caller must ensure that four bytes
// are available at `at`.
std::uint32_t read_u32(const std::vector<unsigned char>& d, std::size_t at) {
    return std::uint32_t(d[at]) << 24 | std::uint32_t(d[at + 1]) << 16 |
           std::uint32_t(d[at + 2]) << 8 | d[at + 3];
}

// stb_truetype trusts the table directory blindly; a truncated file must not send it reading
// past the end, so check that the header and every table lie inside the data.
bool table_directory_fits(const std::vector<unsigned char>& d, int offset) {
    if (offset < 0 || std::size_t(offset) + 12 > d.size()) return false;
    const std::size_t tables = std::size_t(d[offset + 4]) << 8 | d[offset + 5];
    const std::size_t directory_end = std::size_t(offset) + 12 + 16 * tables;
    if (tables == 0 || directory_end > d.size()) return false;
    for (std::size_t entry = offset + 12; entry < directory_end; entry += 16) {
        // The sum is made in 64 bits, because two large 32-bit values could wrap round and appear
        // to fit.
        const std::uint64_t start = read_u32(d, entry + 8);
        const std::uint64_t length = read_u32(d, entry + 12);
        if (start + length > d.size()) return false;
    }
    return true;
}

int font_offset(const std::vector<unsigned char>& d) {
    // For a font collection the look-up reads up to byte 15. Shorter data gives -1, which the
    // directory check refuses.
    if (d.size() < 16) return -1;
    return stbtt_GetFontOffsetForIndex(d.data(), 0);
}

}  // namespace

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        set_error(error, "font file not found: " + file.string());
        return nullptr;
    }
    // A directory exists too, and opening one as a stream can succeed on Linux, so it gets its own
    // message.
    if (!std::filesystem::is_regular_file(file, ec)) {
        set_error(error, "font path is not a file: " + file.string());
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        set_error(error, "cannot open font file: " + file.string());
        return nullptr;
    }
    std::vector<unsigned char> data(std::istreambuf_iterator<char>(in), {});
    return from_memory(std::move(data), file.string(), error);
}

std::unique_ptr<Font> Font::from_memory(std::vector<unsigned char> data, std::string name,
                                        std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->name = std::move(name);
    // The bytes move to their final place before initialisation, since the parser remembers their
    // address. The directory check stands first in the condition so that the parser never runs on
    // data that failed it.
    impl->data = std::move(data);
    const int offset = font_offset(impl->data);
    if (!table_directory_fits(impl->data, offset) ||
        !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        set_error(error, "not a TrueType font: " + impl->name);
        return nullptr;
    }
    FontMetrics& m = impl->metrics;
    stbtt_GetFontVMetrics(&impl->info, &m.ascent, &m.descent, &m.line_gap);
    // The constructor is private, which rules out `make_unique`.
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the pointer needs the complete `Impl`, which the header only
// declares.
Font::~Font() = default;

const std::string& Font::name() const {
    return impl_->name;
}

int Font::glyph_index(char32_t cp) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
}

float Font::scale_for_size(float size) const {
    // Pixels divided by units per em: size 32 with a 2048-unit em gives 0.015625. Multiply
    // advances and kerning by this to get pixels.
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

const FontMetrics& Font::metrics() const {
    return impl_->metrics;
}

int Font::advance(int glyph) const {
    int advance = 0;
    int left_bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &left_bearing);
    return advance;
}

int Font::kerning(int left_glyph, int right_glyph) const {
    return stbtt_GetGlyphKernAdvance(&impl_->info, left_glyph, right_glyph);
}

GlyphBox Font::glyph_box(int glyph, float scale) const {
    GlyphBox box;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
    return box;
}

// Use the same scale as for `glyph_box`, whose width and height size the window. `stride` is the
// row length of the whole buffer, not of the glyph.
void Font::rasterise(int glyph, float scale, std::uint8_t* out, int width, int height,
                     int stride) const {
    stbtt_MakeGlyphBitmap(&impl_->info, out, width, height, stride, scale, scale, glyph);
}

std::filesystem::path default_font_path(FontFace face) {
    const std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
    return dir / (face == FontFace::bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

std::unique_ptr<Font> load_font_with_fallback(const std::filesystem::path& preferred,
                                              const std::filesystem::path& fallback) {
    std::string error;
    if (auto font = Font::load(preferred, &error)) return font;
    // Logged before the second attempt, which reuses `error` and would overwrite the first reason.
    log_warning(error + "; falling back to " + fallback.string());
    if (auto font = Font::load(fallback, &error)) return font;
    log_error(error + "; no font left to draw text with");
    return nullptr;
}

std::unique_ptr<Font> load_default_font(FontFace face) {
    const FontFace other = face == FontFace::bold ? FontFace::regular : FontFace::bold;
    return load_font_with_fallback(default_font_path(face), default_font_path(other));
}

}  // namespace zd::text
