#pragma once
// Moves the upload queue to the collector, one batch at a time and oldest first, from the
// frame loop: a 2xx answer deletes the batch, anything else keeps it and waits out the
// back-off before the next try. Nothing is sent without a collector or while unreachable.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics_service/collector_post.h"
#include "platform/analytics_service/retry_backoff.h"
#include "platform/analytics_service/upload_queue.h"

namespace zd::analytics {

class Uploader {
public:
    using Clock = RetryBackoff::Clock;
    struct Timing {
        Clock::duration batch_wait = std::chrono::seconds(5);  // an unfilled batch waits for more
        double timeout_seconds = 30;                           // of one POST
    };

    Uploader(std::filesystem::path queue_folder, UploadQueue::Limits limits, Timing timing);

    // Empty turns uploads off. Returns false (and turns them off) for an address that is not
    // http or https.
    bool set_collector(std::string url);
    const std::string& collector() const { return collector_; }
    void set_reachable(bool reachable);
    bool reachable() const { return reachable_; }

    // Queues the event line while a collector is set; false when it could not be stored.
    bool add(std::string_view line, Clock::time_point now);
    // Moves the running POST on, or starts the next one when one is due; once a frame.
    void poll(Clock::time_point now);

    bool busy() const { return post_.busy(); }
    const UploadQueue& queue() const { return queue_; }
    const RetryBackoff& backoff() const { return backoff_; }

private:
    void finish(const PostResult& result, Clock::time_point now);
    void seal_if_due(Clock::time_point now);
    bool start_next(Clock::time_point now);
    void abandon();

    UploadQueue queue_;
    Timing timing_;
    CollectorPost post_;
    RetryBackoff backoff_;
    std::string collector_;
    bool reachable_ = true;
    std::optional<Clock::time_point> open_since_;  // when the open batch got its first event
};

}  // namespace zd::analytics
