/*
 * Runs a scene load as a coroutine with activation held back, drives the bar, percentage and knob
 * from its progress, and then releases the new scene. start_loading begins that coroutine, while
 * update animates the dots on its own frame count. The two share the loaded flag: the coroutine
 * sets it at the release, which ends its loop and stops the dots. A separate component steps
 * through a list of sprites on its own image.
 */
#include "menus/loading_text.h"

#include <algorithm>

#include "common/ports/banner_handler.h"
#include "menus/menu_calls.h"
#include "menus/spinner.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace zd {
namespace {
constexpr float kHeldProgress = 0.9f;  // the platform's progress while activation is held back
constexpr float kBannerOffProgress = 0.75f;
}  // namespace

void loading_text::describe(Describe<loading_text>& d) {
    // ads_obj and Hide_Banner come from the AdCaller base, so their member pointers are cast to
    // loading_text before they are registered.
    d.ZD_FIELD(nobe)
        .ZD_FIELD(loading_string)
        .ZD_FIELD(objs)
        .ZD_FIELD(percentage_loaded)
        .ZD_FIELD(loading_bar)
        .ZD_FIELD(loading_bar_bg)
        .ZD_FIELD(changer)
        .ZD_FIELD(looper)
        .ZD_FIELD(loaded)
        .ZD_FIELD(counter)
        .field("ads_obj", static_cast<Ref<Object> loading_text::*>(&AdCaller::ads_obj))
        .ZD_OP(start_loading)
        .ZD_OP(start_loading_loaded)
        .op("Hide_Banner", static_cast<void (loading_text::*)()>(&AdCaller::Hide_Banner));
}

void loading_text::on_enable() {
    loaded = false;
    for (const auto& o : objs) menus::set_active(o, false);
}

void loading_text::start() {
    find_ads_object(engine());
}

void loading_text::update() {
    // Returns on seven updates and goes on at the eighth, so the dots change every eighth frame.
    if (++looper <= 7) return;
    ++changer;
    looper = 0;
    if (loaded) return;
    static const char* const kDots[] = {".", "..", "..."};
    // changer was raised before this, so from 0 the first text is "..", then "...", then ".".
    menus::set_text(loading_string, kDots[changer % 3]);
}

void loading_text::start_loading(std::string scene) {
    start_sequence(load(std::move(scene)));
}

void loading_text::start_loading_loaded() {
    start_loading(engine().scenes().active_name());
}

// The name is taken by value so that the coroutine still owns it after each wait.
Sequence loading_text::load(std::string scene) {
    co_await wait_frames(1);
    // An unknown scene cannot start loading: the panel keeps its dots and nothing else happens.
    if (!engine().scenes().has_scene(scene)) co_return;
    std::shared_ptr<SceneLoad> op = engine().scenes().load_async(scene);
    // Must be set before the first wait below, or the new scene could take over before the hold
    // has run.
    op->allow_activation = false;
    bool banner_off = false;
    while (!op->done() && !loaded) {
        const float progress = op->progress();
        // Scales the held mark to 100 percent: progress 0.45 gives 0.5 and the label "50%", while
        // the bar gets the raw 0.45.
        const float p = std::clamp(progress / kHeldProgress, 0.0f, 1.0f);
        set_bar(progress);
        menus::spin(nobe, engine().time().delta_time);
        // The platform's progress moves in steps that need not land on the mark.
        if (!banner_off && progress >= kBannerOffProgress) {
            // Set first so that the banner steps run once per load, although progress stays above
            // the mark on later frames.
            banner_off = true;
            if (auto* banner = object().get_component<BannerRefresh>()) banner->stop_banner_checks();
            Hide_Banner();
        }
        // An exact comparison: the hold counts only frames whose progress is the very float 0.9f,
        // and other values show a percentage.
        if (progress != kHeldProgress) {
            menus::set_text(percentage_loaded, std::to_string(static_cast<int>(p * 100)) + "%");
        } else if (counter >= kHoldFrames) {
            // From counter 0, fifteen passes show "99%" and the sixteenth comes here. The loop
            // condition sees the flag after one more frame.
            loaded = true;
            set_bar(1);
            op->allow_activation = true;
        } else {
            set_bar(0.98f);
            ++counter;
            menus::set_text(percentage_loaded, "99%");
        }
        co_await wait_frames(1);
    }
}

void loading_text::set_bar(float value) {
    if (Slider* bar = loading_bar.get()) bar->set_value(value);
}

void LoadingAnim::describe(Describe<LoadingAnim>& d) {
    d.ZD_FIELD(count).ZD_FIELD(ImagesLoading);
}

void LoadingAnim::update() {
    start_sequence(advance());
}

Sequence LoadingAnim::advance() {
    co_await wait_real_seconds(0.5);
    if (ImagesLoading.empty()) co_return;
    // Wraps to the first sprite: with 4 sprites, 3 is followed by 0. The empty check above also
    // keeps this from dividing by zero.
    count = (count + 1) % static_cast<int>(ImagesLoading.size());
    if (auto* image = object().get_component<Image>())
        image->sprite = ImagesLoading[static_cast<std::size_t>(count)];
}

}  // namespace zd
