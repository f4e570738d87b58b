#pragma once
// Turns logical-order text into what is drawn: Arabic letters in their contextual presentation
// forms (joining, lam-alef ligatures) and every line in visual order, left to right.

#include <string>
#include <string_view>

namespace zd::text {

// True when any code point belongs to a right-to-left script or is a right-to-left control.
bool has_rtl(std::string_view utf8);

// Shapes and reorders each line ('\n' breaks are kept) with the paragraph direction taken from
// its first strong character. Lines without right-to-left characters come back byte for byte;
// a text without any comes back without touching FriBidi.
std::string shape_for_display(std::string_view utf8);

enum class StrongDirection { none, left_to_right, right_to_left };

// The bidi direction a character imposes: letters are strong, digits, spaces and punctuation
// are not.
StrongDirection strong_direction(char32_t cp);

}  // namespace zd::text
