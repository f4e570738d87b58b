#pragma once
// The persistent queue of events waiting for the collector: a folder of batch files
// (batch-<number>.jsonl, one JSON event a line). New events are appended to the open batch;
// a sealed batch never changes again and is deleted once the collector has taken it. Every
// file found at start-up is a sealed batch of an earlier run, sent before anything newer.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics_service/append_file.h"

namespace zd::analytics {

class UploadQueue {
public:
    struct Limits {
        std::size_t batch_events = 100;  // an open batch is sealed when it holds this many
        std::size_t max_batches = 1000;  // beyond this the oldest batch is dropped
    };

    UploadQueue(std::filesystem::path folder, Limits limits);

    // Appends one event line to the open batch; false when it could not be stored.
    bool add(std::string_view line);
    // Seals the open batch, if it holds any event.
    void seal();
    std::size_t open_events() const { return open_events_; }
    std::size_t sealed_batches() const { return sealed_.size(); }

    // The oldest sealed batch, marked as in flight until finish(); empty when there is none
    // or one is in flight already.
    std::optional<std::filesystem::path> take();
    // Ends the flight: a delivered (or unsendable) batch is deleted, any other stays first
    // in line.
    void finish(bool remove);

    // The JSON array of the batch's events. Lines that are not a JSON object (a line torn by a
    // crash) are skipped; empty when nothing in the file can be sent.
    static std::optional<std::string> read_body(const std::filesystem::path& batch);

private:
    void scan();
    std::filesystem::path batch_path(std::uint64_t number) const;
    void drop_excess();

    std::filesystem::path folder_;
    Limits limits_;
    std::deque<std::filesystem::path> sealed_;  // oldest first
    bool in_flight_ = false;
    std::uint64_t next_number_ = 1;
    AppendFile open_;
    std::size_t open_events_ = 0;
};

}  // namespace zd::analytics
