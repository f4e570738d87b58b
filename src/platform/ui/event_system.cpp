/*
 * Turns pointer and key input into callbacks on UI components. A pointer position is hit tested to
 * an object, and the nearest enabled handler at or above it gets the event; the hover, press and
 * drag handlers are remembered between calls, so a press runs down, moves, up. Keys act on the
 * selected widget instead, and keys_in_use_ records which kind of input came last, so that focus
 * is only maintained for key users. One event system per engine is the current one.
 */
#include "platform/ui/event_system.h"

#include "platform/core/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/navigation.h"
#include "platform/ui/selectable.h"

namespace zd {
namespace {

// The nearest enabled component from `from` up through its parents that is an H.
template <class H>
Component* handler_above(Object* from) {
    for (Object* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->active_and_enabled() && dynamic_cast<H*>(c.get())) return c.get();
    return nullptr;
}

// Callbacks can disable components, so a remembered handler is checked again through this before
// it is called.
template <class H>
H* live(const Ref<Component>& r) {
    Component* c = r.get();
    return c && c->active_and_enabled() ? dynamic_cast<H*>(c) : nullptr;
}

}  // namespace

EventSystem* EventSystem::current(const Engine& engine) {
    EventSystem* e = engine.run_wide<EventSystem>().current.get();
    return e && e->active_and_enabled() ? e : nullptr;
}

void EventSystem::set_selected(Object* object) {
    selected_ = ref(object);
}

void EventSystem::on_enable() {
    engine().run_wide<EventSystem>().current = ref(this);
}

void EventSystem::on_disable() {
    // The press is dropped silently: its handlers get neither a pointer up nor an end of drag.
    held_ = dragging_ = false;
    press_.reset();
    drag_.reset();
    Ref<EventSystem>& current = engine().run_wide<EventSystem>().current;
    if (current.get() != this) return;
    current.reset();
    for (EventSystem* other : engine().find_objects_of_type<EventSystem>())
        if (other != this && other->active_and_enabled()) current = ref(other);
}

Object* EventSystem::object_at(float x, float y) {
    Graphic* g = ui::raycast(engine(), {x, y});
    return g ? &g->object() : nullptr;
}

ui::PointerEvent EventSystem::event_at(float x, float y) {
    ui::PointerEvent e;
    e.position = {x, y};
    e.press_position = press_position_;
    e.delta = e.position - last_position_;
    // Each call moves the reference point for the next delta: from (100, 50) to (104, 50) the
    // delta is (4, 0), and a second call at the same place gives zero.
    last_position_ = e.position;
    return e;
}

void EventSystem::hover(Object* over, const ui::PointerEvent& e) {
    Component* now = handler_above<ui::HoverHandler>(over);
    // Moving between children of one handler finds the same component, so it gets no exit and
    // enter pair.
    if (now == hover_.get()) return;
    if (auto* old = live<ui::HoverHandler>(hover_)) old->on_pointer_exit(e);
    hover_ = ref(now);
    if (auto* h = live<ui::HoverHandler>(hover_)) h->on_pointer_enter(e);
}

void EventSystem::pointer_down(float x, float y) {
    if (!active_and_enabled()) return;
    keys_in_use_ = false;
    // Setting last_position_ too makes the press event's delta zero, however far the pointer
    // jumped.
    press_position_ = last_position_ = {x, y};
    const ui::PointerEvent e = event_at(x, y);
    Object* over = object_at(x, y);
    hover(over, e);
    held_ = true;
    dragging_ = false;
    // Press and drag handlers are looked up separately and may differ, as with a button inside a
    // scrolling list.
    press_ = ref(handler_above<ui::PressHandler>(over));
    drag_ = ref(handler_above<ui::DragHandler>(over));
    Component* widget = handler_above<Selectable>(over);
    // Pressing where there is no selectable clears the selection.
    set_selected(widget ? &widget->object() : nullptr);
    if (auto* p = live<ui::PressHandler>(press_)) p->on_pointer_down(e);
    if (auto* d = live<ui::DragHandler>(drag_)) d->on_initialize_drag(e);
}

void EventSystem::pointer_move(float x, float y) {
    if (!active_and_enabled()) return;
    keys_in_use_ = false;
    const ui::PointerEvent e = event_at(x, y);
    hover(object_at(x, y), e);
    if (!held_) return;
    auto* d = live<ui::DragHandler>(drag_);
    // Measured from the press, not the last move, so slow movement adds up. With a threshold of
    // 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10 away.
    if (d && !dragging_ && glm::distance(e.position, press_position_) >= drag_threshold) {
        dragging_ = true;
        d->on_begin_drag(e);
        // Dragging something else (the list under a button) cancels the press: no click.
        if (press_.get() != drag_.get()) {
            if (auto* p = live<ui::PressHandler>(press_)) p->on_pointer_up(e);
            press_.reset();
        }
    }
    // Looked up again because on_begin_drag may have disabled the handler. The move that starts a
    // drag also delivers its first on_drag.
    if (dragging_)
        if (auto* dd = live<ui::DragHandler>(drag_)) dd->on_drag(e);
}

void EventSystem::pointer_up(float x, float y) {
    if (!held_ || !active_and_enabled()) return;
    // A release somewhere new counts as a move first, so a drag receives its final position and a
    // jump past the threshold still starts one.
    if (Vec2(x, y) != last_position_) pointer_move(x, y);
    held_ = false;
    const ui::PointerEvent e = event_at(x, y);
    // Copied and cleared before any callback runs, so a handler that calls back into the event
    // system finds no press in progress.
    const Ref<Component> pressed = press_, dragged = drag_;
    const bool was_dragging = dragging_;
    press_.reset();
    drag_.reset();
    dragging_ = false;
    if (auto* p = live<ui::PressHandler>(pressed)) {
        p->on_pointer_up(e);
        // A click needs the release to resolve to the same handler as the press; sliding off a
        // button before letting go gives it only the pointer up.
        if (handler_above<ui::PressHandler>(object_at(x, y)) == pressed.get())
            p->on_pointer_click(e);
    }
    if (was_dragging)
        if (auto* d = live<ui::DragHandler>(dragged)) d->on_end_drag(e);
}

void EventSystem::scroll(float x, float y, Vec2 notches) {
    if (!active_and_enabled()) return;
    const ui::PointerEvent e = event_at(x, y);
    Component* c = handler_above<ui::ScrollHandler>(object_at(x, y));
    if (auto* s = dynamic_cast<ui::ScrollHandler*>(c)) s->on_scroll(e, notches);
}

Selectable* EventSystem::selected_widget() const {
    Object* o = selected();
    Selectable* s = o ? o->get_component<Selectable>() : nullptr;
    return s && s->active_and_enabled() && s->is_interactable() ? s : nullptr;
}

void EventSystem::update() {
    if (keys_in_use_ && !held_off_) keep_focus();
}

void EventSystem::remember_covered(Selectable& widget) {
    constexpr std::size_t kDepth = 16;
    // Removing the widget's earlier entry along with the dead ones keeps the list free of
    // duplicates, ordered from oldest to most recently covered.
    std::erase_if(covered_, [&](const Ref<Object>& o) { return !o || o.get() == &widget.object(); });
    covered_.push_back(ref(&widget.object()));
    if (covered_.size() > kDepth) covered_.erase(covered_.begin());
}

Selectable* EventSystem::keep_focus() {
    Object* o = selected();
    Selectable* now = o ? o->get_component<Selectable>() : nullptr;
    if (now && ui::is_reachable(engine(), *now)) return now;
    // Only a widget that is still active is worth returning to, for instance one behind a dialog;
    // a hidden one is not recorded.
    if (now && now->object().active_in_hierarchy()) remember_covered(*now);
    for (std::size_t i = covered_.size(); i-- > 0;) {
        Object* back = covered_[i].get();
        Selectable* s = back ? back->get_component<Selectable>() : nullptr;
        if (s && ui::is_reachable(engine(), *s)) {
            // Drops the entry being returned to and all newer ones: with three entries and a match
            // at index 1, only entry 0 remains.
            covered_.resize(i);
            set_selected(back);
            return s;
        }
    }
    Selectable* first = ui::first_selectable(engine());
    set_selected(first ? &first->object() : nullptr);
    return first;
}

bool EventSystem::navigate(Vec2 direction) {
    // A widget the player selected (clicked, or reached by keys) takes the arrow at once; a
    // focus that had to be found first only shows where it is.
    Selectable* was = selected_widget();
    // Must be worked out before keep_focus(), which may replace the selection.
    const bool kept = was && ui::is_reachable(engine(), *was);
    keys_in_use_ = true;
    Selectable* from = keep_focus();
    if (!from) return false;
    if (!kept) return true;
    // The widget gets the arrow first and may use it up itself; only otherwise does the selection
    // move to a neighbour.
    if (from->on_move(direction)) return true;
    if (Selectable* next = ui::navigate(engine(), *from, direction)) {
        set_selected(&next->object());
        ui::scroll_into_view(engine(), *next);
    }
    return true;
}

bool EventSystem::press_back() {
    keys_in_use_ = true;
    // Decided before on_back runs, so a listener that removes itself while handling the event
    // still counts.
    const bool listened = on_back.listener_count() > 0 || !on_back.calls.empty();
    Selectable* back = ui::back_selectable(engine());
    on_back.invoke();
    if (back) back->on_submit();
    return back || listened;
}

// The result tells the caller whether the UI used the key. Directions have y pointing up, so the
// up key is (0, 1).
bool EventSystem::key(UiKey key) {
    if (!active_and_enabled()) return false;
    switch (key) {
        case UiKey::up:
            return navigate({0, 1});
        case UiKey::down:
            return navigate({0, -1});
        case UiKey::left:
            return navigate({-1, 0});
        case UiKey::right:
            return navigate({1, 0});
        case UiKey::enter:
        case UiKey::space:
        case UiKey::gamepad_a: {
            keys_in_use_ = true;
            // Unlike an arrow, a submit acts at once even on a focus that keep_focus() has only
            // just found.
            Selectable* s = keep_focus();
            if (s) s->on_submit();
            return s != nullptr;
        }
        case UiKey::escape:
        case UiKey::gamepad_b:
            return press_back();
    }
    return false;
}

}  // namespace zd
