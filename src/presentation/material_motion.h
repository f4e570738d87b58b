#pragma once
// Behaviours that animate the material of the object's MeshRenderer (the renderer's own copy,
// so other objects sharing the material stay as they are). The clock is scaled time since
// the start of the game.

#include <string>
#include <vector>

#include "platform/render_scene/mesh_renderer.h"
#include "presentation/texture_name.h"

namespace zd::presentation {

// Scrolls the main texture sideways: offset (time x scrollSpeed, 0).
class scroll_texture : public Behaviour {
    ZD_COMPONENT(scroll_texture, Behaviour)
public:
    static void describe(Describe<scroll_texture>& d);
    float scrollSpeed = 0.5f;
    void update() override;
};

// Scrolls a texture along (MainoffsetX, MainoffsetY) at scrollSpeed: the main texture
// ("_MainTex"), or CustomTexName when UseCustomTex is set. Our materials carry one texture, so
// another name finds nothing to scroll and says so once.
class UVScroller_C : public Behaviour {
    ZD_COMPONENT(UVScroller_C, Behaviour)
public:
    static void describe(Describe<UVScroller_C>& d);
    float scrollSpeed = 1;
    float MainoffsetX = 0;
    float MainoffsetY = 0;
    bool UseCustomTex = false;
    std::string CustomTexName;
    void update() override;

private:
    bool reported_ = false;
};

// Flips through its textures, one every changeInterval seconds, round and round.
class Texture_changer : public Behaviour {
    ZD_COMPONENT(Texture_changer, Behaviour)
public:
    static void describe(Describe<Texture_changer>& d);
    std::vector<TextureName> textures;
    float changeInterval = 0.33f;
    void update() override;
};

// Paints the first two rims white, red, green or blue (button handlers).
class Colorchange : public Behaviour {
    ZD_COMPONENT(Colorchange, Behaviour)
public:
    static void describe(Describe<Colorchange>& d);
    std::vector<Ref<MeshRenderer>> CarRim;
    void defaultColor() { paint({1, 1, 1, 1}); }
    void RedColor() { paint({1, 0, 0, 1}); }
    void GreenColor() { paint({0, 1, 0, 1}); }
    void BlueColor() { paint({0, 0, 1, 1}); }

private:
    void paint(Color colour);
};

}  // namespace zd::presentation
