/*
 * Holds at most one playing video and turns calls and elapsed time into listener callbacks. show()
 * either fills video_ or queues the placement in refused_; poll() reports the refusals first and
 * then, in windowed mode, moves the load timers and the video on. A playing video ends through
 * finish(), whether by time, skip or driver.
 */
#include "platform/adnet/ad_network.h"

#include <algorithm>

#include "platform/base/log.h"

namespace zd {

AdNetwork::AdNetwork(AdNetworkOptions options) : options_(std::move(options)) {}

void AdNetwork::initialize(std::string game_id, bool test_mode) {
    record("init", "", game_id + (test_mode ? " test" : ""));
    // An empty identifier leaves initialized_ false, so a later call with a real one can still
    // start the network.
    if (game_id.empty()) {
        log_warning("video ads: no game identifier, the network stays off");
        if (listener_) listener_->on_ad_error("no game identifier");
        return;
    }
    if (initialized_) return;  // the SDK starts once per run
    game_id_ = std::move(game_id);
    test_mode_ = test_mode;
    initialized_ = true;
    if (!options_.scripted)
        for (const auto& placement : options_.placements) begin_loading(placement);
}

void AdNetwork::set_metadata(const std::string& category, const std::string& key,
                             const std::string& value) {
    record("metadata", "", category + "." + key + "=" + value);
    metadata_[category + "." + key] = value;
}

std::optional<std::string> AdNetwork::metadata(std::string_view category,
                                               std::string_view key) const {
    auto it = metadata_.find(std::string(category) + "." + std::string(key));
    if (it == metadata_.end()) return std::nullopt;
    return it->second;
}

bool AdNetwork::is_ready(const std::string& placement) {
    auto it = ready_.find(placement);
    const bool ready = initialized_ && !video_ && it != ready_.end() && it->second;
    record("ready", placement, ready ? "true" : "false");
    return ready;
}

void AdNetwork::show(const std::string& placement) {
    record("show", placement, "");
    auto it = ready_.find(placement);
    if (!initialized_ || video_ || it == ready_.end() || !it->second) {
        refused_.push_back(placement);
        return;
    }
    AdVideo video;
    video.placement = placement;
    video.test_mode = test_mode_;
    // The count runs across all placements: with three creatives, the fourth video shows the first
    // one again.
    if (!options_.creatives.empty())
        video.creative = options_.creatives[shown_++ % options_.creatives.size()];
    // A scripted video keeps duration 0, and its placement stays ready until set_ready() changes
    // it.
    if (!options_.scripted) {
        video.duration = options_.video_seconds;
        video.skip_after = options_.skip_after_seconds;
        it->second = false;  // the next video of this placement loads while this one plays
        begin_loading(placement);
    }
    // Set before the callback, so is_ready() already answers false inside on_ad_start().
    video_ = video;
    if (listener_) listener_->on_ad_start(placement);
}

void AdNetwork::poll(double real_dt) {
    // The queue is moved out first because a listener may call show() from these callbacks; a new
    // refusal then waits for the next poll() and does not disturb the loop.
    auto refused = std::move(refused_);
    refused_.clear();
    for (const auto& placement : refused) {
        if (listener_) listener_->on_ad_error("placement \"" + placement + "\" is not ready");
        record("finish", placement, std::string(ad_result_name(AdResult::failed)));
        if (listener_) listener_->on_ad_finish(placement, AdResult::failed);
    }
    if (options_.scripted) return;
    advance_loading(real_dt);
    if (video_) {
        video_->elapsed += real_dt;
        if (video_->elapsed >= video_->duration) finish(AdResult::finished);
    }
}

// A scripted video has elapsed and skip_after both at 0, so it can be skipped at once.
bool AdNetwork::skip() {
    if (!video_ || !video_->can_skip()) return false;
    finish(AdResult::skipped);
    return true;
}

void AdNetwork::set_ready(const std::string& placement, bool ready) {
    ready_[placement] = ready;
    if (ready && listener_) listener_->on_ad_ready(placement);
}

bool AdNetwork::deliver_finish(AdResult result) {
    if (!video_) return false;
    finish(result);
    return true;
}

// The list grows until clear_calls() empties it.
void AdNetwork::record(std::string op, std::string placement, std::string detail) {
    calls_.push_back({std::move(op), std::move(placement), std::move(detail)});
    if (call_listener_) call_listener_(calls_.back());
}

// Needs a playing video. The placement is copied and video_ emptied before the callback, so a
// listener can show another ready placement from on_ad_finish().
void AdNetwork::finish(AdResult result) {
    const std::string placement = video_->placement;
    video_.reset();
    record("finish", placement, std::string(ad_result_name(result)));
    if (listener_) listener_->on_ad_finish(placement, result);
}

void AdNetwork::begin_loading(const std::string& placement) {
    // One timer per placement: loading again replaces the old timer and starts from the full
    // load_seconds.
    std::erase_if(loading_, [&](const Loading& l) { return l.placement == placement; });
    loading_.push_back({placement, options_.load_seconds});
}

void AdNetwork::advance_loading(double real_dt) {
    // Loaded placements are reported only after the timers are cleaned up, because on_ad_ready()
    // may lead to show() and begin_loading(), which change loading_ and would break the loop
    // above.
    std::vector<std::string> loaded;
    for (auto& l : loading_) {
        l.seconds_left -= real_dt;
        if (l.seconds_left <= 0) loaded.push_back(l.placement);
    }
    std::erase_if(loading_, [](const Loading& l) { return l.seconds_left <= 0; });
    for (const auto& placement : loaded) set_ready(placement, true);
}

}  // namespace zd
