/*
 * Keeps event lines in numbered files and hands them back oldest first. add() fills the open file,
 * seal() moves it to the back of sealed_, take() lends out the front one, and finish() deletes it
 * or leaves it for another try. While in_flight_ is set the front of sealed_ must not change,
 * since finish() acts on whatever is first. read_body() turns a taken file into the text to send
 * and changes no queue state.
 */
#include "platform/analytics_service/upload_queue.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/json_depth.h"
#include "platform/base/log.h"

namespace zd::analytics {
namespace {

constexpr std::string_view prefix = "batch-";
constexpr std::string_view suffix = ".jsonl";
// A hundred events of a few hundred bytes; a larger file is not one this game wrote.
constexpr std::size_t kMaxBatchBytes = std::size_t(4) << 20;

// The number in "batch-<number>.jsonl", or empty for any other name.
std::optional<std::uint64_t> batch_number(const std::string& name) {
    // Prefix and suffix are 6 characters each, so a name needs at least 13; "batch-.jsonl" has 12
    // and no number.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return std::nullopt;
    }
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // The digits must fill the whole gap: "batch-12x.jsonl" stops at the x and is refused, as is a
    // number too large for 64 bits.
    if (error != std::errc() || end != last) return std::nullopt;
    return number;
}

void remove_file(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    // A file that is already gone is not an error and gives no warning.
    if (error) log_warning("analytics queue: cannot remove " + file.string());
}

}  // namespace

UploadQueue::UploadQueue(std::filesystem::path folder, Limits limits)
    : folder_(std::move(folder)), limits_(limits) {
    scan();
}

void UploadQueue::scan() {
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> found;
    std::error_code error;
    // A folder that is missing or cannot be opened yields no entries, so the queue simply starts
    // empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (auto number = batch_number(entry.path().filename().string())) {
            found.emplace_back(*number, entry.path());
        }
    }
    // Directory order is unspecified. Sorting by the parsed number puts 9 before 10 even in names
    // without leading zeros.
    std::sort(found.begin(), found.end());
    for (auto& [number, path] : found) sealed_.push_back(std::move(path));
    if (found.empty()) return;
    // Numbering continues past the highest file found: with 3 and 7 on disk the next is 8, so new
    // events never get appended to an old batch. The loop above moved only the paths, so the
    // number is still readable.
    next_number_ = found.back().first + 1;
    log_info("analytics queue: batches left from an earlier run: " + std::to_string(found.size()));
}

std::filesystem::path UploadQueue::batch_path(std::uint64_t number) const {
    char name[48];
    // Twenty digits hold the largest 64-bit number, so names sort like their numbers; the 32
    // characters and the terminator fit the buffer.
    std::snprintf(name, sizeof name, "batch-%020llu.jsonl",
                  static_cast<unsigned long long>(number));
    return folder_ / name;
}

bool UploadQueue::add(std::string_view line) {
    if (!open_.is_open()) {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (!open_.open(batch_path(next_number_))) return false;
        // The number advances only once the file is open, so a failed open tries the same name at
        // the next event.
        ++next_number_;
    }
    if (!open_.append_line(line)) return false;
    // Only stored lines count towards the limit. With a limit of 100, the hundredth line seals the
    // batch and the next event opens a new file.
    if (++open_events_ >= limits_.batch_events) seal();
    return true;
}

void UploadQueue::seal() {
    if (!open_.is_open()) return;
    const auto path = open_.path();
    open_.close();
    // A file can be open without any event when its first append failed; it is deleted instead of
    // queued.
    if (open_events_ == 0) {
        remove_file(path);
        return;
    }
    open_events_ = 0;
    sealed_.push_back(path);
    drop_excess();
}

void UploadQueue::drop_excess() {
    while (sealed_.size() > limits_.max_batches) {
        // The batch in flight is first in line and stays; the next oldest goes.
        const auto victim = sealed_.begin() + (in_flight_ ? 1 : 0);
        // Reached when the batch in flight is the only one left, which may then exceed a limit of
        // 0. Otherwise, with a limit of 2 and batches 4, 5, 6 where 4 is in flight, 5 is dropped.
        if (victim == sealed_.end()) return;
        log_warning("analytics queue: full, dropping " + victim->filename().string());
        remove_file(*victim);
        sealed_.erase(victim);
    }
}

std::optional<std::filesystem::path> UploadQueue::take() {
    if (in_flight_ || sealed_.empty()) return std::nullopt;
    in_flight_ = true;
    // The path stays in sealed_, so a batch that is not delivered needs no putting back.
    return sealed_.front();
}

void UploadQueue::finish(bool remove) {
    if (!in_flight_) return;
    in_flight_ = false;
    if (!remove) return;
    remove_file(sealed_.front());
    sealed_.pop_front();
}

std::optional<std::string> UploadQueue::read_body(const std::filesystem::path& batch) {
    std::string error;
    const auto text = read_regular_file(batch, error, kMaxBatchBytes);
    if (!text) {
        log_warning("analytics queue: dropped " + batch.filename().string() + ", which " + error);
        return std::nullopt;
    }
    std::istringstream in(*text);
    nlohmann::json events = nlohmann::json::array();
    std::size_t skipped = 0;
    for (std::string line; std::getline(in, line);) {
        // A line nested too deeply becomes null and one that fails to parse becomes a discarded
        // value, without an exception. Neither is an object, so both are counted as skipped below.
        auto event = json_depth_within(line) ? nlohmann::json::parse(line, nullptr, false)
                                             : nlohmann::json();
        if (event.is_object()) {
            events.push_back(std::move(event));
        } else if (!line.empty()) {
            ++skipped;
        }
    }
    if (skipped > 0) {
        log_warning("analytics queue: damaged lines skipped in " + batch.filename().string() +
                    ": " + std::to_string(skipped));
    }
    if (events.empty()) return std::nullopt;
    // Compact output; invalid UTF-8 is replaced, where the default handler would throw.
    return events.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zd::analytics
