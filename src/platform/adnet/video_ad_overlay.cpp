/*
 * Builds a hidden tree of interface objects once, in awake(), and then matches it to the network's
 * video each frame in late_update(): the root is switched on or off, show() updates texts, buttons
 * and pictures, and animate() moves the current picture. Control goes back only through skip(),
 * which asks the network to end the video; the overlay closes when video() is empty. The pictures
 * run on the overlay's own count in seen, while the countdown and the skip button follow the
 * video's clock.
 */
#include "platform/adnet/video_ad_overlay.h"

#include "platform/core/translator.h"
#include "platform/ui/event_system.h"

#include <cmath>

#include "platform/adnet/ad_network.h"
#include "platform/services/app_services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace zd {
namespace {

constexpr Color kBackdrop{0.02f, 0.02f, 0.05f, 1};
constexpr Color kInstallGreen{0.2f, 0.7f, 0.3f, 1};
constexpr Color kShade{0, 0, 0, 0.55f};

// Anchors are fractions of the parent. Two equal anchors give a box of the given size; {0, 0} and
// {1, 1} with size zero stretch the object over its parent.
RectTransform& place(Object& o, Vec2 anchor_min, Vec2 anchor_max, Vec2 size, Vec2 at) {
    RectTransform& rt = rect_transform_of(o);
    rt.anchor_min = anchor_min;
    rt.anchor_max = anchor_max;
    rt.size_delta = size;
    rt.set_anchored_position(at);
    return rt;
}

Text* label(Engine& engine, Object* parent, const char* name, int size, Vec2 anchor, Vec2 box,
            Vec2 at, TextAnchor alignment = TextAnchor::middle_center) {
    Object* o = engine.create_object(name, parent);
    place(*o, anchor, anchor, box, at);
    auto* text = o->add_component<Text>();
    text->font_size = size;
    text->alignment = alignment;
    text->color = {1, 1, 1, 1};
    // Lets the pointer through to the button a label lies on.
    text->raycast_target = false;
    return text;
}

Button* button(Engine& engine, Object* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at,
               Color color, Color text_color) {
    Object* o = engine.create_object(name, parent);
    place(*o, anchor, anchor, size, at);
    o->add_component<Image>()->color = color;
    Text* text = label(engine, o, "Label", 28, {0.5f, 0.5f}, size, {0, 0});
    // Replaces the fixed box from label() with one stretched over the button.
    place(text->object(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    text->color = text_color;
    return o->add_component<Button>();
}

void set_text(const Ref<Text>& text, const std::string& value) {
    // Called each frame by show(), so the text is written only when it differs.
    if (Text* t = text.get(); t && t->text != value) t->text = value;
}

void set_label(Button* b, const std::string& value) {
    if (!b) return;
    if (auto* text = b->object().get_component_in_children<Text>(); text && text->text != value)
        text->text = value;
}

}  // namespace

void VideoAdOverlay::awake() {
    // An object that already has a canvas keeps that canvas's own order and scaling.
    if (!object().get_component<Canvas>()) {
        auto* canvas = object().add_component<Canvas>();
        canvas->sorting_order = kSortingOrder;
        canvas->reference_resolution = {1280, 720};
        canvas->match_width_or_height = 0.5f;
    }
    build();
}

void VideoAdOverlay::build() {
    Engine& e = engine();
    Object* root = e.create_object("VideoAd", &object());
    place(*root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->add_component<Image>()->color = kBackdrop;  // also blocks the pointer
    panel = ref(root);

    Object* shot = e.create_object("Screen", root);
    place(*shot, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    screen = ref(shot->add_component<RawImage>());
    screen->raycast_target = false;

    Object* bar = e.create_object("Bar", root);
    place(*bar, {0, 0}, {1, 0}, {0, 150}, {0, 75});
    bar->add_component<Image>()->color = kShade;
    Object* game_icon = e.create_object("Icon", bar);
    place(*game_icon, {0, 0.5f}, {0, 0.5f}, {110, 110}, {85, 0});
    icon = ref(game_icon->add_component<RawImage>());
    name = ref(label(e, bar, "Name", 40, {0, 0.5f}, {620, 80}, {470, 0}, TextAnchor::middle_left));
    install_button = ref(button(e, bar, "Install", {1, 0.5f}, {240, 80}, {-150, 0},
                                kInstallGreen, {1, 1, 1, 1}));
    install_button->on_click.add_listener([this] { install(); });

    badge = ref(label(e, root, "Badge", 24, {0, 1}, {260, 40}, {150, -35}, TextAnchor::middle_left));
    countdown = ref(label(e, root, "Countdown", 30, {1, 1}, {120, 50}, {-70, -40}));
    skip_button = ref(button(e, root, "Skip", {1, 1}, {180, 60}, {-110, -110}, {0.9f, 0.9f, 0.9f, 1},
                             {0.1f, 0.1f, 0.1f, 1}));
    skip_button->on_click.add_listener([this] { skip(); });
    skip_button->back_key = skip_button->first_focus = true;  // Escape skips once it may
    root->set_active(false);
}

void VideoAdOverlay::late_update() {
    Object* root = panel.get();
    if (!root) return;
    AdNetwork* net = network();
    // Without a network service there is no video either, and the overlay stays hidden. The
    // pointer leads into the network's own state, so it is fetched anew each frame and not stored.
    const AdVideo* video = net && net->video() ? &*net->video() : nullptr;
    if (root->active_self() != (video != nullptr)) {
        root->set_active(video != nullptr);
        seen = 0;
    }
    if (!video) return;
    // Unscaled time keeps the pictures moving while the game's time is stopped.
    seen += engine().time().unscaled_delta_time;
    show(*video);
    animate(*video);
}

// The texts, and the game's pictures when another game's video begins.
void VideoAdOverlay::show(const AdVideo& video) {
    auto tr = [this](const char* key) { return translated(engine(), key); };
    set_text(badge, tr(video.test_mode ? "TEST AD" : "AD"));
    // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1. A scripted video has no
    // duration and shows no number.
    set_text(countdown, video.duration > 0
                            ? std::to_string(static_cast<int>(std::ceil(video.remaining())))
                            : std::string());
    set_label(skip_button.get(), tr("SKIP"));
    set_label(install_button.get(), tr("INSTALL"));
    // Entered only when the button's state differs from can_skip(), so focus moves once as the
    // button appears and is not pulled back each frame.
    if (Button* b = skip_button.get(); b && b->object().active_self() != video.can_skip()) {
        b->object().set_active(video.can_skip());
        if (video.can_skip()) focus_skip(b->object());
    }

    const std::string game = video.creative ? video.creative->name : std::string();
    // The name decides whether it is the same game, which saves loading its pictures each frame.
    // With no creative the list stays empty, so the lines below run each time and keep the install
    // button hidden.
    if (game == shown_game && !pictures.empty()) return;
    shown_game = game;
    pictures.clear();
    store_url = video.creative ? video.creative->store_url : std::string();
    set_text(name, game);
    if (Button* b = install_button.get()) b->object().set_active(!store_url.empty());
    if (!video.creative) return;
    // As scene data does: a run without a picture loader (headless) keeps the names.
    for (const auto& picture : video.creative->pictures)
        pictures.push_back(Asset<Picture>::load(picture));
    if (RawImage* i = icon.get()) i->texture = Asset<Picture>::load(video.creative->icon);
}

// Each picture slowly zooms in and pans across, then the next one comes.
void VideoAdOverlay::animate(const AdVideo&) {
    RawImage* shot = screen.get();
    if (!shot) return;
    // With nothing to draw the picture turns fully transparent and the backdrop shows.
    if (pictures.empty()) {
        shot->texture = {};
        shot->color.a = 0;
        return;
    }
    // At 6 seconds with 2.5 per picture, slot is 2 and t is 0.4; with two pictures, slot 2 brings
    // back the first.
    const auto slot = static_cast<std::size_t>(seen / kPictureSeconds);
    const float t = static_cast<float>(std::fmod(seen, kPictureSeconds) / kPictureSeconds);
    const Asset<Picture>& picture = pictures[slot % pictures.size()];
    if (shot->texture.name != picture.name) shot->texture = picture;
    shot->color.a = 1;
    // The picture keeps its shape: what the screen's shape leaves over is cropped.
    Vec2 crop{1, 1};
    const Vec2 screen_size = rect_transform_of(shot->object()).size();
    // Until the picture and the screen have usable sizes, crop stays at the whole picture, which
    // also avoids dividing by zero.
    if (const Picture* p = picture.get(); p && p->height > 0 && screen_size.y > 0) {
        // A 16:9 screen and a 4:3 picture give about 1.33, so the full width and 0.75 of the
        // height are used. Below 1 the width is cut instead.
        const float ratio = (screen_size.x / screen_size.y) / (float(p->width) / float(p->height));
        crop = ratio > 1 ? Vec2(1, 1 / ratio) : Vec2(ratio, 1);
    }
    // The visible part shrinks from 1 to 0.82 of the crop, which looks like zooming in.
    const float zoom = 1.0f - 0.18f * t;
    // Odd slots pan the opposite way to even ones.
    const float across = (slot % 2 == 0) ? t : 1 - t;
    const Vec2 size = crop * zoom;
    // The room left beside the visible part is 1 - size.x, and across runs from 0 to 1, so the
    // part stays inside the picture. With size.x 0.9 and across 0.5 it starts at 0.05. Vertically
    // it is centred.
    shot->uv_rect = {(1 - size.x) * across, (1 - size.y) * 0.5f, size.x, size.y};
}

// The network may refuse, when it is too early or no video plays; then nothing changes here.
void VideoAdOverlay::skip() {
    if (AdNetwork* net = network()) net->skip();
}

// The focus held by INSTALL (the only control until then) moves to SKIP when it appears, so
// that Enter skips as Escape does.
void VideoAdOverlay::focus_skip(Object& skip) {
    EventSystem* events = EventSystem::current(engine());
    const Button* install = install_button.get();
    // Focus is taken only from nothing or from INSTALL; any other selected object keeps it.
    if (events && (!events->selected() || (install && events->selected() == &install->object())))
        events->set_selected(&skip);
}

// Opening the store page does not end the video.
void VideoAdOverlay::install() {
    if (store_url.empty()) return;
    if (auto* app = engine().service<AppServices>()) app->open_url(store_url);
}

AdNetwork* VideoAdOverlay::network() const {
    return engine().service<AdNetwork>();
}

}  // namespace zd
