/*
 * Drives uploads from poll(): a running POST is moved on first and its result settles both the
 * queue and the back-off, then the next batch starts if the collector, reachability and back-off
 * allow it. Each running POST has one batch in flight in queue_, so whatever ends the POST must
 * also call the queue's finish(), or take() would give nothing more.
 */
#include "platform/analytics_service/uploader.h"

#include <variant>

#include "platform/base/log.h"
#include "platform/net/address.h"

namespace zd::analytics {
namespace {

// Why the address cannot be a collector, or empty.
std::string collector_refusal(const std::string& url) {
    auto parsed = net::parse_address(url);
    if (auto* error = std::get_if<std::string>(&parsed)) return *error;
    if (std::get<net::Address>(parsed).scheme == net::Scheme::file) {
        return "only http and https collectors";
    }
    return {};
}

}  // namespace

Uploader::Uploader(std::filesystem::path queue_folder, UploadQueue::Limits limits, Timing timing)
    : queue_(std::move(queue_folder), limits), timing_(timing) {}

bool Uploader::set_collector(std::string url) {
    if (url == collector_) return true;
    // A running POST still goes to the old address; its batch returns to the queue for the next
    // collector.
    abandon();
    collector_.clear();
    backoff_.succeeded();  // a new collector deserves a fresh start
    if (url.empty()) return true;
    // The address itself is not logged: it may carry an access key.
    if (std::string error = collector_refusal(url); !error.empty()) {
        log_warning("analytics: collector address refused: " + error);
        return false;
    }
    collector_ = std::move(url);
    return true;
}

void Uploader::set_reachable(bool reachable) {
    reachable_ = reachable;
    if (!reachable) abandon();
}

bool Uploader::add(std::string_view line, Clock::time_point now) {
    // Without a collector the line is dropped, yet this counts as success.
    if (collector_.empty()) return true;
    const bool stored = queue_.add(line);
    // The event that fills a batch also seals it and leaves the count at 0, so the wait starts
    // afresh with the next event.
    if (queue_.open_events() == 0) {
        open_since_.reset();
    } else if (!open_since_) {
        open_since_ = now;
    }
    return stored;
}

void Uploader::poll(Clock::time_point now) {
    if (post_.busy()) {
        const auto result = post_.poll();
        if (!result) return;
        // Control goes on from here: a success can start the next batch in the same frame, while a
        // failure has just moved the next try past now.
        finish(*result, now);
    }
    if (!collector_.empty() && reachable_ && backoff_.ready(now)) start_next(now);
}

void Uploader::finish(const PostResult& result, Clock::time_point now) {
    queue_.finish(result.delivered);
    if (result.delivered) return backoff_.succeeded();
    backoff_.failed(now);
    const auto wait = std::chrono::duration_cast<std::chrono::seconds>(backoff_.delay());
    log_debug("analytics upload failed (" + result.error + "), next try in " +
              std::to_string(wait.count()) + " s");
}

void Uploader::seal_if_due(Clock::time_point now) {
    // While sealed batches wait, the open one keeps filling. Otherwise, with a wait of 5 s, a
    // batch begun at 10 s is sealed by the first call from 15 s on that is free to send.
    if (queue_.sealed_batches() > 0 || !open_since_) return;
    if (now - *open_since_ < timing_.batch_wait) return;
    queue_.seal();
    open_since_.reset();
}

bool Uploader::start_next(Clock::time_point now) {
    seal_if_due(now);
    // Each pass that continues has deleted one batch, so the loop ends.
    while (auto batch = queue_.take()) {
        auto body = UploadQueue::read_body(*batch);
        if (!body) {
            queue_.finish(true);  // nothing in it can ever be sent
            continue;
        }
        if (post_.start(collector_, std::move(*body), timing_.timeout_seconds)) return true;
        finish({.error = "the upload could not be started"}, now);
        return false;
    }
    return false;
}

void Uploader::abandon() {
    if (!post_.busy()) return;
    post_.cancel();
    queue_.finish(false);
}

}  // namespace zd::analytics
