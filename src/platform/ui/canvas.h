#pragma once
// The root of a UI tree, drawn over the 3D views. A root canvas covers the screen: its object
// sits at the screen's centre, scaled so that one canvas unit is `scale()` pixels, and its
// rectangle is the screen in canvas units. With scale_with_screen_size the reference
// resolution is stretched to the screen, matching its width (0), its height (1) or a blend.
// With screenMatchMode expand the reference resolution fits inside every screen whatever its
// shape (the canvas grows in the screen's longer direction), so a layout made for the
// reference, anchors respected, is never cut off: 4:3, 16:9 and 21:9 alike. Root canvases
// draw in ascending sorting order, later ones on top; a canvas inside another is part of its
// parent's tree.

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/ui/screen.h"

namespace zd {

enum class CanvasScaleMode { constant_pixel_size, scale_with_screen_size };

template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::array<std::string_view, 2> names{"constant_pixel_size",
                                                           "scale_with_screen_size"};
};

enum class ScreenMatchMode { match_width_or_height, expand, shrink };

template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr std::array<std::string_view, 3> names{"match_width_or_height", "expand",
                                                           "shrink"};
};

class Canvas : public Behaviour {
    ZD_COMPONENT(Canvas, Behaviour)
public:
    static void describe(Describe<Canvas>& d) {
        d.field("sortingOrder", &Canvas::sorting_order)
            .field("scaleMode", &Canvas::scale_mode)
            .field("referenceResolution", &Canvas::reference_resolution)
            .field("matchWidthOrHeight", &Canvas::match_width_or_height)
            .field("screenMatchMode", &Canvas::screen_match_mode)
            .field("scaleFactor", &Canvas::scale_factor);
    }

    int sorting_order = 0;
    CanvasScaleMode scale_mode = CanvasScaleMode::scale_with_screen_size;
    Vec2 reference_resolution{ui::kDefaultScreenWidth, ui::kDefaultScreenHeight};
    float match_width_or_height = 0;  // 0 width, 1 height
    // expand: the reference fits inside the screen; shrink: the screen fits inside it.
    ScreenMatchMode screen_match_mode = ScreenMatchMode::match_width_or_height;
    float scale_factor = 1;           // pixels per unit with constant_pixel_size

    // Pixels per canvas unit on the current screen.
    float scale() const;
    // The screen in canvas units.
    Vec2 size() const { return ui::screen_size() / scale(); }
    bool is_root() const;
    // Lays out every rectangle of the tree, parents first.
    void layout();

    void awake() override { layout(); }
    void on_enable() override { layout(); }
    void late_update() override { layout(); }

private:
    friend class RectTransform;
    void place();  // puts the root over the screen
};

}  // namespace zd
