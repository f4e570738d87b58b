/*
 * Carries one request through a curl handle and settles it with a success or a failure. start sets
 * the handle up, on_data gathers the body while curl runs, and finish takes curl's result. A
 * picture is decoded after that, so finish may return false; decoded must then be polled until it
 * returns true. The request is settled once either of them returns true.
 */
#include "platform/net/transfer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace zd::net {
namespace {

// A long, because curl_easy_setopt is variadic and reads this option as one.
constexpr long max_redirects = 5;

std::string seconds_text(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

}  // namespace

std::unique_ptr<Transfer> Transfer::start(std::shared_ptr<Request> request,
                                          const RequestOptions& options) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    // From here the transfer owns the handle, so a failed configure frees it through the
    // destructor. A null return leaves the request neither done nor failed.
    std::unique_ptr<Transfer> transfer(new Transfer(std::move(request), options, easy));
    if (!transfer->configure()) return nullptr;
    return transfer;
}

Transfer::Transfer(std::shared_ptr<Request> request, const RequestOptions& options, CURL* easy)
    : request_(std::move(request)), options_(options), easy_(easy) {}

// If a decode is still running on its own thread, destroying its future afterwards waits for it to
// end.
Transfer::~Transfer() {
    curl_easy_cleanup(easy_);
}

bool Transfer::configure() {
    // At least a millisecond (0 would mean none at all), at most a day.
    const double seconds = std::clamp(options_.timeout_seconds, 0.001, 86400.0);
    const long timeout_ms = std::lround(seconds * 1000);
    const auto max_bytes = static_cast<curl_off_t>(options_.max_bytes);
    bool ok = true;
    // After the first option that fails, the rest are skipped and `ok` stays false. Curl keeps the
    // pointers to this object and its error buffer, so the transfer must stay at one address while
    // the handle lives.
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, request_->url().c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server may send the game on to another server, never into the local files.
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, max_redirects);
    set(CURLOPT_TIMEOUT_MS, timeout_ms);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_MAXFILESIZE_LARGE, max_bytes);
    set(CURLOPT_USERAGENT, "Zendrift");
    set(CURLOPT_ERRORBUFFER, error_buffer_);
    set(CURLOPT_WRITEFUNCTION, &Transfer::on_data);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    return ok;
}

std::size_t Transfer::on_data(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t length = size * count;
    // Compares with the room left, so no sum can overflow: with a limit of 1000 and 900 held, a
    // block of 150 exceeds the 100 left. The body never passes the limit, so the subtraction
    // cannot wrap. This also covers answers that do not announce their length.
    if (length > transfer.options_.max_bytes - transfer.body_.size()) {
        transfer.too_large_ = true;
        return 0;  // any count other than length aborts the transfer
    }
    transfer.body_.insert(transfer.body_.end(), data, data + length);
    return length;
}

bool Transfer::finish(CURLcode result, bool off_thread) {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK) return request_->fail(describe(result), status), true;
    // File addresses have no status; an HTTP answer must be a 2xx one.
    if (status != 0 && (status < 200 || status > 299)) {
        // The body goes along with the failure, so the server's own error text can still be read
        // from the request.
        request_->fail("HTTP status " + std::to_string(status), status, std::move(body_));
        return true;
    }
    if (!options_.picture) return request_->succeed(status, std::move(body_), std::nullopt), true;

    // A large picture takes a good part of a second to decode: off the game's thread, unless
    // the run must be the same frame for frame (headless and driven runs, tests).
    status_ = status;
    // The task works on its own copy of the bytes, as body_ is moved into the request once the
    // decode is over.
    decoding_ = std::async(off_thread ? std::launch::async : std::launch::deferred,
                           [bytes = body_, side = options_.picture_max_side] {
                               auto decoded = decode_image(bytes);
                               if (auto* image = std::get_if<Image>(&decoded))
                                   shrink_to_fit(*image, side);
                               return decoded;
                           });
    // A deferred task reports itself as deferred, not as timed out, so decoded runs it right here
    // and returns true.
    return off_thread ? false : decoded();
}

bool Transfer::decoded() {
    // Nothing is pending before a decode starts or after get() has taken its result, so a further
    // call does not settle the request twice.
    if (!decoding_.valid()) return true;
    if (decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return false;
    auto decoded = decoding_.get();
    if (auto* error = std::get_if<std::string>(&decoded))
        request_->fail(std::move(*error), status_, std::move(body_));
    else
        request_->succeed(status_, std::move(body_), std::move(std::get<Image>(decoded)));
    return true;
}

std::string Transfer::describe(CURLcode result) const {
    // When on_data stops the transfer, curl reports a write error; the flag lets the message name
    // the real cause.
    if (too_large_ || result == CURLE_FILESIZE_EXCEEDED) {
        return "answer larger than " + std::to_string(options_.max_bytes) + " bytes";
    }
    switch (result) {
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out after " + seconds_text(options_.timeout_seconds);
        case CURLE_TOO_MANY_REDIRECTS:
            return "more than " + std::to_string(max_redirects) + " redirects";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "redirected to an address whose scheme is not allowed";
        default:
            break;
    }
    // Curl's buffer holds the more detailed text but may be empty, and then the general text for
    // the code is used.
    return error_buffer_[0] ? error_buffer_ : curl_easy_strerror(result);
}

}  // namespace zd::net
