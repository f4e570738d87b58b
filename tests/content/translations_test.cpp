// Every text a player can see comes from the language files: each label of every scene and
// template carries a translation and names a key that all five files hold, and so does every
// text the code hands to the translator. A short allow-list names what is the same in every
// language.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace zd::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path kSource = ZD_SOURCE_DIR;
const fs::path kAssets = kSource / "assets";

// Shown as they are in every language.
const std::set<std::string> kSameInEveryLanguage = {
    "ZENDRIFT",                                              // the game's name
    "English", "Français", "Español", "Deutsch", "العربية",  // each language in its own words
    "II", "X",                                               // the pause and close symbols
};

bool is_word_free(const std::string& text) {
    // Numbers, counts ("x3"), speeds ("2x"), times, percentages and symbols.
    static const std::regex kNoWords(R"(^(x?[0-9]*|[0-9.]+x|[^A-Za-z\x80-\xff]*)$)");
    return std::regex_match(text, kNoWords);
}

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::set<std::string>> language_keys() {
    std::map<std::string, std::set<std::string>> keys;
    for (const char* name : {"english", "french", "spanish", "german", "arabic"}) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file((kAssets / "lang" / (std::string(name) + ".xml")).c_str())) << name;
        for (const pugi::xml_node entry : doc.document_element().children())
            if (*entry.text().as_string()) keys[name].insert(entry.attribute("key").as_string());
    }
    return keys;
}

struct ShownText {
    std::string where;
    std::string text;
    std::string key;  // empty: not translated
};

void collect(const json& object, const std::string& where, std::vector<ShownText>& out) {
    if (!object.is_object()) return;
    const std::string here = where + "/" + object.value("name", std::string("?"));
    const json components = object.value("components", json::array());
    bool labelled = false, numbered = false;
    for (const json& c : components) {
        labelled = labelled || c.value("type", "") == "Langauge_Changer_UI_Text";
        numbered = numbered || c.value("type", "") == "language_changer_for_numbers";
    }
    for (const json& c : components) {
        // A random text shows one of its entries, each a key.
        if (c.value("type", "") == "show_random_texts")
            for (const json& entry : c.value("texts", json::array()))
                out.push_back({here, entry.get<std::string>(), entry.get<std::string>()});
        if (c.value("type", "") == "Text") {
            const std::string text = c.value("text", "");
            out.push_back({here, text, labelled ? text : numbered ? "LEVEL " + text : ""});
        }
    }
    for (const json& child : object.value("children", json::array())) collect(child, here, out);
    for (const json& child : object.value("objects", json::array())) collect(child, where, out);
}

std::vector<ShownText> content_texts() {
    std::vector<ShownText> out;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder))
            if (entry.path().extension() == ".json")
                collect(json::parse(read(entry.path())),
                        fs::relative(entry.path(), kAssets).string(), out);
    return out;
}

// The literal texts the code hands to a translator: translated(engine, "..."), and the video
// ad's tr("...").
std::vector<ShownText> code_texts() {
    std::vector<ShownText> out;
    static const std::regex kCall(R"re(\b(?:translated\(\s*[^,]+,|tr\()\s*([^;]*?)\)[;),])re");
    static const std::regex kLiteral(R"re("([^"\\]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string code = read(entry.path());
        for (std::sregex_iterator call(code.begin(), code.end(), kCall), end; call != end; ++call) {
            const std::string args = (*call)[1];
            for (std::sregex_iterator lit(args.begin(), args.end(), kLiteral); lit != end; ++lit)
                out.push_back({entry.path().filename().string(), (*lit)[1], (*lit)[1]});
        }
    }
    return out;
}

TEST(Translations, EveryShownTextIsAKeyOfEveryLanguageFile) {
    const auto keys = language_keys();
    ASSERT_EQ(keys.size(), 5u);
    std::vector<ShownText> texts = content_texts();
    const std::vector<ShownText> from_code = code_texts();
    EXPECT_GE(from_code.size(), 5u) << "the code's translated texts were found";
    texts.insert(texts.end(), from_code.begin(), from_code.end());
    int translated = 0;
    for (const ShownText& t : texts) {
        if (t.key.empty()) {
            EXPECT_TRUE(is_word_free(t.text) || kSameInEveryLanguage.count(t.text))
                << t.where << " shows \"" << t.text << "\" untranslated";
            continue;
        }
        ++translated;
        for (const auto& [language, held] : keys)
            EXPECT_TRUE(held.count(t.key)) << t.where << ": \"" << t.key << "\" is missing in " << language;
    }
    EXPECT_GT(translated, 150);
}

TEST(Translations, TheAllowListKeepsOutWords) {
    for (const char* word_free : {"0", "0:00", "99%", "x3", "1x", "0.5x", "<", ">", "/", "1", ""})
        EXPECT_TRUE(is_word_free(word_free)) << word_free;
    for (const char* words : {"GO!", "PAUSED", "x ray", "Über", "مرحبا"})
        EXPECT_FALSE(is_word_free(words)) << words;
}

}  // namespace
}  // namespace zd::test
