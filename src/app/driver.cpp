/*
 * Reads one request a line, finds its handler by the "cmd" text and writes one answer line. The
 * constructor fills the handler table through the three add methods; run() parses the lines and
 * handle() calls the handler and turns what it throws into an error answer. Handlers reach objects
 * through object_at(), which resolves a path with find_indexed(), and can report what happened
 * between requests from the records that listeners fill.
 */
#include "app/driver.h"

#include <charconv>
#include <iostream>

#include "app/signals.h"
#include "platform/analytics_service/analytics_service.h"
#include "platform/adnet/ad_network.h"
#include "menus/share.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/base/json_depth.h"
#include "platform/base/log.h"
#include "platform/core/content.h"
#include "platform/core/scene_manager.h"
#include "platform/net/web_client.h"

namespace zd {

Driver::Driver(Game& game) : game_(game) {
    add_object_commands();
    add_state_commands();
    add_media_commands();
}

// Listeners that capture this driver must not outlive it. Some sit on a static or a run-wide
// object, which would go on calling them.
Driver::~Driver() {
    Animator::parameter_listener = nullptr;
    game_.engine().run_wide<Share>().share_listener = nullptr;
    game_.audio().set_play_listener(nullptr);
    game_.ads().set_call_listener(nullptr);
    remove_log_listener(log_listener_);
    game_.web().set_listener(nullptr);
    game_.analytics().set_listener(nullptr);
}

void Driver::add(std::string command, Handler handler) {
    // Adding a command name again replaces its handler.
    handlers_[std::move(command)] = std::move(handler);
}

int Driver::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && !quit_signalled() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        Value answer;
        // Measured on the raw text, before a parse builds the nested values.
        if (!json_depth_within(line)) {
            answer = {{"id", nullptr},
                      {"ok", false},
                      {"error", "the request nests deeper than " + std::to_string(kMaxJsonDepth) +
                                    " levels"}};
            out << answer.dump() << '\n';
            out.flush();
            continue;
        }
        // With exceptions turned off, a syntax error gives a discarded value, tested on the next
        // line.
        Value request = Value::parse(line, nullptr, false);
        if (request.is_discarded() || !request.is_object()) {
            answer = {{"id", nullptr}, {"ok", false}, {"error", "the request is not a JSON object"}};
        } else {
            answer = handle(request);
        }
        // Text that is not valid UTF-8, say from an object's name, gets replacement characters;
        // the default would throw here and end the loop.
        out << answer.dump(-1, ' ', false, Value::error_handler_t::replace) << '\n';
        // The sender may wait for this answer before its next request, so it must not stay in a
        // buffer.
        out.flush();
    }
    return 0;
}

Value Driver::handle(const Value& request) {
    // The id is echoed as it came, of whatever JSON type, so the sender can match answers to
    // requests.
    Value id = request.contains("id") ? request["id"] : Value(nullptr);
    auto fail = [&](const std::string& message) {
        return Value{{"id", id}, {"ok", false}, {"error", message}};
    };
    if (!request.contains("cmd") || !request["cmd"].is_string())
        return fail("the request needs a \"cmd\" text");
    const std::string cmd = request["cmd"];
    auto it = handlers_.find(cmd);
    if (it == handlers_.end()) return fail("unknown command \"" + cmd + "\"");
    try {
        Value result = it->second(request);
        Value answer = {{"id", id}, {"ok", true}};
        // The result's fields go beside "id" and "ok", so {"text": "a"} gives id, ok and text. A
        // field named "id" or "ok" would overwrite those, and a result that is not an object is
        // dropped.
        if (result.is_object())
            for (auto& [k, v] : result.items()) answer[k] = v;
        return answer;
    } catch (const DriverError& e) {
        return fail(e.what());
    } catch (const FieldError& e) {
        return fail(e.what());
    } catch (const Value::exception& e) {
        // Comes from a handler reading a field as the wrong JSON type. It must be caught before
        // std::exception, its base class.
        return fail(std::string("bad argument: ") + e.what());
    } catch (const std::exception& e) {
        return fail(std::string("failed: ") + e.what());
    }
}

const Value& Driver::arg(const Value& request, const char* name) {
    if (!request.contains(name)) throw DriverError(std::string("missing argument \"") + name + "\"");
    // The reference points into the request and is good only as long as the request lives.
    return request[name];
}

std::string Driver::string_arg(const Value& request, const char* name) {
    const Value& v = arg(request, name);
    if (!v.is_string()) throw DriverError(std::string("argument \"") + name + "\" must be a text");
    return v.get<std::string>();
}

Object& Driver::object_at(const Value& request, const char* name) {
    const std::string path = string_arg(request, name);
    Object* o = find_indexed(game_.engine(), path);
    if (!o) throw DriverError("no object at \"" + path + "\"");
    return *o;
}

Component& Driver::component_at(Object& o, const std::string& type) {
    const TypeInfo* info = TypeRegistry::instance().find(type);
    if (!info) throw DriverError("no component type \"" + type + "\"");
    Component* c = o.get_component(*info);
    if (!c) throw DriverError("\"" + o.path() + "\" has no " + type);
    return *c;
}

void Driver::run_frames(long frames) {
    for (long i = 0; i < frames && !quit_signalled(); ++i) {
        game_.frame(Game::kFrameSeconds);
        // The pilot acts after each frame, as Pilot::frame() asks.
        if (pilot_) pilot_->frame();
    }
}

Object* find_indexed(Engine& engine, std::string_view path) {
    std::size_t index = 1;
    // "Car/Wheel#3" means the third object at "Car/Wheel". A suffix that is not a whole number of
    // at least 1, as in "Wheel#x" or "Wheel#0", stays part of the path.
    if (auto hash = path.rfind('#'); hash != std::string_view::npos) {
        std::string_view digits = path.substr(hash + 1);
        std::size_t n = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (ec == std::errc() && p == digits.data() + digits.size() && n >= 1) {
            index = n;
            path = path.substr(0, hash);
        }
    }
    auto all = engine.find_all(path);
    // Counted from 1; a number past the last match gives null.
    return index <= all.size() ? all[index - 1] : nullptr;
}

std::vector<std::string> indexed_paths(Engine& engine, const std::vector<Object*>& objects) {
    std::vector<std::string> out;
    out.reserve(objects.size());
    for (Object* o : objects) {
        std::string p = o->path();
        auto same = engine.find_all(p);
        // The first of several objects keeps the plain path, which find_indexed() reads as number
        // 1; the second gets "#2". Each path made here so leads back to its own object while the
        // scene stays the same.
        if (same.size() > 1)
            for (std::size_t i = 1; i < same.size(); ++i)
                if (same[i] == o) p += "#" + std::to_string(i + 1);
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace zd
