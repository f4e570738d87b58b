#pragma once
// What the automation driver's UI commands do (click, slider, text, image). Each returns the
// reading, or a sentence saying why the object cannot answer.

#include <optional>
#include <string>
#include <variant>

#include "platform/core/math.h"

namespace zd {
class Object;
}

namespace zd::ui {

// A click as the player's would be: the button becomes the selection, then onClick runs.
// The error text when the object has no Button or the button cannot be clicked now.
std::optional<std::string> ui_click(Object& object);

// A drag as the player's mouse or finger would make it: pressed at the middle of the object,
// moved by `by` window pixels in a few steps, then released unless `hold` (a held press is
// released by the next drag). The error text when the object is hidden, or covered where it is
// pressed.
std::optional<std::string> ui_drag(Object& object, Vec2 by, bool hold);

struct SliderReading {
    float value = 0;
    float min = 0;
    float max = 1;
};
// With a value, sets the slider as a drag would (raising its change event), then reads it.
std::variant<SliderReading, std::string> ui_slider(Object& object, std::optional<float> value);

struct TextReading {
    std::string text;   // as stored
    std::string shown;  // as drawn
};
std::variant<TextReading, std::string> ui_text(Object& object);

struct ImageReading {
    float fill = 1;
    Color color;
    std::optional<std::string> sprite;   // an Image's sprite
    std::optional<std::string> texture;  // a RawImage's texture
};
std::variant<ImageReading, std::string> ui_image(Object& object);

}  // namespace zd::ui
