/*
 * Converts UTF-8 text from reading order to drawing order, one line at a time. Lines with
 * right-to-left characters are decoded to code points, shaped and reordered by FriBidi, then
 * encoded again without the invisible format characters; other lines are copied as they are. One
 * set of buffers serves all lines of a call, so its memory is reused.
 */
#include "platform/text/bidi.h"

#include <fribidi.h>

#include <vector>

#include "platform/text/unicode.h"
#include "platform/text/utf8.h"

namespace zd::text {
namespace {

// The per-character arrays FriBidi works on, kept across the lines of one text.
struct BidiBuffers {
    std::vector<FriBidiChar> chars;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<FriBidiArabicProp> joining;

    // `chars` is left out because decoding has already given it the line's length, which sets the
    // size of the others.
    void resize(std::size_t n) {
        types.resize(n);
        brackets.resize(n);
        levels.resize(n);
        joining.resize(n);
    }
};

void decode_line(std::string_view line, std::vector<FriBidiChar>& out) {
    out.clear();
    for (std::size_t pos = 0; pos < line.size();) out.push_back(next_code_point(line, pos));
}

// Shapes in logical order, then reorders in place. False when FriBidi gives up (out of memory).
bool shape_and_reorder(BidiBuffers& b) {
    const auto n = static_cast<FriBidiStrIndex>(b.chars.size());
    b.resize(b.chars.size());
    fribidi_get_bidi_types(b.chars.data(), n, b.types.data());
    fribidi_get_bracket_types(b.chars.data(), n, b.types.data(), b.brackets.data());
    // Used for input and output: ON asks FriBidi to find the direction, and the resolved one is
    // then passed to the reordering.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(b.types.data(), b.brackets.data(), n, &direction,
                                            b.levels.data()) == 0) {
        return false;
    }
    fribidi_get_joining_types(b.chars.data(), n, b.joining.data());
    fribidi_join_arabic(b.types.data(), n, b.levels.data(), b.joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, b.levels.data(), n, b.joining.data(), b.chars.data());
    return fribidi_reorder_line(flags, b.types.data(), n, 0, direction, b.levels.data(),
                                b.chars.data(), nullptr) != 0;
}

void append_line(std::string_view line, BidiBuffers& buffers, std::string& out) {
    if (!has_rtl(line)) {
        out += line;
        return;
    }
    decode_line(line, buffers.chars);
    // On failure the line is kept in its original order, so the text is not lost.
    if (!shape_and_reorder(buffers)) {
        out += line;
        return;
    }
    // Ligatures leave U+FEFF where their second letter was; joiners and bidi controls have
    // done their job by now.
    for (FriBidiChar cp : buffers.chars) {
        if (!is_invisible_format(cp)) append_utf8(out, cp);
    }
}

}  // namespace

bool has_rtl(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        // ASCII bytes are skipped without decoding, as none is right-to-left.
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            ++pos;
        } else if (is_rtl_code_point(next_code_point(utf8, pos))) {
            return true;
        }
    }
    return false;
}

std::string shape_for_display(std::string_view utf8) {
    if (!has_rtl(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    BidiBuffers buffers;
    // The exit test sits after the append, so "a\n" is handled as "a" plus an empty line and keeps
    // its final break.
    for (std::size_t start = 0;;) {
        const std::size_t end = utf8.find('\n', start);
        append_line(utf8.substr(start, end == std::string_view::npos ? end : end - start), buffers,
                    out);
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

StrongDirection strong_direction(char32_t cp) {
    const FriBidiCharType type = fribidi_get_bidi_type(cp);
    // Arabic and Hebrew letters pass this test; Arabic digits do not, although they occur in
    // right-to-left text.
    if (!FRIBIDI_IS_LETTER(type)) return StrongDirection::none;
    return FRIBIDI_IS_RTL(type) ? StrongDirection::right_to_left : StrongDirection::left_to_right;
}

}  // namespace zd::text
