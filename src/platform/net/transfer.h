#pragma once
// One running request on a curl easy handle (internal to the net library). It owns the
// handle and the answer as it arrives, and fills in the Request when the transfer ends.

#include <curl/curl.h>

#include <future>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/image.h"
#include "platform/net/request.h"
#include "platform/net/web_client.h"

namespace zd::net {

class Transfer {
public:
    // Null when curl cannot set up the handle.
    static std::unique_ptr<Transfer> start(std::shared_ptr<Request> request,
                                           const RequestOptions& options);
    // Completes a request that never reached the network.
    static void refuse(Request& request, std::string error) { request.fail(std::move(error)); }

    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* handle() const { return easy_; }
    const std::shared_ptr<Request>& request() const { return request_; }

    // Fills in the request from curl's result: status check, size cap, picture decoding. With
    // `off_thread` a picture is decoded on a worker thread: false until decoded() says done.
    bool finish(CURLcode result, bool off_thread);
    // Whether the picture's decoding has ended; the request is then filled in.
    bool decoded();

private:
    Transfer(std::shared_ptr<Request> request, const RequestOptions& options, CURL* easy);
    bool configure();
    static std::size_t on_data(char* data, std::size_t size, std::size_t count, void* self);
    std::string describe(CURLcode result) const;

    std::shared_ptr<Request> request_;
    RequestOptions options_;
    CURL* easy_;
    std::vector<std::uint8_t> body_;
    bool too_large_ = false;
    long status_ = 0;
    std::future<std::variant<Image, std::string>> decoding_;
    char error_buffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace zd::net
