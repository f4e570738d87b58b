#pragma once
// The level lists that scroll by themselves to bring the newest open level into view: one
// that stops when that level's button meets a middle marker (2D colliders), one that slides a
// panel in a fixed number of frames, and a vertical list that snaps back at its ends.

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace zd {

class BoxCollider2D;
class RectTransform;

enum class ScrollType { HORIZONTAL, VERTICAL };

template <>
struct EnumNames<ScrollType> {
    static constexpr std::array<std::string_view, 2> names{"HORIZONTAL", "VERTICAL"};
};

class levelSelection_Scroll : public Behaviour {
    ZD_COMPONENT(levelSelection_Scroll, Behaviour)
public:
    static void describe(Describe<levelSelection_Scroll>& d);

    ScrollType Scroll_Type = ScrollType::HORIZONTAL;
    float speed = 0.2f;
    Ref<RectTransform> content;
    std::vector<Ref<Object>> level_buttons;  // by level number; entry 0 is not a level
    Ref<BoxCollider2D> mid_coll;
    bool auto_scroll = false;
    bool dragging = false;
    int unlocked_level = 1;
    Vec2 collider_size{1.0f};

    void on_enable() override;
    void on_disable() override;
    void update() override;
    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }

private:
    Object* button(int level) const;
    void strip(Object* button);
    // Moves the content along the scroll axis so that `button` comes toward the middle.
    void move_toward(Object* button);
    float along(Vec3 world) const;

    Ref<BoxCollider2D> newest_collider_;
};

class LevelSelectionScroll : public Behaviour {
    ZD_COMPONENT(LevelSelectionScroll, Behaviour)
public:
    static void describe(Describe<LevelSelectionScroll>& d);

    ScrollType Scroll_Type = ScrollType::HORIZONTAL;
    int frames = 20;
    Ref<Object> Com1;
    Ref<Object> panel;
    std::vector<Ref<Object>> Levels_Unlocked;
    int UnLocked_Level = 1;
    float distance = 0;
    Vec3 InitalPos{0.0f};
    Vec3 DestPos{0.0f};
    float time_Fac = 0.1f;
    bool start_move = false;  // "start": the slide is running

    void on_enable() override;
    void on_disable() override;
    void update() override;
    void StartDrag() {}

private:
    Sequence begin_after_a_frame();
    Vec3 home_{0.0f};
    bool has_home_ = false;
    int step_ = 0;
};

class ScrollRectSnap_vertical : public Behaviour {
    ZD_COMPONENT(ScrollRectSnap_vertical, Behaviour)
public:
    static void describe(Describe<ScrollRectSnap_vertical>& d);

    Ref<RectTransform> panel;
    std::vector<Ref<RectTransform>> bttn;
    Ref<Object> center;
    Ref<RectTransform> unlocked_level;
    bool first_time = false;
    bool dragging = false;
    std::vector<float> distance;
    std::vector<float> distReposition;
    int bttnDistance = 0;
    int minButtonNum = 0;
    int bttnLength = 0;

    void start() override;
    void update() override;
    void StartDrag();
    void EndDrag() { dragging = false; }
    void unlocked_level_is(Ref<RectTransform> button) { unlocked_level = button; }
    void LerpToBttn(float target);
};

}  // namespace zd
