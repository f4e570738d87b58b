/*
 * Checks that a label keeps its text as written while showing a shaped, left-to-right form, and
 * that the draw list holds one quad for each letter, inside the label's box. The stored and shown
 * strings are read both from the component and through ui_text, which answers with either a
 * reading or an error message. Drawing is checked at two screen sizes because glyphs should grow
 * with the canvas scale.
 */
#include "platform/ui/text.h"

#include "platform/text/font_atlas.h"
#include "platform/text/utf8.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/driver_ops.h"
#include "platform/ui/font_library.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

using TextTest = UiTest;

// "marhaba" in logical order, and as drawn: presentation forms, left to right.
const std::string kMarhaba = "\u0645\u0631\u062d\u0628\u0627";
// The order is reversed: U+FE8E is the final form of the alef that ends the word, and U+FEE3 the
// initial form of the meem that starts it.
const std::string kMarhabaShown = text::encode_utf8(U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3");

TEST_F(TextTest, ArabicIsStoredAsWrittenAndShownShaped) {
    auto* label = box(canvas(), "Title", {0, 0}, {300, 60})->add_component<Text>();
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"arabic", kMarhaba, kMarhabaShown},
        {"arabic beside a number", kMarhaba + " 12", "12 " + kMarhabaShown},
        {"latin", "LEVEL 12", "LEVEL 12"},
        {"already shaped upstream", kMarhabaShown, kMarhabaShown},
        {"empty", "", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        label->text = k.text;
        EXPECT_EQ(label->shown(), k.shown);
        // std::get throws if ui_text answered with an error message instead, which fails the test.
        const auto reading = std::get<ui::TextReading>(ui::ui_text(label->object()));
        EXPECT_EQ(reading.text, k.text);
        EXPECT_EQ(reading.shown, k.shown);
    }
    EXPECT_EQ(std::get<std::string>(ui::ui_text(*canvas("Other"))), "\"Other\" has no Text");
}

TEST_F(TextTest, GlyphsAreDrawnInsideTheLabelAtScreenSize) {
    const text::FontAtlas* atlas = ui::font_atlas("DejaVuSans");
    ASSERT_NE(atlas, nullptr) << "DejaVu Sans (fonts-dejavu-core) is needed";
    auto* label = box(canvas(), "Title", {0, 0}, {300, 60})->add_component<Text>();
    label->font_size = 20;
    label->alignment = TextAnchor::middle_center;
    label->color = {1, 1, 0, 1};
    float glyph_height[2] = {};
    const int screens[2][2] = {{1280, 720}, {1920, 1080}};
    for (int i = 0; i < 2; ++i) {
        ui::set_screen(screens[i][0], screens[i][1]);
        const float s = float(screens[i][0]) / 1280;
        // The label is 300 x 60 units around the screen's centre: 490 to 790 by 330 to 390 pixels
        // at scale 1, and 735 to 1185 by 495 to 585 at 1.5. Being centred, it is the same box
        // whether y runs up or down.
        const ui::Rect2 box_pixels{{640 * s - 150 * s, 360 * s - 30 * s},
                                   {640 * s + 150 * s, 360 * s + 30 * s}};
        for (const std::string& t : {std::string("Hello"), kMarhaba}) {
            SCOPED_TRACE(t);
            label->text = t;
            const std::vector<UiDrawItem> items = ui::build_draw_list(engine);
            ASSERT_EQ(items.size(), 5u);  // five letters, one quad each
            for (const UiDrawItem& item : items) {
                EXPECT_EQ(item.texture.glyphs, atlas);
                EXPECT_EQ(item.color, label->color);
                const ui::Rect2 b = item.bounds();
                EXPECT_TRUE(box_pixels.contains(b.min) && box_pixels.contains(b.max));
                EXPECT_GE(item.uv[0], 0.0f);
                EXPECT_LE(item.uv[3], 1.0f);
            }
            // The second text overwrites the first one's height, so the ratio below compares the
            // same Arabic glyph at both screen sizes.
            glyph_height[i] = items[0].bounds().size().y;
        }
    }
    EXPECT_NEAR(glyph_height[1] / glyph_height[0], 1.5f, 0.2f);  // rasterised at the drawn size
}

}  // namespace
}  // namespace zd::test
