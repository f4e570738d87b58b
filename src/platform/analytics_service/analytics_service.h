#pragma once
// The analytics service the game reports its events to. Every event is stamped (UTC time,
// session id, install id, sequence number), appended at once to the local log
// <data dir>/analytics/events.jsonl and, while a collector address is set, to the persistent
// upload queue <data dir>/analytics/queue/ before custom_event() returns. poll(), once a
// frame, POSTs the queue to the collector in batches (a JSON array of events) without ever
// blocking; a failed batch is kept and retried after an exponential back-off. Main thread only.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics_service/analytics_event.h"
#include "platform/analytics_service/standard_events.h"

namespace zd {

namespace analytics {
class EventLog;
class Uploader;
}  // namespace analytics

struct AnalyticsOptions {
    std::filesystem::path data_dir;              // default_data_dir() when empty
    std::uintmax_t log_limit_bytes = 4 << 20;    // events.jsonl rotates before passing this
    std::size_t batch_events = 100;              // the most events one POST carries
    std::size_t max_queued_batches = 1000;       // beyond this the oldest batch is dropped
    std::chrono::milliseconds batch_wait{5000};  // a batch not yet full waits this long
    double upload_timeout_seconds = 30;
    // The clock of batching and back-off; the steady clock when empty (tests drive their own).
    std::function<std::chrono::steady_clock::time_point()> clock;
    // Another copy of the game owns the data folder and its queue: this run queues in a folder
    // of its own, removed when it ends, so that no batch is sent twice.
    bool folder_owned_elsewhere = false;
};

class AnalyticsService {
public:
    using Listener = std::function<void(const AnalyticsRecord&)>;

    explicit AnalyticsService(AnalyticsOptions options = {});
    ~AnalyticsService();  // a running upload is dropped; its batch is sent next run
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // An event without a name is refused with a log line; every other one is recorded, logged
    // and, with a collector set, queued.
    void custom_event(std::string name, AnalyticsParams params = {});
    StandardEvents& standard_events() { return standard_; }

    // An http or https address, or empty for none. Anything else is refused with a log line
    // and leaves no collector. Returns whether the address was taken.
    bool set_collector(std::string url);
    const std::string& collector() const;
    // While unreachable nothing is sent (a running upload is abandoned and kept for later).
    void set_reachable(bool reachable);
    bool reachable() const;
    // Moves the uploads on without waiting; once a frame.
    void poll();

    // Every event of this run, in order, as the game sent it.
    const std::vector<AnalyticsRecord>& records() const { return records_; }
    void clear_records() { records_.clear(); }
    // Told about each event as it is sent (the automation driver records through it).
    void set_listener(Listener listener) { listener_ = std::move(listener); }

    const std::string& session_id() const { return session_id_; }
    const std::string& install_id() const { return install_id_; }
    std::filesystem::path folder() const { return folder_; }
    const std::filesystem::path& queue_folder() const { return queue_folder_; }
    // Batches waiting for the collector, the one being filled included.
    std::size_t queued_batches() const;
    bool uploading() const;

private:
    std::chrono::steady_clock::time_point now() const;
    void store(const AnalyticsEvent& event);

    std::filesystem::path folder_;
    std::function<std::chrono::steady_clock::time_point()> clock_;
    std::string session_id_;
    std::string install_id_;
    std::uint64_t sequence_ = 0;
    std::filesystem::path queue_folder_;
    bool private_queue_ = false;
    std::unique_ptr<analytics::EventLog> log_;
    std::unique_ptr<analytics::Uploader> uploader_;
    StandardEvents standard_{*this};
    std::vector<AnalyticsRecord> records_;
    Listener listener_;
    bool queue_failing_ = false;
};

}  // namespace zd
