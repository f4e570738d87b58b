/*
 * Moves three kinds of level list toward the newest open level. The collider scroller and the snap
 * list ease a fraction of the remaining way in each update(), and also pull the list back when it
 * has gone past an end and is not being dragged. The sliding panel instead computes start and
 * destination once, in a sequence begun by on_enable(), and update() steps between them. The
 * collider scroller and the sliding panel undo their changes in on_disable(), so the next
 * activation starts from a known state.
 */
#include "menus/level_scrollers.h"

#include <cmath>

#include "menus/level_grids.h"
#include "menus/open_levels.h"
#include "platform/ui/physics_2d.h"
#include "platform/ui/rect_transform.h"

namespace zd {
namespace {

// Interpolation factor of the scrollers: frame-rate based, or a fixed step while paused.
float step_factor(Engine& engine, float per_second) {
    const Time& t = engine.time();
    // At 60 frames per second a rate of 10 gives about 0.17 of the remaining way per frame. Below
    // a time scale of 0.1 the step no longer depends on delta_time, so lists keep moving in a
    // paused game.
    return t.time_scale < 0.1f ? 0.2f : t.delta_time * per_second;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// ---- the collider scroller ------------------------------------------------------------------

void levelSelection_Scroll::describe(Describe<levelSelection_Scroll>& d) {
    using S = levelSelection_Scroll;
    d.field("Scroll_Type", &S::Scroll_Type)
        .field("speed", &S::speed)
        .field("content", &S::content)
        .field("level_buttons", &S::level_buttons)
        .field("mid_coll", &S::mid_coll)
        .field("auto_scroll", &S::auto_scroll)
        .field("dragging", &S::dragging)
        .field("unlocked_level", &S::unlocked_level)
        .field("collider_size", &S::collider_size)
        .op("StartDrag", &S::StartDrag)
        .op("EndDrag", &S::EndDrag);
}

Object* levelSelection_Scroll::button(int level) const {
    return level >= 0 && static_cast<std::size_t>(level) < level_buttons.size()
               ? level_buttons[static_cast<std::size_t>(level)].get()
               : nullptr;
}

void levelSelection_Scroll::strip(Object* b) {
    if (!b) return;
    if (auto* body = b->get_component<Rigidbody2D>()) engine().destroy(body);
    if (auto* box = b->get_component<BoxCollider2D>()) engine().destroy(box);
}

void levelSelection_Scroll::on_enable() {
    // update() raises the speed to 10 once the newest button has arrived, so each activation has
    // to start slow again.
    speed = 0.2f;
    if (RectTransform* c = content.get()) c->set_anchored_position({0.0f, 0.0f});
    auto_scroll = true;
    unlocked_level = menus::levels_unlocked(engine());
    Object* newest = button(unlocked_level);
    auto* box = newest ? newest->get_component<BoxCollider2D>() : nullptr;
    newest_collider_ = ref(box);
    // Remembered before any box is destroyed; on_disable() needs the size to rebuild them.
    if (box) collider_size = box->size;
    // Open levels before the newest lose their physics parts. The newest keeps its collider until
    // update() sees it meet the marker.
    for (int level = 1; level < unlocked_level; ++level) strip(button(level));
}

// Gives back what strip() removed, since the next activation may have another newest level and
// looks for a collider on its button. Rebuilt boxes share the one remembered size.
void levelSelection_Scroll::on_disable() {
    for (std::size_t level = 1; level < level_buttons.size(); ++level) {
        Object* b = level_buttons[level].get();
        if (!b) continue;
        if (!b->get_component<Rigidbody2D>()) b->add_component<Rigidbody2D>();
        if (!b->get_component<BoxCollider2D>())
            b->add_component<BoxCollider2D>()->size = collider_size;
    }
}

float levelSelection_Scroll::along(Vec3 world) const {
    return Scroll_Type == ScrollType::HORIZONTAL ? world.x : world.y;
}

void levelSelection_Scroll::move_toward(Object* target) {
    RectTransform* c = content.get();
    BoxCollider2D* mid = mid_coll.get();
    if (!c || !target || !mid) return;
    Object& moved = c->object();
    Vec3 p = moved.position();
    // The content has to move by the gap between marker and target. With the content at 100, the
    // marker at 500 and the target at 800, the goal is -200: a shift of -300 that brings the
    // target to 500.
    const float goal = along(p) + along(mid->object().position()) - along(target->position());
    const float next = lerp(along(p), goal, step_factor(engine(), speed));
    (Scroll_Type == ScrollType::HORIZONTAL ? p.x : p.y) = next;
    moved.set_position(p);
}

void levelSelection_Scroll::update() {
    BoxCollider2D* mid = mid_coll.get();
    if (BoxCollider2D* newest = newest_collider_.get(); newest && mid) {
        // Arrival ends the automatic scroll. Resetting the reference keeps this block from running
        // again before the next activation, and the higher speed then serves the pull at the ends.
        if (newest->distance(*mid) < 0.2f) {
            auto_scroll = false;
            speed = 10;
            strip(button(unlocked_level));
            newest_collider_.reset();
        }
    }
    Object* last = level_buttons.empty() ? nullptr : level_buttons.back().get();
    // The scroll aims at the last button, not the newest; the newest meets the marker on the way
    // and stops it. Dragging does not suspend this movement, only the pull at the ends below.
    if (auto_scroll) move_toward(last);
    if (dragging || !mid) return;
    // Pulled back when the list has been moved beyond its first or its last button. The
    // list runs right along x and down along y.
    const float sign = Scroll_Type == ScrollType::HORIZONTAL ? 1.0f : -1.0f;
    // The sign lets one comparison serve both directions. In a vertical list with the marker at y
    // 500 and the first button at 300, -300 > -500 holds: the list has been moved too far down and
    // is pulled back.
    const float middle = sign * along(mid->object().position());
    Object* first = button(1);
    if (first && sign * along(first->position()) > middle)
        move_toward(first);
    else if (last && sign * along(last->position()) < middle)
        move_toward(last);
}

// ---- the sliding panel ----------------------------------------------------------------------

void LevelSelectionScroll::describe(Describe<LevelSelectionScroll>& d) {
    using S = LevelSelectionScroll;
    d.field("Scroll_Type", &S::Scroll_Type)
        .field("frames", &S::frames)
        .field("Com1", &S::Com1)
        .field("panel", &S::panel)
        .field("Levels_Unlocked", &S::Levels_Unlocked)
        .field("UnLocked_Level", &S::UnLocked_Level)
        .field("distance", &S::distance)
        .field("InitalPos", &S::InitalPos)
        .field("DestPos", &S::DestPos)
        .field("time_Fac", &S::time_Fac)
        .field("start", &S::start_move)
        .op("StartDrag", &S::StartDrag);
}

void LevelSelectionScroll::on_enable() {
    start_sequence(begin_after_a_frame());
}

Sequence LevelSelectionScroll::begin_after_a_frame() {
    co_await wait_frames(1);
    // Step 1 of 20 frames makes the first drawn factor 0.05; a frame count of zero or less is
    // treated as 1.
    step_ = 1;
    time_Fac = 1.0f / static_cast<float>(frames > 0 ? frames : 1);
    Object* moved = panel.get();
    if (!moved) co_return;
    // Kept so that on_disable() can put the panel back; otherwise the next slide would start from
    // where this one ended.
    home_ = moved->position();
    has_home_ = true;
    // The nearest grid on this object or above it supplies the buttons. Without one, the list set
    // on this component is used.
    for (Object* o = &object(); o; o = o->parent())
        if (auto* grid = o->get_component<level_selection_locking>()) {
            Levels_Unlocked = grid->unlocked_levels;
            break;
        }
    const int u = menus::levels_unlocked(engine());
    // Progress beyond the first mission slides to button 1: with 50 levels per mission, 51 becomes
    // 1.
    UnLocked_Level = u > engine().run_wide<mission_sel_locking>().levels_in_mission ? 1 : u;
    Object* reference = Com1.get();
    // The remainder keeps the index inside a shorter list: level 12 with 10 entries picks entry 2.
    Object* target =
        Levels_Unlocked.empty()
            ? nullptr
            : Levels_Unlocked[static_cast<std::size_t>(UnLocked_Level) % Levels_Unlocked.size()]
                  .get();
    if (!reference || !target) co_return;
    const bool horizontal = Scroll_Type == ScrollType::HORIZONTAL;
    distance = horizontal ? std::abs(reference->position().x - target->position().x)
                          : std::abs(reference->position().y - target->position().y);
    InitalPos = moved->position();
    // distance has no sign, so the panel moves only left in a horizontal list and only up in a
    // vertical one.
    DestPos = horizontal ? Vec3(InitalPos.x - distance, InitalPos.y, 0)
                         : Vec3(InitalPos.x, InitalPos.y + distance, 0);
    start_move = true;
}

void LevelSelectionScroll::update() {
    if (!start_move) return;
    // With 20 frames, step 20 gives exactly 1 and is still drawn; step 21 gives 1.05 and ends the
    // slide.
    if (time_Fac > 1) {
        start_move = false;
        return;
    }
    if (Object* moved = panel.get()) moved->set_position(glm::mix(InitalPos, DestPos, time_Fac));
    // Counted in whole frames, so that the last step lands exactly on the destination.
    time_Fac = static_cast<float>(++step_) / static_cast<float>(frames > 0 ? frames : 1);
}

void LevelSelectionScroll::on_disable() {
    start_move = false;
    // has_home_ covers a deactivation before the one-frame wait is over, when home_ has not been
    // read yet.
    if (Object* moved = panel.get(); moved && has_home_) moved->set_position(home_);
}

// ---- the vertical snap list -----------------------------------------------------------------

void ScrollRectSnap_vertical::describe(Describe<ScrollRectSnap_vertical>& d) {
    using S = ScrollRectSnap_vertical;
    d.field("panel", &S::panel)
        .field("bttn", &S::bttn)
        .field("center", &S::center)
        .field("unlocked_level", &S::unlocked_level)
        .field("first_time", &S::first_time)
        .field("dragging", &S::dragging)
        .field("distance", &S::distance)
        .field("distReposition", &S::distReposition)
        .field("bttnDistance", &S::bttnDistance)
        .field("minButtonNum", &S::minButtonNum)
        .field("bttnLength", &S::bttnLength)
        .op("StartDrag", &S::StartDrag)
        .op("EndDrag", &S::EndDrag)
        .op("unlocked_level_is", &S::unlocked_level_is)
        .op("LerpToBttn", &S::LerpToBttn);
}

void ScrollRectSnap_vertical::start() {
    first_time = false;
    bttnLength = static_cast<int>(bttn.size());
    distance.assign(bttn.size(), 0.0f);
    distReposition.assign(bttn.size(), 0.0f);
    // The spacing is measured between the first two buttons only and loses its fraction: 120.7
    // becomes 120.
    if (bttn.size() >= 2 && bttn[0] && bttn[1])
        bttnDistance = static_cast<int>(
            std::abs(bttn[1]->anchored_position().y - bttn[0]->anchored_position().y));
}

// The player takes over: the pull toward the newest level ends for good.
void ScrollRectSnap_vertical::StartDrag() {
    dragging = true;
    first_time = true;
}

void ScrollRectSnap_vertical::update() {
    Object* middle = center.get();
    RectTransform* content = panel.get();
    if (!middle || !content || bttn.empty()) return;
    // bttn may have changed length since start(), and the loop writes one entry per button.
    distance.resize(bttn.size());
    distReposition.resize(bttn.size());
    float nearest = 0;
    for (std::size_t i = 0; i < bttn.size(); ++i) {
        RectTransform* b = bttn[i].get();
        distReposition[i] = b ? middle->position().y - b->object().position().y : 0.0f;
        distance[i] = std::abs(distReposition[i]);
        // The first button sets the starting value; on a tie the later button wins.
        if (i == 0 || distance[i] <= nearest) {
            nearest = distance[i];
            minButtonNum = static_cast<int>(i);
        }
    }
    if (!dragging && bttn.front() && bttn.back()) {
        const float y = content->anchored_position().y;
        const float top = -bttn.front()->anchored_position().y;
        // Content positions that centre an end button are its negated y. With the first button at
        // -50 and the last at -950, the content may rest between 50 and 950; at 30 it is pulled to
        // 50, at 1000 to 950.
        const float bottom = -bttn.back()->anchored_position().y;
        if (y < top)
            LerpToBttn(top);
        else if (y > bottom)
            LerpToBttn(bottom);
    }
    // The pull toward the newest open level runs until the list arrives within 2 units.
    if (!first_time && unlocked_level) {
        // first_time is false while this pull is still due: start() clears it, and arrival or
        // StartDrag() sets it.
        const float target = -unlocked_level->anchored_position().y;
        if (std::abs(content->anchored_position().y - target) < 2)
            first_time = true;
        else
            LerpToBttn(target);
    }
}

void ScrollRectSnap_vertical::LerpToBttn(float target) {
    RectTransform* content = panel.get();
    if (!content) return;
    Vec2 p = content->anchored_position();
    // Covers part of the way per call, so it has to be called every frame. At 60 frames per second
    // the factor is 0.25: from 0 toward 100 the list goes to 25, then 43.75.
    p.y = lerp(p.y, target, step_factor(engine(), 15));
    content->set_anchored_position(p);
}

}  // namespace zd
