/*
 * Carries out UI commands on a given object and reports back in words when it cannot. Drags go
 * through the event system's pointer calls, hit test included, while clicks, slider changes and
 * readings go straight to the component. Clicks and drags return an empty optional on success; the
 * others return a variant holding either the reading or the error sentence. A held drag is the
 * only state kept between calls.
 */
#include "platform/ui/driver_ops.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace zd::ui {
namespace {

std::string quoted(const Object& o) {
    return "\"" + o.path() + "\"";
}

// Prefers the name the asset was referred to by, then the loaded picture's own; with neither there
// is no name to report.
std::optional<std::string> name_of(const Asset<Picture>& a) {
    if (!a.name.empty()) return a.name;
    if (a.get()) return a.get()->name;
    return std::nullopt;
}

bool is_within(const Object* o, const Object& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// Where the last held drag stands, to release it before the next one.
std::optional<Vec2> held_at;

}  // namespace

std::optional<std::string> ui_drag(Object& object, Vec2 by, bool hold) {
    EventSystem* events = EventSystem::current(object.engine());
    if (!events) return std::string("no event system in this scene");
    // The old press is released before the new target is checked, so it ends even when this drag
    // is then refused.
    if (held_at) {
        events->pointer_up(held_at->x, held_at->y);
        held_at.reset();
    }
    if (!object.active_in_hierarchy()) return quoted(object) + " is not active";
    const auto corners = rect_transform_of(object).world_corners();
    const Vec2 from = world_to_pixel((corners[0] + corners[2]) * 0.5f);
    Object* hit = events->object_at(from.x, from.y);
    // A hit on a child, such as a label on a button, counts as hitting the object.
    if (!is_within(hit, object))
        return quoted(object) + " is covered by " + (hit ? quoted(*hit) : std::string("nothing"));
    events->pointer_down(from.x, from.y);
    constexpr int kSteps = 5;
    for (int i = 1; i <= kSteps; ++i) {
        // A `by` of (50, 0) moves to 10, 20, 30, 40 and 50 pixels from the start. The cast
        // matters: integer division would give 0 for the first four steps. The last step lands on
        // the release point, so pointer_up adds no further move.
        const Vec2 at = from + by * (static_cast<float>(i) / kSteps);
        events->pointer_move(at.x, at.y);
    }
    const Vec2 to = from + by;
    if (hold)
        held_at = to;
    else
        events->pointer_up(to.x, to.y);
    return std::nullopt;
}

std::optional<std::string> ui_click(Object& object) {
    auto* button = object.get_component<Button>();
    if (!button) return quoted(object) + " has no Button";
    if (!object.active_in_hierarchy()) return "the button " + quoted(object) + " is not active";
    if (!button->enabled()) return "the Button of " + quoted(object) + " is disabled";
    if (!button->is_interactable()) return "the button " + quoted(object) + " is not interactable";
    // Selected first, so onClick listeners already see this button as the selection. No hit test
    // is made, so unlike a drag this also works on a covered button.
    if (EventSystem* events = EventSystem::current(object.engine())) events->set_selected(&object);
    button->click();
    return std::nullopt;
}

std::variant<SliderReading, std::string> ui_slider(Object& object, std::optional<float> value) {
    auto* slider = object.get_component<Slider>();
    if (!slider) return quoted(object) + " has no Slider";
    if (value) {
        if (!std::isfinite(*value)) return std::string("a slider value must be a finite number");
        slider->set_value(*value);
    }
    // Read after the write, so the answer is what the slider holds, not what was asked for.
    return SliderReading{slider->value(), slider->min_value, slider->max_value};
}

std::variant<TextReading, std::string> ui_text(Object& object) {
    auto* text = object.get_component<Text>();
    if (!text) return quoted(object) + " has no Text";
    return TextReading{text->text, text->shown()};
}

std::variant<ImageReading, std::string> ui_image(Object& object) {
    if (auto* image = object.get_component<Image>())
        return ImageReading{image->fill_amount, image->color, name_of(image->sprite), std::nullopt};
    if (auto* raw = object.get_component<RawImage>())
        return ImageReading{1.0f, raw->color, std::nullopt, name_of(raw->texture)};
    return quoted(object) + " has no Image or RawImage";
}

}  // namespace zd::ui
