// The texts of the cross-promotion servers and the geo-IP service: the interstitial and
// native lists, the native entry cut, the top-new-games links and the country answer. Any text
// gives entries that are pieces of it, never a crash, and only store and web links open.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/promo_text.h"
#include "fuzz/fuzz_support.h"
#include "platform/services/app_services.h"

namespace {

using zd::fuzz::require;

bool is_piece_of(std::string_view piece, std::string_view text) {
    return text.find(piece) != std::string_view::npos;
}

bool web_or_store_address(std::string_view link) {
    static constexpr std::array<std::string_view, 5> schemes = {"http://", "https://", "market://",
                                                                "itms-apps://", "amzn://"};
    std::string lower(link.substr(0, 16));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return std::any_of(schemes.begin(), schemes.end(),
                       [&](std::string_view s) { return lower.starts_with(s); }) &&
           std::none_of(link.begin(), link.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

void check_list(std::string_view text) {
    for (const auto& entry : zd::promo::split_list(text)) {
        require(!entry.empty(), "a list holds an empty entry");
        require(entry.find_first_of(",\n") == std::string::npos, "an entry holds a separator");
        require(is_piece_of(entry, text), "an entry is not part of the list");

        const auto [part1, part2] = zd::promo::cut_native_entry(entry);
        require(is_piece_of(part1, entry) && is_piece_of(part2, entry),
                "a native entry cut gives text that is not in the entry");
        require(zd::promo::package_part(entry).find('=') == std::string::npos,
                "a package identifier holds \"=\"");
        // The links of the lists are opened by the house-ad buttons.
        if (zd::openable_url(entry)) {
            require(web_or_store_address(entry), "a link that is no web or store address opens");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_list(text);

    const auto links = zd::promo::split_commas(text);
    require(links.size() == static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1,
            "the top-new-games list does not keep one entry per comma");

    const std::string country = zd::promo::country_of(text);
    require(country.find_first_of(",:\"") == std::string::npos, "a country holds a separator");
    require(is_piece_of(country, text), "the country is not part of the answer");
    return 0;
}
