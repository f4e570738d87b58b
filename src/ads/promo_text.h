#pragma once
// The plain-text formats of the cross-promotion servers: lists of entries, links that end in a
// package identifier, and native game entries cut into their two server folders.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zd::promo {

// Entries separated by any of `separators`; empty entries are dropped.
std::vector<std::string> split_dropping_empty(std::string_view text, std::string_view separators);
// Interstitial lists, native lists and native game entries: commas or line feeds.
std::vector<std::string> split_list(std::string_view text);
// Split on commas only, every entry kept (the top-new-games links).
std::vector<std::string> split_commas(std::string_view text);

// The package identifier a link points to: the second piece of the link split on "=" with
// empty pieces dropped (a store page's "details?id=" form), or "" when there is none.
std::string package_part(std::string_view link);

// A native list entry: part 1 is the text up to the second hyphen, part 2 the text after it
// up to the second hyphen counted from there, or to the end ("abc-def-ghi" gives "abc-def"
// and "ghi"; "a-b-c-d-e" gives "a-b" and "c-d"; "abc" gives "abc" and "").
std::pair<std::string, std::string> cut_native_entry(std::string_view entry);

// The country name of a geo-IP answer: the fifth piece of the text split on comma, colon and
// double quote with empty pieces dropped; "" when there are fewer pieces.
std::string country_of(std::string_view answer);

}  // namespace zd::promo
