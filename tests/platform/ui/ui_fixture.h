#pragma once
// A small UI world for the toolkit tests: an engine, a 1280x720 screen, canvases and boxes
// placed by their centres, and a component whose operations bound calls can reach.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/all_types.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/physics_2d.h"
#include "platform/ui/screen.h"
#include "support/frame.h"

namespace zd::test {


// Records the operations bound calls and listeners run.
class Recorder : public Behaviour {
    ZD_COMPONENT(Recorder, Behaviour)
public:
    static void describe(Describe<Recorder>& d) {
        d.op("ping", &Recorder::ping)
            .op("take_int", &Recorder::take_int)
            .op("take_float", &Recorder::take_float)
            .op("take_text", &Recorder::take_text)
            .op("take_object", &Recorder::take_object);
    }
    std::vector<std::string> calls;
    void ping() { calls.push_back("ping"); }
    void take_int(int n) { calls.push_back("int " + std::to_string(n)); }
    void take_float(float v) { calls.push_back("float " + std::to_string(v)); }
    void take_text(std::string s) { calls.push_back("text " + s); }
    void take_object(Ref<Object> o) { calls.push_back("object " + (o ? o->name() : "none")); }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_all_types();
        TypeRegistry::instance().add<Recorder>();
        ui::set_screen(1280, 720);
        Physics2D::set_gravity({0.0f, -9.81f});
        events = engine.create_object("EventSystem")->add_component<EventSystem>();
    }
    void TearDown() override { ui::set_screen(1280, 720); }

    Object* canvas(const std::string& name = "Canvas", int sorting_order = 0) {
        Object* o = engine.create_object(name);
        o->add_component<Canvas>()->sorting_order = sorting_order;
        return o;
    }
    // A box centred at `centre` (canvas units from the canvas's centre, y up).
    Object* box(Object* parent, const std::string& name, Vec2 centre, Vec2 size) {
        Object* o = engine.create_object(name, parent);
        RectTransform& rt = rect_transform_of(*o);
        rt.size_delta = size;
        rt.set_anchored_position(centre);
        return o;
    }
    Image* image(Object* parent, const std::string& name, Vec2 centre, Vec2 size) {
        return box(parent, name, centre, size)->add_component<Image>();
    }
    Button* button(Object* parent, const std::string& name, Vec2 centre, Vec2 size = {100, 40}) {
        Object* o = box(parent, name, centre, size);
        o->add_component<Image>();
        return o->add_component<Button>();
    }
    // A window pixel for a canvas point (origin at the screen's centre, y up, unit scale).
    static Vec2 pixel(Vec2 canvas_point) {
        const Vec2 screen = ui::screen_size();
        return {screen.x / 2 + canvas_point.x, screen.y / 2 - canvas_point.y};
    }
    void tap(Vec2 canvas_point) {
        const Vec2 p = pixel(canvas_point);
        events->pointer_down(p.x, p.y);
        events->pointer_up(p.x, p.y);
    }
    // Sets a field as scene data or the driver would.
    static void set_field(Component& c, const char* field, const Value& value) {
        struct NoRefs final : RefResolver {
            bool object(std::string_view, Object*&) override { return false; }
            bool component(std::string_view, const TypeInfo&, Component*&) override {
                return false;
            }
            bool template_exists(std::string_view) override { return false; }
        } none;
        c.type().find_field(field)->set(&c, value, none);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }

    Engine engine;
    EventSystem* events = nullptr;
};

}  // namespace zd::test
