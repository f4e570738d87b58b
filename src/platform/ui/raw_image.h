#pragma once
// A whole texture (a picture from assets or one decoded at run time, e.g. downloaded) with a
// colour and a uv rectangle (x, y, width, height, y up from the bottom of the picture).

#include "platform/ui/graphic.h"
#include "platform/ui/picture.h"

namespace zd {

class RawImage : public Graphic {
    ZD_COMPONENT(RawImage, Graphic)
public:
    static void describe(Describe<RawImage>& d) {
        d.ZD_FIELD(texture).field("uvRect", &RawImage::uv_rect);
    }

    Asset<Picture> texture;
    Vec4 uv_rect{0, 0, 1, 1};

    void set_texture(std::shared_ptr<const Picture> picture) {
        texture = as_asset(std::move(picture));
    }
    void draw(ui::QuadWriter& out) override;
};

}  // namespace zd
