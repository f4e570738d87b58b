/*
 * Checks the two kinds of receiver a UiEvent has: bound calls, which name a target object, a
 * component and an operation, and listeners added at run time. Bindings written as scene data are
 * followed from parsing, through clicks and slider changes, to the operations they run on
 * Recorder, and back to stored data. Recorder keeps a line for each operation in order, so
 * comparing its list checks the order and the arguments together. Faulty bindings are expected to
 * fail when content is validated, with an error that says where they are.
 */
#include "platform/ui/ui_event.h"

#include <gmock/gmock.h>

#include "platform/core/content.h"
#include "platform/ui/driver_ops.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

using UiEventTest = UiTest;

TEST_F(UiEventTest, RunTimeListenersComeAndGo) {
    Object* menu = canvas("Menu");
    auto* recorder = menu->add_component<Recorder>();
    UiEvent<> event;
    event.calls.push_back({ref(menu), "Recorder", "ping"});
    std::vector<std::string> heard;
    // The token exists only once add_listener has returned, so the listener captures this variable
    // by reference and reads it when the event runs. It has to be declared before the lambda that
    // uses it.
    UiEvent<>::Token once = 0;
    once = event.add_listener([&] {
        heard.push_back("once");
        event.remove_listener(once);  // removing itself while the event runs
    });
    const auto second = event.add_listener([&] { heard.push_back("second"); });
    event.add_listener([&] { heard.push_back("third"); });

    event.invoke();
    event.remove_listener(second);
    event.invoke();
    // The first run reaches all three, since a listener that removes itself must not make the next
    // one be skipped. By the second run only "third" is left. The count of 1 below leaves out the
    // bound call.
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "second", "third", "third"}));
    EXPECT_EQ(event.listener_count(), 1u);

    event.remove_all_listeners();
    event.invoke();
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(recorder->calls.size(), 3u);  // the bound call stays through it all
}

// Targets are paths that start at the root's own name. A binding with "arg" passes that fixed
// value, one with "arg_object" passes the object at a path, and take_float has neither, so it
// receives the slider's new value. The target component "Object" stands for the object itself, not
// for a component on it.
const char* kMenu = R"({
  "name": "Menu", "components": [{"type": "Canvas"}, {"type": "Recorder"}],
  "children": [
    {"name": "Play", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
      {"target": "Menu", "component": "Recorder", "op": "ping"},
      {"target": "Menu", "component": "Recorder", "op": "take_int", "arg": 5},
      {"target": "Menu", "component": "Recorder", "op": "take_text", "arg": "2"},
      {"target": "Menu", "component": "Recorder", "op": "take_object", "arg_object": "Menu/Play"},
      {"target": "Menu/Panel", "component": "Object", "op": "set_active", "arg": false}]}]},
    {"name": "Panel"},
    {"name": "Volume", "components": [{"type": "Slider", "onValueChanged": [
      {"target": "Menu", "component": "Recorder", "op": "take_float"},
      {"target": "Menu", "component": "Recorder", "op": "ping"}]}]}]
})";

TEST_F(UiEventTest, SceneDataBindingsCallOperationsWithTheirArguments) {
    Content& content = engine.content();
    Object* menu = content.build(engine, content.parse_object(Value::parse(kMenu), "menu.json", ""),
                                 nullptr, "menu.json");
    ASSERT_NE(menu, nullptr);
    auto* recorder = menu->get_component<Recorder>();

    // An empty result means the click was delivered. Five bindings run but only four leave a line,
    // as the fifth hides Panel instead of calling Recorder.
    EXPECT_EQ(ui::ui_click(*menu->find_child("Play")), std::nullopt);
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"ping", "int 5", "text 2", "object Play"}));
    EXPECT_FALSE(menu->find_child("Panel")->active_self());

    recorder->calls.clear();
    ui::ui_slider(*menu->find_child("Volume"), 0.25f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"float 0.250000", "ping"}));

    // A copy's bindings point into the copy.
    Object* copy = engine.instantiate(*menu, {0, 0, 0}, Quat{1, 0, 0, 0});
    recorder->calls.clear();
    // If the copy still held the original's references, these four calls would land in the first
    // recorder.
    ui::ui_click(*copy->find_child("Play"));
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(copy->get_component<Recorder>()->calls.size(), 4u);

    // Reading the field back gives the form it was written in: the second binding equals its
    // source text, and the object argument is a path again.
    const Value stored = Button::static_type().find_field("onClick")->get(
        menu->find_child("Play")->get_component<Button>());
    EXPECT_EQ(stored[1], Value::parse(R"({"target": "Menu", "component": "Recorder",
                                          "op": "take_int", "arg": 5})"));
    EXPECT_EQ(stored[3]["arg_object"], "Menu/Play");
}

TEST_F(UiEventTest, BrokenBindingsStopTheContentCheck) {
    // Each row is one binding placed on Play's button. The errors cover a wrong target, component,
    // operation, key or argument; the last row shows that the number 1 is not taken for true.
    const struct {
        const char* binding;
        const char* error;  // nullptr: accepted
    } cases[] = {
        {R"({"target": "Menu", "component": "Recorder", "op": "take_int", "arg": 3})", nullptr},
        {R"({"target": "Menu", "component": "Recorder", "op": "pong"})",
         "Recorder has no operation \"pong\""},
        {R"({"target": "Menu/Panel", "component": "Recorder", "op": "ping"})",
         "no Recorder on \"Menu/Panel\""},
        {R"({"target": "Menu", "component": "Nope", "op": "ping"})", "no component type \"Nope\""},
        {R"({"target": "Menu/Nowhere", "component": "Recorder", "op": "ping"})",
         "no object at \"Menu/Nowhere\""},
        {R"({"target": "Menu", "component": "Recorder", "op": "ping", "arg": 1})",
         "\"ping\" takes no argument"},
        {R"({"target": "Menu", "component": "Recorder", "method": "ping"})",
         "unknown key \"method\""},
        {R"({"target": "Menu", "component": "Recorder"})", "needs a text \"op\""},
        {R"({"target": "Menu/Panel", "component": "Object", "op": "set_active", "arg": 1})",
         "\"set_active\" needs \"arg\": true or false"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.binding);
        // Every case gets a Content of its own, so one bad scene cannot affect the next. Parsing
        // stays outside the try block: a wrong binding must get through it and be reported by
        // validate.
        const Value menu = Value::parse(R"({"name": "Menu", "components": [{"type": "Recorder"}],
            "children": [{"name": "Panel"}, {"name": "Play", "components": [
              {"type": "Button", "onClick": [)" +
                                        std::string(k.binding) + "]}]}]}");
        Content content;
        content.add_scene({"menu", "menu.json", {content.parse_object(menu, "menu.json", "")}});
        if (!k.error) {
            EXPECT_NO_THROW(content.validate());
            continue;
        }
        try {
            content.validate();
            // Reached only when validate did not throw. The handler takes ContentError alone, so
            // an exception of another type fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "menu.json");
            // The error names the object that holds the binding, not the object it targets.
            EXPECT_EQ(e.object, "Menu/Play");
            EXPECT_EQ(e.field, "Button.onClick");
            EXPECT_THAT(e.what(), testing::HasSubstr(k.error));
        }
    }
}

TEST_F(UiEventTest, ACallWhoseTargetIsGoneIsSkipped) {
    Object* menu = canvas("Menu");
    menu->add_component<Recorder>();
    Object* other = engine.create_object("Other");
    auto* recorder = other->add_component<Recorder>();
    UiEvent<> event;
    event.calls = {{ref(menu), "Recorder", "ping"}, {ref(other), "Recorder", "ping"}};
    // The lost target comes first in the list on purpose: the call after it must still run, so
    // skipping one call may not end the whole run.
    engine.destroy(menu);
    frames(1);
    event.invoke();
    EXPECT_EQ(recorder->calls.size(), 1u);
}

}  // namespace
}  // namespace zd::test
