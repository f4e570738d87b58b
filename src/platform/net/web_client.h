#pragma once
// Asynchronous GET requests for the game's downloads (texts and pictures) over libcurl, on the
// main thread (pictures may decode on worker threads, see set_decode_off_thread): the game
// starts requests, calls poll() once a frame and its timed sequences wait until their request
// is done(). Nothing here ever blocks a frame.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/request.h"

namespace zd::net {

struct RequestOptions {
    double timeout_seconds = 15;
    std::size_t max_bytes = 2 << 20;  // longer answers are cut off and fail
    bool picture = false;             // decode the answer as a PNG or JPEG picture
    // A decoded picture is shrunk to this side: no view of the game shows more.
    int picture_max_side = 1024;
};

class WebClient {
public:
    using Listener = std::function<void(const std::string& url, bool ok)>;

    WebClient();
    ~WebClient();  // cancels whatever is still running
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a GET of an http, https or file address. A refused address, or a network
    // address while the network is unreachable, gives a request that is already done.
    std::shared_ptr<Request> get(std::string url, RequestOptions options = {});

    // Moves every transfer on and completes the finished ones; call once a frame.
    void poll();

    // While unreachable, http and https requests fail at once with "network unreachable";
    // file addresses (the local content) keep working.
    void set_reachable(bool reachable);
    bool reachable() const;

    // Told about every request when it completes, successful or not, from poll() or
    // cancel_all(); a request refused by get() is told of by the next poll().
    void set_listener(Listener listener);
    // Pictures decode on a worker thread and their requests end on a later poll (the window
    // game: a large picture would stall frames); off by default, so that a run with the same
    // input is the same frame for frame.
    void set_decode_off_thread(bool off_thread);

    // Every running request fails with "cancelled".
    void cancel_all();
    std::size_t in_flight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zd::net
