#pragma once
// One POST of a JSON body to the collector at a time, on a libcurl multi handle of its own
// that poll() moves on without ever waiting. Only http and https; https checks the
// collector's certificate and name. Redirects are not followed: a collector answers itself.

#include <memory>
#include <optional>
#include <string>

namespace zd::analytics {

struct PostResult {
    bool delivered = false;  // the collector answered 2xx
    long status = 0;         // the HTTP status, 0 when no answer came
    std::string error;       // why it was not delivered
};

class CollectorPost {
public:
    CollectorPost();
    ~CollectorPost();  // abandons a running POST
    CollectorPost(const CollectorPost&) = delete;
    CollectorPost& operator=(const CollectorPost&) = delete;

    // False when the transfer could not be set up (nothing is running then).
    bool start(const std::string& url, std::string body, double timeout_seconds);
    // The outcome once the POST has ended, else empty; call once a frame.
    std::optional<PostResult> poll();
    bool busy() const;
    void cancel();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zd::analytics
