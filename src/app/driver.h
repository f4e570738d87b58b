#pragma once
// The automation driver: one JSON request per line on standard input, one JSON answer per line
// on standard output (docs/driver.md). It drives the real game, frame by frame.

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "app/autopilot_pilot.h"
#include "app/game.h"
#include "app/records.h"
#include "platform/core/reflect.h"

namespace zd {

// A request the driver refuses: its message is the answer's "error".
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    using Handler = std::function<Value(const Value& request)>;

    explicit Driver(Game& game);
    ~Driver();

    // Reads requests until end of input or "quit"; returns the process exit status.
    int run(std::istream& in, std::ostream& out);
    // Answers one request (also used in-process by tests).
    Value handle(const Value& request);
    void add(std::string command, Handler handler);
    bool quit_requested() const { return quit_; }

    Game& game() { return game_; }
    Records& records() { return records_; }

    // Argument helpers shared by the command files.
    static const Value& arg(const Value& request, const char* name);
    static std::string string_arg(const Value& request, const char* name);
    Object& object_at(const Value& request, const char* name = "path");
    Component& component_at(Object& o, const std::string& type);
    // Runs frames the way the real loop does, with the autopilot at the wheel when it is on.
    void run_frames(long frames);

private:
    void add_object_commands();
    void add_state_commands();
    void add_media_commands();
    Game& game_;
    Records records_;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::unique_ptr<Pilot> pilot_;  // while the autopilot drives
    bool quit_ = false;
    int log_listener_ = 0;
    std::size_t urls_seen_ = 0;
    int quits_seen_ = 0;
};

// Path look-ups with the "#N" suffix for objects that share a path.
Object* find_indexed(Engine& engine, std::string_view path);
std::vector<std::string> indexed_paths(Engine& engine, const std::vector<Object*>& objects);

}  // namespace zd
