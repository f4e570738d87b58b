/*
 * Literal strings go into the parsing helpers and the results are compared exactly, so no engine,
 * network or saved state takes part. The tables pin the edge cases of list entries, separators,
 * store links and country answers. The last test settles which bytes may pass as text at all.
 */
#include "ads/promo_text.h"

#include <gtest/gtest.h>

#include "ads/promo_fetch.h"

namespace zd::promo {
namespace {

using Parts = std::pair<std::string, std::string>;
using List = std::vector<std::string>;

// What follows the cut is itself ended at its second hyphen: a-b-c-d-e gives a-b and c-d, and e is
// dropped. With fewer than two hyphens the whole entry is the first part and the second is empty.
TEST(PromoText, NativeEntriesAreCutAtTheSecondHyphen) {
    const struct {
        const char* entry;
        Parts parts;
    } cases[] = {
        {"abc-def-ghi", {"abc-def", "ghi"}},
        {"a-b-c-d-e", {"a-b", "c-d"}},
        {"abc", {"abc", ""}},
        {"abc-def", {"abc-def", ""}},
        {"neon-drift-native", {"neon-drift", "native"}},
    };
    for (const auto& c : cases) EXPECT_EQ(cut_native_entry(c.entry), c.parts) << c.entry;
}

TEST(PromoText, ListsSplitAsTheirFormatSays) {
    const struct {
        const char* text;
        List list;    // commas or line feeds, empty entries dropped
        List commas;  // commas only, every entry kept
    } cases[] = {
        {"a,b\nc", {"a", "b", "c"}, {"a", "b\nc"}},
        {"a\nb\n", {"a", "b"}, {"a\nb\n"}},  // one link per line: a single top-new-games entry
        {",,a,,\n\nb,", {"a", "b"}, {"", "", "a", "", "\n\nb", ""}},
        {"", {}, {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split_list(c.text), c.list) << c.text;
        EXPECT_EQ(split_commas(c.text), c.commas) << c.text;
    }
}

TEST(PromoText, LinksNameTheirPackageAndAnswersTheirCountry) {
    EXPECT_EQ(package_part("https://play.google.com/store/apps/details?id=com.a.b"), "com.a.b");
    // The empty piece between the doubled equals signs is skipped, and the text after the next one
    // is dropped.
    EXPECT_EQ(package_part("https://x/details?id==com.a.b=more"), "com.a.b");
    EXPECT_EQ(package_part("https://x/no-package"), "");
    EXPECT_EQ(country_of(R"({"status":"success","country":"Germany"})"), "Germany");
    EXPECT_EQ(country_of(R"({"status":"fail"})"), "");
}

TEST(PromoText, OnlyPrintableTextCountsAsAnAnswer) {
    EXPECT_TRUE(is_plain_text("https://a/b?id=c,Nom du jeu \xc3\xa9t\xc3\xa9\r\n\t"));
    // The length is given because construction from a plain literal would stop at the zero byte
    // and leave the acceptable text "ab".
    EXPECT_FALSE(is_plain_text(std::string("ab\0cd", 5)));
    EXPECT_FALSE(is_plain_text("\xff\xd8\xff\xe0 JFIF"));
    EXPECT_FALSE(is_plain_text("bell\x07"));
}

}  // namespace
}  // namespace zd::promo
