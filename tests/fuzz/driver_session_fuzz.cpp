// Driver sessions: any lines sent to the automation driver of a real game (every component
// type registered, the shipped content and scenes, the saved state in a scratch folder) get
// one JSON answer each, never a crash, a hang or a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/driver.h"
#include "app/game.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/started_game.h"
#include "platform/base/json_depth.h"
#include "platform/base/paths.h"

namespace {

using zd::fuzz::require;

zd::Game& game() { return zd::fuzz::started_game(true); }

// A request the fuzzer may send but a run may not afford: thousands of frames, each a real
// physics and render step, would make every input a timeout (the driver's own limit on steps
// has its own test), and a screenshot writes a file wherever it is told to.
bool affordable(const std::string& line) {
    if (!zd::json_depth_within(line)) return true;
    const auto request = zd::Value::parse(line, nullptr, false);
    if (!request.is_object()) return true;
    const auto cmd = request.value("cmd", zd::Value());
    if (cmd == "screenshot") return false;
    if (cmd != "step") return true;
    const auto frames = request.value("frames", zd::Value(0));
    const auto seconds = request.value("seconds", zd::Value(0));
    return (!frames.is_number() || frames.get<double>() <= 120) &&
           (!seconds.is_number() || seconds.get<double>() <= 2);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zd::fuzz::quiet_log();
    if (!std::getenv("ZENDRIFT_ASSETS")) zd::set_assets_dir(ZD_SOURCE_DIR "/assets");
    game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string input, line;
    int requests = 0;
    while (std::getline(lines, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos || !affordable(line)) continue;
        input += line + "\n";
        ++requests;
    }
    std::istringstream in(input);
    std::ostringstream out;
    {
        zd::Driver driver(game());
        driver.run(in, out);
    }
    // One answer a request, each a JSON object with "ok", until a "quit" ends the session.
    std::istringstream answers(out.str());
    int answered = 0;
    for (std::string answer; std::getline(answers, answer); ++answered) {
        const auto parsed = zd::Value::parse(answer, nullptr, false);
        require(parsed.is_object() && parsed.contains("ok"), "an answer is not a JSON object");
    }
    require(answered <= requests, "more answers than requests");
    require(answered == requests || input.find("quit") != std::string::npos,
            "a request got no answer");
    return 0;
}
