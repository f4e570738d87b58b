// Driver commands that talk to the engine's backends: vehicles, physics, animation records,
// and the ones whose backends have not joined yet.

#include <algorithm>

#include "app/driver.h"
#include "app/menu_keys.h"
#include "platform/adnet/ad_network.h"
#include "platform/adnet/ad_result.h"
#include "menus/share.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_driver.h"
#include "platform/audio/audio_system.h"
#include "platform/physics_scene/physics_system.h"
#include "platform/render_scene/driver_ops.h"
#include "platform/services/app_services.h"
#include "platform/ui/driver_ops.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"
#include "platform/physics_scene/rigidbody.h"
#include "platform/vehicle_scene/ai_driver.h"
#include "platform/vehicle_scene/vehicle_controller.h"

namespace zd {
namespace {

// "ai" is null when the object has no AI driver, while "kinematic" and "gravity" are false when it
// has no Rigidbody.
Value vehicle_state(Object& o, VehicleController& v) {
    Value wheels = Value::array();
    Value visuals = Value::array();
    // Both arrays use the controller's wheel index, so entry 2 of "wheels_grounded" and entry 2 of
    // "wheels" tell of the same wheel.
    for (int i = 0; i < 4; ++i) {
        wheels.push_back(v.wheel_grounded(i));
        const WheelVisual w = v.wheel_visual(i);
        visuals.push_back({{"spin", w.spin}, {"steer", w.steer}, {"compression", w.compression}});
    }
    auto* rb = o.get_component<Rigidbody>();
    Value ai = nullptr;
    if (auto* driver = o.get_component<AiDriver>())
        ai = {{"enabled", driver->enabled()},
              {"route_point", driver->route_point()},
              {"route_length", driver->route_length()}};
    return {{"engine_on", v.engine_on()},
            {"gas", v.gas},
            {"brake", v.brake},
            {"steer", v.steer},
            {"handbrake", v.handbrake},
            {"speed_kmh", v.speed_kmh()},
            {"top_speed", v.top_speed},
            {"brake_torque", v.brake_torque},
            {"nitrous_reserve", v.nitrous_reserve},
            {"wheels_grounded", wheels},
            {"resetting", v.resetting()},
            {"control_scheme", v.control_scheme},
            {"kinematic", rb ? rb->isKinematic : false},
            {"gravity", rb ? rb->useGravity : false},
            {"ai", ai},
            {"wheels", visuals}};
}

// Changes only the fields the request names, so a request with a path alone just reads the state.
// Fields are applied one after another and nothing is rolled back: a good "gas" followed by a text
// in "brake" leaves the new gas in place and answers with an error.
void set_vehicle(Object& o, VehicleController& v, const Value& r) {
    auto number = [&](const char* name, float& out) {
        if (!r.contains(name)) return;
        if (!r[name].is_number()) throw DriverError(std::string("\"") + name + "\" must be a number");
        out = r[name].get<float>();
    };
    number("gas", v.gas);
    number("brake", v.brake);
    number("steer", v.steer);
    number("handbrake", v.handbrake);
    number("top_speed", v.top_speed);
    number("brake_torque", v.brake_torque);
    number("nitrous_reserve", v.nitrous_reserve);
    // A value that is not true or false throws from the JSON library, and handle() answers it as a
    // bad argument.
    if (r.contains("engine_on")) r["engine_on"].get<bool>() ? v.start_engine() : v.stop_engine();
    if (r.contains("resetting")) v.set_resetting(r["resetting"].get<bool>());
    if (r.contains("control_scheme")) v.control_scheme = r["control_scheme"].get<int>();
    auto* rb = o.get_component<Rigidbody>();
    // On an object without a Rigidbody these two fields are ignored, whereas "ai" settings without
    // an AI driver are refused below.
    if (rb && r.contains("kinematic")) rb->set_kinematic(r["kinematic"].get<bool>());
    if (rb && r.contains("gravity")) rb->set_use_gravity(r["gravity"].get<bool>());
    // An "ai" that is not an object is passed over, such as the null that vehicle_state() gives
    // for a car without an AI driver.
    if (r.contains("ai") && r["ai"].is_object()) {
        auto* driver = o.get_component<AiDriver>();
        if (!driver) throw DriverError("\"" + o.path() + "\" has no AI driver");
        if (r["ai"].contains("enabled")) driver->set_enabled(r["ai"]["enabled"].get<bool>());
        if (r["ai"].contains("route_point")) driver->set_route_point(r["ai"]["route_point"].get<int>());
    }
}

// The raw input behind each menu key, as the rebinding screen would catch it.
CaughtInput raw_input(UiKey key) {
    // Indexed by the enumerator's value, so the order must follow UiKey. The two gamepad keys have
    // no entry here and must be answered before the look-up.
    constexpr SDL_Keycode kKeys[] = {SDLK_UP,    SDLK_DOWN,  SDLK_LEFT,  SDLK_RIGHT,
                                     SDLK_RETURN, SDLK_SPACE, SDLK_ESCAPE};
    if (key == UiKey::gamepad_a) return PadInput{PadInput::Kind::button, SDL_CONTROLLER_BUTTON_A};
    if (key == UiKey::gamepad_b) return PadInput{PadInput::Kind::button, SDL_CONTROLLER_BUTTON_B};
    return kKeys[static_cast<int>(key)];
}

CaughtInput named_input(const Value& r) {
    // The two tests are equal both when neither field is given and when both are, so this one
    // comparison refuses either case.
    if (r.contains("key") == r.contains("pad"))
        throw DriverError("give \"key\" (a key name) or \"pad\" (a gamepad input name)");
    if (r.contains("key")) {
        // A value that is not a text becomes an empty optional, and so gets the same error as an
        // unknown name.
        const auto key = r["key"].is_string() ? key_from_name(r["key"].get<std::string>()) : std::nullopt;
        if (!key) throw DriverError("\"key\" is not a key name");
        return *key;
    }
    const auto pad = r["pad"].is_string() ? pad_input_from_name(r["pad"].get<std::string>()) : std::nullopt;
    if (!pad) throw DriverError("\"pad\" is not a gamepad input name");
    return *pad;
}

// Lists the names of the actions the input triggers under the given bindings; the list is empty
// when it is bound to none.
Value bound_actions(const Bindings& bindings, const CaughtInput& input) {
    Value out = Value::array();
    for (std::size_t i = 0; i < kActionCount; ++i) {
        const auto a = static_cast<Action>(i);
        // A key is looked up among the action's keys; otherwise the input is a gamepad one and is
        // compared with each entry of the action's gamepad list.
        const bool bound = std::holds_alternative<SDL_Keycode>(input)
                               ? bindings.key_bound(a, std::get<SDL_Keycode>(input))
                               : std::ranges::count(bindings.pad(a), std::get<PadInput>(input)) > 0;
        if (bound) out.push_back(std::string(action_name(a)));
    }
    return out;
}

}  // namespace

void Driver::add_media_commands() {
    add("vehicle", [this](const Value& r) {
        Object& o = object_at(r);
        auto* v = o.get_component<VehicleController>();
        if (!v) throw DriverError("\"" + o.path() + "\" carries no vehicle controller");
        set_vehicle(o, *v, r);
        // Read after the changes, so the answer shows what the controller now holds.
        return vehicle_state(o, *v);
    });

    add("physics", [this](const Value& r) {
        auto* physics = PhysicsSystem::of(game_.engine());
        if (!physics) throw DriverError("no physics in this run");
        if (r.contains("gravity")) {
            const Value& g = r["gravity"];
            if (!g.is_array() || g.size() != 3) throw DriverError("\"gravity\" must be [x, y, z]");
            // All three numbers are read before the call, so a wrong type in one throws and leaves
            // the gravity as it was.
            physics->world().set_gravity({g[0].get<float>(), g[1].get<float>(), g[2].get<float>()});
        }
        // Read back from the world, so a request without "gravity" serves as a query.
        glm::vec3 g = physics->world().gravity();
        Value pairs = Value::array();
        for (auto [a, b] : physics->world().ignored_layer_pairs()) pairs.push_back({a, b});
        return Value{{"gravity", {g.x, g.y, g.z}}, {"ignored_layer_pairs", pairs}};
    });

    add("audio", [this](const Value& r) {
        try {
            return audio_state(object_at(r));
        } catch (const NoAudioSource& e) {
            // Passed on as a DriverError, so the answer carries the message as it is, without the
            // "failed: " that handle() puts before other exceptions.
            throw DriverError(e.what());
        }
    });
    records_.connect("sounds");
    // The sounds a player hears: a play on a muted or silent source is not one.
    game_.audio().set_play_listener([this](const audio::PlayRecord& record) {
        if (!record.muted && record.volume > 0) records_.add("sounds", sound_record(record));
    });

    add("click", [this](const Value& r) {
        // The UI helpers return an error text when they refuse, and nothing on success; an empty
        // object then adds no fields to "id" and "ok".
        if (auto error = ui::ui_click(object_at(r))) throw DriverError(*error);
        return Value::object();
    });
    add("drag", [this](const Value& r) {
        const Value& by = arg(r, "by");
        if (!by.is_array() || by.size() != 2 || !by[0].is_number() || !by[1].is_number())
            throw DriverError("\"by\" must be [x, y] in window pixels");
        // Optional: a missing "hold", or one that is not true or false, counts as false.
        const bool hold = r.contains("hold") && r["hold"].is_boolean() && r["hold"].get<bool>();
        if (auto error = ui::ui_drag(object_at(r), {by[0].get<float>(), by[1].get<float>()}, hold))
            throw DriverError(*error);
        return Value::object();
    });
    // A menu key as the window would deliver it; Escape the UI leaves alone is the pause key.
    add("key", [this](const Value& r) {
        const std::string name = string_arg(r, "key");
        const auto& names = EnumNames<UiKey>::names;
        const auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end()) throw DriverError("unknown key \"" + name + "\"");
        // The position of the name in the list is used as the enumerator's value, so the list must
        // be in UiKey's order.
        const auto key = static_cast<UiKey>(it - names.begin());
        // A rebinding screen that waits for an input has first claim: the key it takes reaches
        // neither the menu nor the pause below.
        if (game_.input().offer(raw_input(key))) return Value{{"used", true}};
        const bool used = menu_key(game_.engine(), key);
        // "used" stays false for an Escape that toggles the pause, since it tells only whether the
        // menu took the key.
        if (!used && key == UiKey::escape) game_.toggle_pause();
        return Value{{"used", used}};
    });
    // Any key or gamepad input, pressed: the rebinding screen takes it when it waits for one.
    add("press", [this](const Value& r) {
        const CaughtInput input = named_input(r);
        const bool caught = game_.input().offer(input);
        // The bindings are read after the offer, so if catching the input changed them, the
        // actions listed are those of the new bindings.
        return Value{{"caught", caught}, {"actions", bound_actions(game_.input().bindings(), input)}};
    });
    // The system as the game's buttons meet it: a browser to open addresses, and the clipboard.
    add("browser", [this](const Value& r) {
        const Value& found = arg(r, "found");
        if (!found.is_boolean()) throw DriverError("\"found\" must be true or false");
        game_.app().set_browser_found(found.get<bool>());
        return Value::object();
    });
    add("clipboard", [this](const Value&) { return Value{{"text", game_.app().copied_text()}}; });
    add("focus", [this](const Value&) {
        // Without an event system the answer is a null path and "shown" false, not an error.
        EventSystem* events = EventSystem::current(game_.engine());
        Object* selected = events ? events->selected() : nullptr;
        return Value{{"path", selected ? Value(selected->path()) : Value(nullptr)},
                     {"shown", events && events->focus_shown()}};
    });
    add("slider", [this](const Value& r) {
        // Left empty when the request has no "value", which tells ui_slider() apart a reading from
        // a move to 0.
        std::optional<float> value;
        if (r.contains("value")) {
            if (!r["value"].is_number()) throw DriverError("\"value\" must be a number");
            value = r["value"].get<float>();
        }
        auto reading = ui::ui_slider(object_at(r), value);
        // The helper returns either an error text or a reading, so the error must be ruled out
        // before std::get, which would throw on the wrong one.
        if (auto* error = std::get_if<std::string>(&reading)) throw DriverError(*error);
        const auto& s = std::get<ui::SliderReading>(reading);
        return Value{{"value", s.value}, {"min", s.min}, {"max", s.max}};
    });
    add("text", [this](const Value& r) {
        auto reading = ui::ui_text(object_at(r));
        if (auto* error = std::get_if<std::string>(&reading)) throw DriverError(*error);
        const auto& t = std::get<ui::TextReading>(reading);
        return Value{{"text", t.text}, {"shown", t.shown}};
    });
    add("image", [this](const Value& r) {
        auto reading = ui::ui_image(object_at(r));
        if (auto* error = std::get_if<std::string>(&reading)) throw DriverError(*error);
        const auto& i = std::get<ui::ImageReading>(reading);
        // A missing name is answered as null, which a script can tell from an empty text.
        auto name = [](const std::optional<std::string>& n) { return n ? Value(*n) : Value(nullptr); };
        return Value{{"fill", i.fill},
                     {"color", {i.color.r, i.color.g, i.color.b, i.color.a}},
                     {"sprite", name(i.sprite)},
                     {"texture", name(i.texture)}};
    });

    add("ads", [this](const Value& r) {
        const Value& ready = arg(r, "ready");
        if (!ready.is_boolean()) throw DriverError("\"ready\" must be true or false");
        game_.ads().set_ready(string_arg(r, "placement"), ready.get<bool>());
        return Value::object();
    });
    add("ad_finish", [this](const Value& r) {
        // An unknown result name is refused here, before the ad network is touched, so a video on
        // screen stays there.
        auto result = ad_result_from_name(string_arg(r, "result"));
        if (!result) throw DriverError("\"result\" is finished, skipped or failed");
        if (!game_.ads().deliver_finish(*result)) throw DriverError("no video is on screen");
        return Value::object();
    });
    records_.connect("ads");
    // Ad calls made before the driver was built are copied first, so the record starts with them;
    // the listener set next adds the later ones in the same form.
    for (const AdCall& call : game_.ads().calls())
        records_.add("ads", Value{{"op", call.op}, {"placement", call.placement}});
    game_.ads().set_call_listener([this](const AdCall& call) {
        records_.add("ads", Value{{"op", call.op}, {"placement", call.placement}});
    });

    records_.connect("share");
    // Share is a run-wide object, so this listener would outlive the driver if the destructor did
    // not clear it.
    game_.engine().run_wide<Share>().share_listener = [this](const ShareCall& call) {
        records_.add("share", Value{{"title", call.title}, {"subject", call.subject}, {"text", call.text}});
    };

    records_.connect("anim");
    // One static listener serves all animators, so a second driver in the process would take it
    // over from the first, and destroying either one clears it.
    Animator::parameter_listener = [this](const Object& o, std::string_view name, const Value& v) {
        // The name arrives as a view, so it is copied into a string that the record can keep.
        records_.add("anim", Value{{"path", o.path()}, {"name", std::string(name)}, {"value", v}});
    };

    add("material", [this](const Value& r) {
        std::optional<std::string> property;
        // A missing "property" is passed on as an empty optional, while one that is not a text is
        // refused by string_arg().
        if (r.contains("property")) property = string_arg(r, "property");
        try {
            return material_state(object_at(r), property);
        } catch (const std::invalid_argument& e) {
            // Rethrown as a DriverError so that the message reaches the answer without a prefix.
            throw DriverError(e.what());
        }
    });
    add("render", [this](const Value&) { return render_state(game_.engine()); });
    add("screenshot", [this](const Value& r) {
        // A returned text is the reason the screenshot failed, and becomes the answer's error.
        if (auto error = screenshot(game_.engine(), string_arg(r, "file"))) throw DriverError(*error);
        return Value::object();
    });
}

}  // namespace zd
