#include "platform/adnet/video_ad_overlay.h"

#include <cmath>

#include "platform/adnet/ad_network.h"
#include "platform/core/translator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace zd {
namespace {

RectTransform& place(Object& o, Vec2 anchor_min, Vec2 anchor_max, Vec2 size, Vec2 at) {
    RectTransform& rt = rect_transform_of(o);
    rt.anchor_min = anchor_min;
    rt.anchor_max = anchor_max;
    rt.size_delta = size;
    rt.set_anchored_position(at);
    return rt;
}

Text* label(Engine& engine, Object* parent, const char* name, int size, Vec2 at) {
    Object* o = engine.create_object(name, parent);
    place(*o, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 80}, at);
    auto* text = o->add_component<Text>();
    text->font_size = size;
    text->alignment = TextAnchor::middle_center;
    text->color = {1, 1, 1, 1};
    return text;
}

}  // namespace

void VideoAdOverlay::awake() {
    if (!object().get_component<Canvas>())
        object().add_component<Canvas>()->sorting_order = kSortingOrder;
    build();
}

void VideoAdOverlay::build() {
    Engine& e = engine();
    Object* root = e.create_object("VideoAd", &object());
    place(*root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->add_component<Image>()->color = {0.02f, 0.02f, 0.05f, 1};  // also blocks the pointer
    panel = ref(root);
    title = ref(label(e, root, "Title", 40, {0, 60}));
    countdown = ref(label(e, root, "Countdown", 28, {0, -10}));

    Object* button = e.create_object("Skip", root);
    place(*button, {1, 1}, {1, 1}, {180, 60}, {-110, -50});
    button->add_component<Image>()->color = {0.9f, 0.9f, 0.9f, 1};
    skip_button = ref(button->add_component<Button>());
    skip_button->back_key = skip_button->first_focus = true;  // Escape skips once it may
    skip_button->on_click.add_listener([this] { skip(); });
    Text* skip_text = label(e, button, "Label", 26, {0, 0});
    place(skip_text->object(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    skip_text->color = {0.1f, 0.1f, 0.1f, 1};
    skip_label = ref(skip_text);
    root->set_active(false);
}

void VideoAdOverlay::late_update() {
    Object* root = panel.get();
    if (!root) return;
    AdNetwork* net = network();
    const AdVideo* video = net && net->video() ? &*net->video() : nullptr;
    if (root->active_self() != (video != nullptr)) root->set_active(video != nullptr);
    if (!video) return;
    Engine& e = engine();
    if (Text* t = title.get()) t->text = translated(e, video->test_mode ? "Test video ad" : "Video ad");
    if (Text* t = countdown.get())
        t->text = std::to_string(static_cast<int>(std::ceil(video->remaining()))) + " s";
    if (Text* t = skip_label.get()) t->text = translated(e, "Skip");
    if (Button* b = skip_button.get())
        if (b->object().active_self() != video->can_skip())
            b->object().set_active(video->can_skip());
}

void VideoAdOverlay::skip() {
    if (AdNetwork* net = network()) net->skip();
}

AdNetwork* VideoAdOverlay::network() const {
    return engine().service<AdNetwork>();
}

}  // namespace zd
