#pragma once
// A sprite (or a plain colour when there is none), whole, sliced or filled. A sliced image is
// drawn in nine parts so that its corners keep their shape at any size: the outer
// `border_fraction` of the sprite on each side is drawn `border_size` canvas units wide (less
// when the rectangle is too small for two), and only the edges and the middle stretch. A
// filled image shows the part `fill_amount` of it, cut from one edge (horizontal, vertical)
// or swept around its centre (radial360). The fill origin counts edges: horizontal 0 left,
// 1 right; vertical 0 bottom, 1 top; radial360 0 bottom, 1 right, 2 top, 3 left.

#include <array>
#include <string_view>

#include "platform/ui/fraction.h"
#include "platform/ui/graphic.h"
#include "platform/ui/picture.h"

namespace zd {

enum class ImageType { simple, filled, sliced };
enum class FillMethod { horizontal, vertical, radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::string_view, 3> names{"simple", "filled", "sliced"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 3> names{"horizontal", "vertical", "radial360"};
};

class Image : public Graphic {
    ZD_COMPONENT(Image, Graphic)
public:
    static void describe(Describe<Image>& d) {
        d.ZD_FIELD(sprite)
            .field("imageType", &Image::image_type)
            .field("fillMethod", &Image::fill_method)
            .field("fillOrigin", &Image::fill_origin)
            .field("fillAmount", &Image::fill_amount)
            .field("fillClockwise", &Image::fill_clockwise)
            .field("preserveAspect", &Image::preserve_aspect)
            .field("borderFraction", &Image::border_fraction)
            .field("borderSize", &Image::border_size);
    }

    Sprite sprite;
    ImageType image_type = ImageType::simple;
    FillMethod fill_method = FillMethod::radial360;
    int fill_origin = 0;
    ui::Fraction fill_amount{1};
    bool fill_clockwise = true;
    bool preserve_aspect = false;  // fit the sprite's proportions inside the rectangle
    // Sliced: the defaults fit the "rounded" sprite (a 16-pixel corner on 64 pixels).
    float border_fraction = 0.25f;
    float border_size = 16;

    void draw(ui::QuadWriter& out) override;

private:
    void draw_sliced(ui::QuadWriter& out, const ui::Rect2& r, const UiTexture& texture);
};

}  // namespace zd
