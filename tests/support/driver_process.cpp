/*
 * Writes each request to the child as one line of JSON and parses the next line it prints as the
 * answer. Checks are layered: ok() calls send(), which numbers the request and calls send_line(),
 * so a stray or lost line shows up as an id mismatch.
 */
#include "support/driver_process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

namespace zd::test {

std::filesystem::path DriverProcess::executable() {
    return std::filesystem::path(ZD_BINARY_DIR) / "src" / "app" / "zendrift";
}

std::vector<std::string> DriverProcess::command(const std::filesystem::path& data_dir,
                                                std::vector<std::string> extra_args) {
    std::vector<std::string> args = {executable().string(), "--headless", "--drive", "--data-dir",
                                     data_dir.string()};
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    return args;
}

// Members initialise in declaration order, so own_dir_ tests data_dir before it is moved from, and
// data_dir_ is ready when the child's command needs it.
DriverProcess::DriverProcess(std::vector<std::string> extra_args, std::filesystem::path data_dir)
    : own_dir_(data_dir.empty()),
      data_dir_(own_dir_ ? fresh_temp_dir("zd_drive") : std::move(data_dir)),
      child_(command(data_dir_, std::move(extra_args))) {}

DriverProcess::~DriverProcess() {
    // Closing its input ends the driver; a stuck child is killed.
    child_.finish(std::chrono::seconds(2));
    // Comes after finish(), so the child is not still using the folder; a folder the caller passed
    // in stays.
    if (own_dir_) std::filesystem::remove_all(data_dir_);
}

nlohmann::json DriverProcess::send_line(const std::string& line) {
    if (!child_.write(line + "\n")) return nullptr;
    std::string answer = child_.read_line();
    if (answer.empty()) return nullptr;
    // With exceptions off, malformed text gives a discarded value, which fails send()'s
    // is_object() check just as null does.
    return nlohmann::json::parse(answer, nullptr, false);
}

nlohmann::json DriverProcess::send(nlohmann::json request) {
    request["id"] = next_id_++;
    nlohmann::json answer = send_line(request.dump());
    EXPECT_TRUE(answer.is_object()) << "no answer to " << request.dump();
    if (answer.is_object()) EXPECT_EQ(answer["id"], request["id"]);
    return answer;
}

nlohmann::json DriverProcess::ok(nlohmann::json request) {
    nlohmann::json answer = send(request);
    EXPECT_EQ(answer.value("ok", false), true) << request.dump() << " -> " << answer.dump();
    return answer;
}

int DriverProcess::wait() {
    return child_.wait();
}

void DriverProcess::kill_hard() {
    child_.kill_hard();
}

}  // namespace zd::test
