/*
 * Stores a request's outcome; the first succeed or fail settles it and later calls change nothing.
 */
#include "platform/net/request.h"

namespace zd::net {

Request::Request(std::string url) : url_(std::move(url)) {}

// A view into body_, not a copy, so it must not outlive the request.
std::string_view Request::text() const {
    return {reinterpret_cast<const char*>(body_.data()), body_.size()};
}

void Request::succeed(long status, std::vector<std::uint8_t> body, std::optional<Image> image) {
    if (done_) return;
    done_ = true;
    ok_ = true;
    status_ = status;
    body_ = std::move(body);
    image_ = std::move(image);
}

// ok_ stays false, yet the body of a failed answer remains readable.
void Request::fail(std::string error, long status, std::vector<std::uint8_t> body) {
    if (done_) return;
    done_ = true;
    error_ = std::move(error);
    status_ = status;
    body_ = std::move(body);
}

}  // namespace zd::net
