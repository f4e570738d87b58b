#pragma once
// The network's video as the player sees it in a window: a short showcase of one of the
// publisher's games over everything (its pictures panning one after another, its icon and
// name, an install button that opens its store page), the seconds left, and a skip button
// once skipping is allowed. It only draws the network's state (AdNetwork::video()); the
// network decides when the video ends. Put it on an object that lives for the whole run (the
// ads object keeps one). Its texts go through the engine's translator.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/picture.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace zd {

class AdNetwork;
struct AdVideo;

class VideoAdOverlay : public Behaviour {
    ZD_COMPONENT(VideoAdOverlay, Behaviour)
public:
    static void describe(Describe<VideoAdOverlay>& d) {
        d.ZD_OP(skip).ZD_OP(install);
    }

    static constexpr int kSortingOrder = 1000;      // above every canvas of the game
    static constexpr double kPictureSeconds = 2.5;  // each picture pans this long

    void skip();
    void install();
    void awake() override;
    void late_update() override;

private:
    void focus_skip(Object& skip);
    AdNetwork* network() const;
    void build();
    void show(const AdVideo& video);
    void animate(const AdVideo& video);

    Ref<Object> panel;
    Ref<RawImage> screen;
    Ref<RawImage> icon;
    Ref<Text> name;
    Ref<Text> badge;
    Ref<Text> countdown;
    Ref<Button> install_button;
    Ref<Button> skip_button;
    std::string shown_game;  // the game whose pictures are loaded
    std::string store_url;
    std::vector<Asset<Picture>> pictures;
    double seen = 0;  // real seconds the video has been on screen
};

}  // namespace zd
