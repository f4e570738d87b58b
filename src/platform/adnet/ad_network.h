#pragma once
// The video-ad network: our own local implementation of the SDK the game talks to. The game
// initialises it with a game identifier and a test flag, asks whether a placement is ready,
// shows a placement and hears exactly one finish (finished, skipped or failed) for every show.
// A consent metadata entry (category "gdpr", key "consent") reaches it before initialisation.
//
// Two ways of running:
// - windowed: the placements named in the deployment settings load a little while after
//   initialisation (and again after each show); a shown video is a full-screen overlay with
//   its own countdown and a skip button (video() is the state the overlay view draws);
// - scripted (headless runs, tests, the automation driver): a placement is ready only once
//   set_ready() says so, and a shown video plays until deliver_finish() ends it.
// Every call is recorded for the driver's "ads" records. Main thread only: poll() once a frame.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adnet/ad_creatives.h"
#include "platform/adnet/ad_result.h"

namespace zd {

// The network's callbacks, on the main thread. Errors and finishes never come from inside
// show(), so a caller may finish its own bookkeeping after showing.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void on_ad_ready(const std::string& /*placement*/) {}
    virtual void on_ad_error(const std::string& /*message*/) {}
    virtual void on_ad_start(const std::string& /*placement*/) {}
    virtual void on_ad_finish(const std::string& placement, AdResult result) = 0;
};

struct AdNetworkOptions {
    bool scripted = true;
    std::vector<std::string> placements;  // windowed: the placements that load
    double load_seconds = 2;              // windowed: from initialise (or a show) to ready
    double video_seconds = 10;            // windowed: length of a video
    double skip_after_seconds = 5;        // windowed: the skip button appears after this
    std::vector<AdCreative> creatives;    // what the videos show, in turn
};

// One call the game made, or one callback it heard, for the driver.
struct AdCall {
    std::string op;         // "init", "metadata", "ready", "show", "finish"
    std::string placement;  // empty for "init" and "metadata"
    std::string detail;     // game id and test flag, "category.key=value", the answer, the result
};

// The video on screen.
struct AdVideo {
    std::string placement;
    double duration = 0;    // 0 while scripted: it plays until the driver ends it
    double elapsed = 0;     // real seconds
    double skip_after = 0;  // seconds
    bool test_mode = false;
    std::optional<AdCreative> creative;  // the game it shows, when the network has any
    bool can_skip() const { return elapsed >= skip_after; }
    double remaining() const { return duration > elapsed ? duration - elapsed : 0; }
};

class AdNetwork {
public:
    using CallListener = std::function<void(const AdCall&)>;

    explicit AdNetwork(AdNetworkOptions options = {});

    // The one listener, as the SDK has it; null removes it.
    void set_listener(AdListener* listener) { listener_ = listener; }
    AdListener* listener() const { return listener_; }

    void initialize(std::string game_id, bool test_mode);
    bool initialized() const { return initialized_; }
    const std::string& game_id() const { return game_id_; }
    bool test_mode() const { return test_mode_; }

    void set_metadata(const std::string& category, const std::string& key,
                      const std::string& value);
    std::optional<std::string> metadata(std::string_view category, std::string_view key) const;

    // False before initialisation and while a video plays.
    bool is_ready(const std::string& placement);
    // Plays the placement. A placement that is not ready (or a show while another video
    // plays) is refused: an error and a "failed" finish follow on the next poll().
    void show(const std::string& placement);
    const std::optional<AdVideo>& video() const { return video_; }

    // Moves loading and the video on by `real_dt` seconds and delivers queued callbacks.
    void poll(double real_dt);
    // The overlay's skip button: ends the video as skipped once skipping is allowed.
    bool skip();

    // Driver hooks. set_ready marks a placement ready or not ready (the windowed loading goes
    // on as well); deliver_finish ends the video on screen with that result (false, and
    // nothing happens, when no video plays).
    void set_ready(const std::string& placement, bool ready);
    bool deliver_finish(AdResult result);

    const std::vector<AdCall>& calls() const { return calls_; }
    void clear_calls() { calls_.clear(); }
    void set_call_listener(CallListener listener) { call_listener_ = std::move(listener); }
    const AdNetworkOptions& options() const { return options_; }

private:
    struct Loading {
        std::string placement;
        double seconds_left = 0;
    };
    void record(std::string op, std::string placement, std::string detail);
    void finish(AdResult result);
    void begin_loading(const std::string& placement);
    void advance_loading(double real_dt);

    AdNetworkOptions options_;
    AdListener* listener_ = nullptr;
    bool initialized_ = false;
    std::string game_id_;
    bool test_mode_ = false;
    std::map<std::string, std::string, std::less<>> metadata_;  // "category.key" -> value
    std::map<std::string, bool, std::less<>> ready_;
    std::vector<Loading> loading_;
    std::optional<AdVideo> video_;
    std::vector<std::string> refused_;  // placements whose failed finish is still to come
    std::vector<AdCall> calls_;
    CallListener call_listener_;
    std::size_t shown_ = 0;  // videos shown so far: the next creative
};

}  // namespace zd
