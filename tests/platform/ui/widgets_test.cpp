/*
 * Checks sliders, fill amounts, images and toggles, driven by code, scene data, pointer, keys and
 * the driver functions. The tests look at the value, at what listeners heard and at what is shown,
 * such as the slider's fill or the toggle's check. Values are expected to be clamped whichever way
 * they arrive, and listeners to hear only real changes. Keys go to the selected widget, so a press
 * or tap has to come before them.
 */
#include <cmath>

#include "platform/core/content.h"
#include "platform/ui/driver_ops.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

class WidgetsTest : public UiTest {
protected:
    Slider* slider(float min, float max) {
        Object* o = box(canvas(), "Volume", {0, 0}, {200, 20});
        o->add_component<Image>();
        auto* s = o->add_component<Slider>();
        s->min_value = min;
        s->max_value = max;
        // The listener is added after the range is set, so changes holds only what a test does to
        // the slider afterwards.
        s->on_value_changed.add_listener([this](float v) { changes.push_back(v); });
        return s;
    }
    std::vector<float> changes;
};

TEST_F(WidgetsTest, SliderClampsRoundsAndReportsEachChange) {
    Slider* s = slider(1, 5);
    Object* fill = box(s->object_ptr(), "Fill", {0, 0}, {0, 0});
    s->fill_rect = ref(&rect_transform_of(*fill));
    // The steps share one slider and run in order, so each starts from the value the one before it
    // left, and its list of changes holds everything heard so far. A step that repeats the
    // previous list expects no notification.
    const struct {
        const char* name;
        std::function<void()> act;
        float value;
        std::vector<float> changes;
    } steps[] = {
        {"inside the range", [&] { s->set_value(3.5f); }, 3.5f, {3.5f}},
        {"above the range", [&] { s->set_value(9); }, 5, {3.5f, 5}},
        {"the same value again", [&] { s->set_value(5); }, 5, {3.5f, 5}},
        {"whole numbers round",
         [&] {
             // Turning this on reports nothing by itself, as the value is already the whole number
             // 5. The next line rounds 2.6 to 3 and is the one change heard.
             s->whole_numbers = true;
             s->set_value(2.6f);
         },
         3,
         {3.5f, 5, 3}},
        {"without notifying", [&] { s->set_value_without_notify(1); }, 1, {3.5f, 5, 3}},
        {"scene data out of range", [&] { set_field(*s, "value", 99); }, 5, {3.5f, 5, 3}},
        {"the driver", [&] { ui::ui_slider(s->object(), 2.0f); }, 2, {3.5f, 5, 3, 2}},
    };
    for (const auto& k : steps) {
        SCOPED_TRACE(k.name);
        k.act();
        EXPECT_FLOAT_EQ(s->value(), k.value);
        EXPECT_EQ(changes, k.changes);
    }
    // The value is 2 in a range from 1 to 5, so (2 - 1) / (5 - 1) gives 0.25.
    EXPECT_FLOAT_EQ(s->normalized_value(), 0.25f);
    EXPECT_FLOAT_EQ(rect_transform_of(*fill).anchor_max.x, 0.25f);  // the fill follows

    // Without a value ui_slider only reads. It answers a value that is not finite, or an object
    // without a slider, with a message in place of the reading.
    const auto reading = std::get<ui::SliderReading>(ui::ui_slider(s->object(), std::nullopt));
    EXPECT_FLOAT_EQ(reading.value, 2);
    EXPECT_FLOAT_EQ(reading.min, 1);
    EXPECT_FLOAT_EQ(reading.max, 5);
    EXPECT_EQ(std::get<std::string>(ui::ui_slider(s->object(), NAN)),
              "a slider value must be a finite number");
    EXPECT_EQ(std::get<std::string>(ui::ui_slider(*events->object_ptr(), 1.0f)),
              "\"EventSystem\" has no Slider");
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndTheArrows) {
    Slider* s = slider(0, 10);  // 200 units wide, centred: x from 540 to 740 pixels
    // The press alone sets the value, before any move: 590 is 50 pixels into the 200, and a
    // quarter of the range is 2.5. Likewise 700 is 160 pixels in and gives 8. Past the end the
    // value stays at the maximum.
    events->pointer_down(590, 360);
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    events->pointer_move(700, 360);
    EXPECT_FLOAT_EQ(s->value(), 8);
    events->pointer_move(900, 360);  // past the end
    events->pointer_up(900, 360);
    EXPECT_FLOAT_EQ(s->value(), 10);
    EXPECT_EQ(events->selected(), s->object_ptr());
    events->key(UiKey::left);  // the selected slider steps by a tenth of its range
    EXPECT_FLOAT_EQ(s->value(), 9);

    // A press at 560 would otherwise set the value to 1.
    s->interactable = false;
    events->pointer_down(560, 360);
    events->pointer_up(560, 360);
    EXPECT_FLOAT_EQ(s->value(), 9);
}

TEST_F(WidgetsTest, FillAmountStaysWithinZeroAndOne) {
    Image* timer = image(canvas(), "Timer", {0, 0}, {50, 50});
    timer->image_type = ImageType::filled;
    // Starting from 1, the steps leave about 0.7, 0.4 and 0.1, and the fourth would reach -0.2.
    // Every assignment goes through the clamp, so the loop needs no check of its own.
    for (int i = 0; i < 4; ++i) timer->fill_amount = timer->fill_amount - 0.3f;
    EXPECT_EQ(float(timer->fill_amount), 0.0f);  // drained exactly empty, never below
    timer->fill_amount = 1.7f;
    EXPECT_EQ(float(timer->fill_amount), 1.0f);
    // NaN compares false with both limits, so an ordinary clamp would let it through; it has to
    // end up as 0.
    timer->fill_amount = NAN;
    EXPECT_EQ(float(timer->fill_amount), 0.0f);

    Content& content = engine.content();
    Object* built =
        content.build(engine,
                      content.parse_object(Value::parse(R"({"name": "Bar", "components": [
            {"type": "Image", "fillAmount": 3, "color": [1, 0, 0, 0.5], "sprite": "ui/bar.png"}]})"),
                                           "hud.json", ""),
                      nullptr, "hud.json");
    // The fill of 3 from scene data is cut to 1 as well. The sprite is reported by name, while
    // texture stays empty for an Image and is filled in only for a RawImage that has been given a
    // picture.
    const auto reading = std::get<ui::ImageReading>(ui::ui_image(*built));
    EXPECT_FLOAT_EQ(reading.fill, 1);
    EXPECT_EQ(reading.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(reading.sprite, "ui/bar.png");
    EXPECT_EQ(reading.texture, std::nullopt);

    auto* raw = engine.create_object("Icon")->add_component<RawImage>();
    EXPECT_EQ(std::get<ui::ImageReading>(ui::ui_image(raw->object())).texture, std::nullopt);
    // A picture takes four bytes a pixel: 1 x 1 needs the 4 given here, while the 2 x 2 one below
    // would need 16 and gets 3, so no picture is made.
    raw->set_texture(make_picture(1, 1, {255, 0, 0, 255}, "icon_3.png"));
    EXPECT_EQ(std::get<ui::ImageReading>(ui::ui_image(raw->object())).texture, "icon_3.png");
    EXPECT_EQ(make_picture(2, 2, {1, 2, 3}), nullptr);  // too few bytes for the size
    EXPECT_EQ(std::get<std::string>(ui::ui_image(*events->object_ptr())),
              "\"EventSystem\" has no Image or RawImage");
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsCheck) {
    Object* o = box(canvas(), "Music", {0, 0}, {40, 40});
    o->add_component<Image>();
    auto* toggle = o->add_component<Toggle>();
    // The check covers the middle of the box, so the tap at (0, 0) falls inside both rectangles
    // and must still flip the toggle.
    Image* check = image(o, "Check", {0, 0}, {30, 30});
    toggle->graphic = ref<Graphic>(check);
    std::vector<bool> states;
    toggle->on_value_changed.add_listener([&](bool on) { states.push_back(on); });
    tap({0, 0});
    // The toggle starts switched on, so the first tap turns it off and hides the check.
    EXPECT_FALSE(toggle->is_on());
    EXPECT_FALSE(check->enabled());
    events->key(UiKey::enter);  // the tap selected it
    EXPECT_TRUE(toggle->is_on());
    EXPECT_TRUE(check->enabled());
    toggle->set_is_on(true);  // no change, no event
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace zd::test
