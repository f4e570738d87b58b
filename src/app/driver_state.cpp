// Driver commands on the game as a whole: hello, load, step, scene, time, saved state,
// settings, records, platform facts, the autopilot and quit.

#include <climits>
#include <cmath>
#include <limits>

#include "app/driver.h"
#include "platform/analytics_service/analytics_service.h"
#include "platform/base/log.h"
#include "platform/core/content.h"
#include "platform/core/field_traits.h"
#include "platform/core/scene_manager.h"
#include "platform/net/web_client.h"
#include "platform/services/app_services.h"
#include "platform/services/prefs_store.h"
#include "platform/services/settings.h"
#include "platform/services/utc_date.h"
#include "platform/ui/screen.h"

namespace zd {
namespace {

Value pref_json(const std::optional<PrefValue>& v) {
    // An absent entry still carries all three keys, with nulls, so a reader can rely on one shape
    // and look at "present" alone.
    if (!v) return Value{{"present", false}, {"type", nullptr}, {"value", nullptr}};
    switch (v->type) {
        case PrefType::Int: return Value{{"present", true}, {"type", "int"}, {"value", v->i}};
        case PrefType::Float: return Value{{"present", true}, {"type", "float"}, {"value", v->f}};
        case PrefType::String:
            return Value{{"present", true}, {"type", "string"}, {"value", v->s}};
    }
    // The switch covers the three types and returns from each, so this is reached only by a type
    // value outside them.
    return nullptr;
}

// A day of game time in one request; more is a mistake, and would hold the driver for hours.
constexpr long long kMaxStepFrames = 60LL * 60 * 60 * 24;

}  // namespace

// Hooks up the record kinds first and then registers the commands. Log lines, web requests and
// analytics arrive through listeners as they happen, while "urls" and "quit" have no listener and
// are filled when the records command asks for them. The listeners capture this, so they must not
// be called once the driver is gone.
void Driver::add_state_commands() {
    records_.connect("log");
    log_listener_ = add_log_listener([this](LogLevel level, std::string_view line) {
        // The text is copied into a string because the view is only sure to be valid during the
        // call.
        records_.add("log", Value{{"level", log_level_name(level)}, {"text", std::string(line)}});
    });
    records_.connect("requests");
    game_.web().set_listener([this](const std::string& url, bool ok) {
        records_.add("requests", Value{{"url", url}, {"ok", ok}});
    });
    records_.connect("analytics");
    game_.analytics().set_listener([this](const AnalyticsRecord& r) {
        records_.add("analytics", Value{{"name", r.name}, {"params", to_json(r.params)}});
    });
    records_.connect("urls");
    records_.connect("quit");

    add("hello", [this](const Value&) {
        const auto& content = game_.engine().content();
        return Value{{"version", 1},
                     {"scenes", content.scene_names()},
                     {"first_scene", content.project().first_scene}};
    });

    add("load", [this](const Value& r) {
        const std::string name = string_arg(r, "scene");
        if (!game_.engine().scenes().load_now(name)) throw DriverError("no scene named \"" + name + "\"");
        // One frame runs before the reply, so the scene's first frame has already passed when the
        // caller sends its next command.
        run_frames(1);
        return Value{{"scene", game_.engine().scenes().active_name()}};
    });

    add("step", [this](const Value& r) {
        long frames = 0;
        // "frames" wins if both keys are given. The limit works out at 60 * 60 * 60 * 24 = 5184000
        // frames, and 0 is allowed and runs none.
        if (r.contains("frames")) {
            const Value& n = r["frames"];
            // A number beyond 63 bits reads as a negative one and is refused too.
            if (!n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() > kMaxStepFrames)
                throw DriverError("\"frames\" must be a whole number from 0 to " +
                                  std::to_string(kMaxStepFrames));
            frames = n.get<long>();
        } else if (r.contains("seconds")) {
            const Value& s = r["seconds"];
            // Anything that is not a number becomes -1 and so falls into the range error below.
            const double seconds = s.is_number() ? s.get<double>() : -1;
            // Written as a negated range so that a NaN, which fails every comparison, is refused
            // as well. The upper limit is 5184000 / 60 = 86400 seconds.
            if (!(seconds >= 0 && seconds <= kMaxStepFrames / 60.0))
                throw DriverError("\"seconds\" must be a number from 0 to " +
                                  std::to_string(kMaxStepFrames / 60));
            // Rounds up at 60 frames a second, so 0.01 seconds gives 0.6 and runs 1 frame. The
            // small subtraction absorbs floating-point error: 4.15 seconds is 249 frames, but the
            // product comes out just above 249 and would otherwise round up to 250.
            frames = static_cast<long>(std::ceil(seconds * 60.0 - 1e-9));
        } else {
            throw DriverError("step needs \"frames\" or \"seconds\"");
        }
        run_frames(frames);
        const Time& t = game_.engine().time();
        return Value{{"frame", t.frame}, {"timescale", t.time_scale}};
    });

    add("scene", [this](const Value&) {
        Engine& e = game_.engine();
        Value loaded = Value::array();
        // Scenes without a name are left out of the list, as a caller could not refer to them.
        for (Scene* s : e.loaded_scenes())
            if (!s->name().empty()) loaded.push_back(s->name());
        std::string active = e.scenes().active_name();
        // With no active scene the name is null, not an empty string.
        return Value{{"name", active.empty() ? Value(nullptr) : Value(active)}, {"loaded", loaded}};
    });

    add("time", [this](const Value&) {
        const Time& t = game_.engine().time();
        return Value{{"timescale", t.time_scale},
                     {"game_clock", t.game_clock},
                     {"realtime", t.realtime},
                     {"frame", t.frame}};
    });

    add("prefs_get", [this](const Value& r) {
        return pref_json(game_.prefs().entry(string_arg(r, "key")));
    });

    // The checks run in two rounds: first the combinations that are stored, then the refusals. An
    // integer that reaches the second int test can only be out of range, which earns it the
    // message with the limits, while 2.5 given as an int falls through to the last one. A whole
    // number is accepted for a float.
    add("prefs_set", [this](const Value& r) {
        const std::string key = string_arg(r, "key"), type = string_arg(r, "type");
        const Value& v = arg(r, "value");
        // Stored ints and floats have 32 bits: a larger value is refused, never cut.
        if (type == "int" && v.is_number_integer() && integer_fits<int>(v))
            game_.prefs().set_int(key, v.get<int>());
        else if (type == "float" && v.is_number() &&
                 std::fabs(v.get<double>()) <= std::numeric_limits<float>::max())
            game_.prefs().set_float(key, v.get<float>());
        else if (type == "string" && v.is_string()) game_.prefs().set_string(key, v.get<std::string>());
        else if (type == "int" && v.is_number_integer())
            throw DriverError("an int value is a whole number from " + std::to_string(INT_MIN) +
                              " to " + std::to_string(INT_MAX));
        else if (type == "float" && v.is_number())
            throw DriverError("a float value is at most 3.4e38 either side of 0");
        else throw DriverError("\"type\" is int, float or string, with a value of that type");
        return Value::object();
    });

    add("prefs_all", [this](const Value&) {
        Value all = Value::object();
        for (const auto& [key, value] : game_.prefs().all()) {
            Value v = pref_json(value);
            // Drops "present", which is true for every stored entry and would say nothing here.
            all[key] = {{"type", v["type"]}, {"value", v["value"]}};
        }
        return Value{{"prefs", all}};
    });

    add("settings", [this](const Value& r) {
        // Without "values" the command only reads. Either way the reply lists all settings as they
        // stand after any change.
        if (r.contains("values")) {
            if (!r["values"].is_object()) throw DriverError("\"values\" must be an object");
            // The first refused value ends the request with its own message, and those after it
            // are not tried.
            for (auto& [name, value] : r["values"].items())
                if (auto error = game_.settings().set(name, value)) throw DriverError(*error);
        }
        return Value{{"settings", game_.settings().all()}};
    });

    add("records", [this](const Value& r) {
        const std::string kind = string_arg(r, "kind");
        bool known = false;
        // The kind is checked against the fixed list first, so a misspelt one gets a different
        // message from a known one that is not available.
        for (const char* k : Records::kKinds) known |= kind == k;
        if (!known) throw DriverError("unknown record kind \"" + kind + "\"");
        AppServices& app = game_.app();
        if (kind == "urls") {
            // Addresses come straight from the application services.
            const auto& urls = app.opened_urls();
            // urls_seen_ counts the addresses already copied: with 2 seen and 5 opened, entries 2,
            // 3 and 4 are added. Clearing the records leaves the counter alone, so cleared
            // addresses do not come back.
            for (std::size_t i = urls_seen_; i < urls.size(); ++i) records_.add("urls", urls[i]);
            urls_seen_ = urls.size();
        } else if (kind == "quit") {
            // Quit requests exist only as a count, so each new one becomes an empty object.
            for (int i = quits_seen_; i < app.quit_requests(); ++i) records_.add("quit", Value::object());
            quits_seen_ = app.quit_requests();
        }
        if (!records_.available(kind))
            throw DriverError("records of \"" + kind + "\" are not available in this build yet");
        // Taken before the clearing below, so the reply still holds the records that are being
        // dropped.
        Value items = records_.items(kind);
        if (r.value("clear", false)) records_.clear(kind);
        return Value{{"items", items}};
    });

    add("net", [this](const Value& r) {
        const Value& v = arg(r, "reachable");
        if (!v.is_boolean()) throw DriverError("\"reachable\" must be true or false");
        // Game::frame hands this state to the web client and the analytics service, so they see
        // the change on the next frame.
        game_.app().set_reachable(v.get<bool>());
        return Value::object();
    });

    add("clock", [this](const Value& r) {
        const std::string utc = string_arg(r, "utc");
        // The parsed date serves only as a check; the text itself is passed on.
        if (!parse_utc_date(utc))
            throw DriverError("\"utc\" must be a day that exists, as YYYY-MM-DD");
        game_.app().set_utc_date(utc);
        return Value::object();
    });

    add("screen", [this](const Value& r) {
        const Value &w = arg(r, "width"), &h = arg(r, "height");
        if (!w.is_number_integer() || !h.is_number_integer() || w.get<int>() <= 0 || h.get<int>() <= 0)
            throw DriverError("\"width\" and \"height\" must be whole numbers above 0");
        game_.app().set_screen(w.get<int>(), h.get<int>());
        // The application services and the UI each hold a screen size, so both must be set
        // together. Game::start pairs them in the same way.
        ui::set_screen(w.get<int>(), h.get<int>());
        return Value::object();
    });

    add("autopilot", [this](const Value& r) {
        if (r.contains("drive")) {
            const Value& drive = r["drive"];
            if (!drive.is_boolean()) throw DriverError("\"drive\" must be true or false");
            // Turning the drive off discards the pilot and its progress. Turning it on while one
            // is driving keeps that pilot and its counts.
            if (!drive.get<bool>()) pilot_.reset();
            else if (!pilot_) pilot_ = std::make_unique<Pilot>(game_);
        }
        // Handled after "drive", so a single request can start the pilot and give it this number.
        if (r.contains("leave_track_after")) {
            const Value& n = r["leave_track_after"];
            if (!n.is_number_integer() || n.get<int>() < 0)
                throw DriverError("\"leave_track_after\" must be a whole number of at least 0");
            if (!pilot_) throw DriverError("the autopilot is not driving");
            pilot_->leave_track_after(n.get<int>());
        }
        // A request with neither key changes nothing and only reports the state.
        if (!pilot_) return Value{{"drive", false}};
        return Value{{"drive", true},
                     {"racing", pilot_->racing()},
                     {"checkpoints", pilot_->checkpoints()},
                     {"left_track", pilot_->left_track()}};
    });

    add("quit", [this](const Value&) {
        // Only raises a flag, so this command still returns its reply like the others.
        quit_ = true;
        return Value::object();
    });
}

}  // namespace zd
