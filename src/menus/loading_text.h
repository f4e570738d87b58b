#pragma once
// The loading panel of every scene change after the boot: loads the target scene in the
// background, shows the percentage, a bar, a spinning knob and animated dots, holds at "99%"
// for 15 frames and only then lets the new scene replace the current one.

#include <memory>
#include <string>
#include <vector>

#include "common/ad_caller.h"
#include "platform/core/engine.h"
#include "platform/ui/picture.h"

namespace zd {

class Image;
class Slider;
class Text;

class loading_text : public Behaviour, public AdCaller {
    ZD_COMPONENT(loading_text, Behaviour)
public:
    static void describe(Describe<loading_text>& d);

    static constexpr int kHoldFrames = 15;

    Ref<Object> nobe;
    Ref<Text> loading_string;
    std::vector<Ref<Object>> objs;
    Ref<Text> percentage_loaded;
    Ref<Slider> loading_bar;
    Ref<Image> loading_bar_bg;
    int changer = 0;
    int looper = 0;
    bool loaded = false;
    int counter = 0;

    void on_enable() override;
    void start() override;
    void update() override;

    void start_loading(std::string scene);
    void start_loading_loaded();

private:
    Sequence load(std::string scene);
    void set_bar(float value);
};

// A flipbook on the loading panels.
class LoadingAnim : public Behaviour {
    ZD_COMPONENT(LoadingAnim, Behaviour)
public:
    static void describe(Describe<LoadingAnim>& d);

    int count = 0;
    std::vector<Sprite> ImagesLoading;

    void update() override;

private:
    Sequence advance();
};

}  // namespace zd
