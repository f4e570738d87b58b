// Every translated label of every scene and template, laid out in every language at its box's
// size on the reference screen, fits: no word broken or wider than its line, nothing spilling
// out of the box (a long text may shrink to half its size, as the game does).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/text/bidi.h"
#include "platform/text/layout.h"
#include "platform/ui/font_library.h"
#include "app/all_types.h"
#include "platform/ui/text.h"

namespace zd::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path kAssets = fs::path(ZD_SOURCE_DIR) / "assets";
const Vec2 kReferenceScreen{1280, 720};
// The last index of kLanguages, used both as the end of the language loop and to pick the text
// that needs shaping. A language added after it would not be visited.
constexpr int kArabic = 5;
const char* const kLanguages[] = {"", "english", "french", "spanish", "german", "arabic"};

using Dictionary = std::map<std::string, std::string>;

// A key that appears twice keeps its last text. An entry without text is stored as an empty
// string, which the test skips.
Dictionary dictionary(int language) {
    Dictionary d;
    pugi::xml_document doc;
    const fs::path file = kAssets / "lang" / (std::string(kLanguages[language]) + ".xml");
    EXPECT_TRUE(doc.load_file(file.c_str())) << file;
    for (const pugi::xml_node entry : doc.document_element().children())
        d[entry.attribute("key").as_string()] = entry.text().as_string();
    return d;
}

Vec2 vec(const json& c, const char* field, Vec2 fallback) {
    if (!c.contains(field)) return fallback;
    return {c[field][0].get<float>(), c[field][1].get<float>()};
}

// The result points into `object`, so it is valid only as long as that JSON lives. With several
// components of one type the first is taken.
const json* component(const json& object, const char* type) {
    if (!object.contains("components")) return nullptr;
    for (const json& c : object.at("components"))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The object's rectangle size from its parent's, as the layout does it; null off the UI.
std::optional<Vec2> rect_size(const json& object, std::optional<Vec2> parent) {
    // A Canvas takes the whole reference screen whatever its parent is, so sizes start afresh from
    // it.
    if (component(object, "Canvas")) return kReferenceScreen;
    const json* rt = component(object, "RectTransform");
    if (!rt || !parent) return std::nullopt;
    // The span is the share of the parent between the anchors, and a missing anchorMax equals
    // anchorMin, which gives a span of 0. In a 1280 x 720 parent, anchors (0, 0.5) to (1, 0.5)
    // with a sizeDelta of (-40, 60) give 1280 - 40 = 1240 by 0 + 60 = 60.
    const Vec2 span = vec(*rt, "anchorMax", vec(*rt, "anchorMin", {0.5f, 0.5f})) -
                      vec(*rt, "anchorMin", {0.5f, 0.5f});
    return *parent * span + vec(*rt, "sizeDelta", {100, 100});
}

// Holds a copy of the Text component and not a pointer, because the parsed file is gone once its
// labels are collected.
struct Label {
    std::string where;
    std::string key;
    json text;  // the Text component
    Vec2 box;
};

void collect(const json& object, const std::string& where, std::optional<Vec2> parent,
             std::vector<Label>& out) {
    if (!object.is_object()) return;
    const std::string here = where + "/" + object.value("name", std::string("?"));
    const std::optional<Vec2> size = rect_size(object, parent);
    const json* text = component(object, "Text");
    const bool numbered = component(object, "language_changer_for_numbers");
    // A numbered label holds only its number in the content, while its key has the word in front:
    // the text "3" is looked up as "LEVEL 3". A label needs a size as well, which exists only
    // under a Canvas through an unbroken line of RectTransforms.
    if (text && size && (component(object, "Langauge_Changer_UI_Text") || numbered))
        out.push_back({here, (numbered ? "LEVEL " : "") + text->value("text", std::string()), *text,
                       *size});
    // Children are measured against this object. Entries of "objects" are a file's top-level list,
    // so they keep the size and path that were passed in.
    for (const json& child : object.value("children", json::array())) collect(child, here, size, out);
    for (const json& child : object.value("objects", json::array())) collect(child, where, size, out);
}

std::vector<Label> labels() {
    std::vector<Label> out;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            collect(json::parse(in), fs::relative(entry.path(), kAssets).string(), std::nullopt, out);
        }
    return out;
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override { register_all_types(); }
    // A Text with the label's scene data, showing `shown`.
    Text& text_for(const Label& label, const std::string& shown) {
        // Each field missing from the label keeps the default of a new Text, so the layout sees
        // the values the component itself would have.
        Object* o = engine.create_object("Label");
        auto* t = o->add_component<Text>();
        t->text = shown;
        t->font = label.text.value("font", t->font);
        t->font_size = label.text.value("fontSize", t->font_size);
        t->wrap = label.text.value("wrap", t->wrap);
        t->best_fit = label.text.value("bestFit", t->best_fit);
        t->min_size = label.text.value("minSize", t->min_size);
        t->max_size = label.text.value("maxSize", t->max_size);
        t->line_spacing = label.text.value("lineSpacing", t->line_spacing);
        // The position of the name in the list is cast to the enum, so the names must stand in the
        // order of the enum's values.
        const auto& names = EnumNames<TextAnchor>::names;
        const std::string anchor = label.text.value("alignment", std::string("upper_left"));
        t->alignment = static_cast<TextAnchor>(std::find(names.begin(), names.end(), anchor) - names.begin());
        return *t;
    }
    Engine engine;
};

TEST_F(TextFit, EveryLabelFitsItsBoxInEveryLanguage) {
    const std::vector<Label> all = labels();
    // Guards against a pass with nothing checked, as when the folders hold no labels or the
    // component names change.
    ASSERT_GT(all.size(), 150u);
    // Starts at 1 because entry 0 of kLanguages is an empty placeholder with no file.
    for (int language = 1; language <= kArabic; ++language) {
        const Dictionary words = dictionary(language);
        for (const Label& label : all) {
            const auto found = words.find(label.key);
            if (found == words.end() || found->second.empty()) continue;  // the translations test's
            // Arabic letters take other forms, with other widths, when they join, so the shaped
            // text is what has to be measured.
            const std::string shown =
                language == kArabic ? text::shape_for_display(found->second) : found->second;
            Text& t = text_for(label, shown);
            const text::FontAtlas* atlas = ui::font_atlas(t.font);
            ASSERT_TRUE(atlas);
            // The parameters come from the Text itself, so its wrapping, best fit and size limits
            // all take part in the answer.
            const text::LayoutResult r = text::layout(*atlas, t.shown(), t.layout_params(label.box, 1)).result;
            EXPECT_TRUE(r.fits) << kLanguages[language] << ": " << label.where << " \"" << found->second
                                << "\" needs " << r.width << " x " << r.height << " at " << r.font_size
                                << ", the box is " << label.box.x << " x " << label.box.y;
            // The engine is shared by the whole test, so each label is removed before the next.
            // Otherwise over 150 labels would pile up for each of five languages.
            engine.destroy(&t.object());
        }
    }
}

}  // namespace
}  // namespace zd::test
