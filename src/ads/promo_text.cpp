/*
 * Cuts server texts into pieces by plain character searches, without checking what the pieces
 * hold. One splitter skips empty entries, so later positions move up when a field is empty; the
 * other keeps them, so positions stay aligned. The remaining functions pick pieces by position and
 * give empty strings for what the text lacks. Results are owned copies, so the viewed text may go
 * away afterwards.
 */
#include "ads/promo_text.h"

namespace zd::promo {
namespace {

// The position of the second hyphen of `text`, or npos.
std::size_t second_hyphen(std::string_view text) {
    // Adjacent hyphens count separately: in "a--b" the second one is at position 2.
    const std::size_t first = text.find('-');
    return first == std::string_view::npos ? first : text.find('-', first + 1);
}

}  // namespace

std::vector<std::string> split_dropping_empty(std::string_view text, std::string_view separators) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // For "a,,b" the pieces are "a" and "b"; the last pass sets start to 5, past the size of 4,
    // which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::vector<std::string> split_list(std::string_view text) {
    return split_dropping_empty(text, ",\n");
}

std::vector<std::string> split_commas(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // "a,,b," gives "a", "", "b" and "", and an empty text gives one empty entry.
    for (;;) {
        const std::size_t end = text.find(',', start);
        out.emplace_back(
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

std::string package_part(std::string_view link) {
    auto pieces = split_dropping_empty(link, "=");
    return pieces.size() >= 2 ? pieces[1] : std::string();
}

std::pair<std::string, std::string> cut_native_entry(std::string_view entry) {
    const std::size_t cut = second_hyphen(entry);
    if (cut == std::string_view::npos) return {std::string(entry), std::string()};
    // When the rest has fewer than two hyphens, npos serves as the length and takes the rest
    // whole.
    const std::string_view rest = entry.substr(cut + 1);
    return {std::string(entry.substr(0, cut)), std::string(rest.substr(0, second_hyphen(rest)))};
}

std::string country_of(std::string_view answer) {
    // A text like {"a":"b","c":"d"} gives {, a, b, c, d and }, so index 4 is d. A blank between
    // two separators would count as a piece too.
    auto pieces = split_dropping_empty(answer, ",:\"");
    return pieces.size() >= 5 ? pieces[4] : std::string();
}

}  // namespace zd::promo
