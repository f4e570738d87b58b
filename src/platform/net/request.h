#pragma once
// One web request, shared between the client that runs it and the game code that awaits it
// (a timed sequence polls done() each frame). Once done() it never changes again.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/image.h"

namespace zd::net {

class Request {
public:
    explicit Request(std::string url);

    bool done() const { return done_; }
    // The transfer finished, the status (for http and https) was 2xx and a picture decoded.
    bool ok() const { return ok_; }
    // Why the request failed, in plain words; empty while running and on success.
    const std::string& error() const { return error_; }
    // The HTTP status of the answer; 0 before it arrives and for file addresses.
    long status() const { return status_; }
    const std::string& url() const { return url_; }

    std::string_view text() const;
    std::span<const std::uint8_t> bytes() const { return body_; }
    // The decoded picture of a successful picture request, else null.
    const Image* image() const { return image_ ? &*image_ : nullptr; }

private:
    friend class Transfer;  // the only writer

    void succeed(long status, std::vector<std::uint8_t> body, std::optional<Image> image);
    void fail(std::string error, long status = 0, std::vector<std::uint8_t> body = {});

    std::string url_;
    bool done_ = false;
    bool ok_ = false;
    std::string error_;
    long status_ = 0;
    std::vector<std::uint8_t> body_;
    std::optional<Image> image_;
};

}  // namespace zd::net
