/*
 * Posts one body at a time over HTTP without blocking, through curl's multi interface. start()
 * configures an easy handle and adds it to the transfer set, and each poll() does the work that is
 * ready. The poll() that sees the transfer end returns its result and releases the handle. A
 * non-null easy handle is what marks the object busy, so completion, failed starts and cancelling
 * all go through release(), while the transfer set lives until destruction.
 */
#include "platform/analytics_service/collector_post.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"

namespace zd::analytics {
namespace {

constexpr std::size_t max_answer_bytes = 64 * 1024;  // the answer is not read, only bounded

void init_curl_once() {
    // The static makes the global initialisation run once, however many objects are constructed.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) log_error("analytics upload: curl could not be initialised");
}

std::size_t discard_answer(char*, std::size_t size, std::size_t count, void* received) {
    auto& total = *static_cast<std::size_t*>(received);
    total += size * count;
    // Returning less than was offered makes curl stop with CURLE_WRITE_ERROR, which result() does
    // not treat as a failure by itself. A total of exactly 65536 bytes is still accepted.
    return total > max_answer_bytes ? 0 : size * count;
}

}  // namespace

struct CollectorPost::Impl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t received = 0;
    char error_buffer[CURL_ERROR_SIZE] = {};

    // curl keeps pointers to body, received and error_buffer without copying them, so they must
    // stay in place until release().
    bool configure(const std::string& url, double timeout_seconds) {
        // The lower bound matters because curl reads a timeout of 0 as no limit: 0 becomes 1 ms,
        // while 30 becomes 30000 ms.
        const long timeout_ms = std::lround(std::clamp(timeout_seconds, 0.001, 3600.0) * 1000);
        headers = curl_slist_append(nullptr, "Content-Type: application/json");
        // No "Expect: 100-continue" round trip: a batch is small.
        curl_slist* more = headers ? curl_slist_append(headers, "Expect:") : nullptr;
        // Appending returns the head of the same list, so headers still owns both entries; null
        // means the append failed.
        bool ok = more != nullptr;
        auto set = [&](CURLoption option, auto value) {
            // After the first failure the remaining options are skipped and configure() returns
            // false.
            ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
        };
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 0L);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_TIMEOUT_MS, timeout_ms);
        set(CURLOPT_USERAGENT, "Zendrift");
        set(CURLOPT_HTTPHEADER, headers);
        set(CURLOPT_POSTFIELDS, body.c_str());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        set(CURLOPT_ERRORBUFFER, error_buffer);
        set(CURLOPT_WRITEFUNCTION, &discard_answer);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&received));
        return ok;
    }

    PostResult result(CURLcode code) const {
        PostResult result;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        // A write error falls through to the status check, since it can come from cutting off a
        // long answer. Redirects are not followed, so a 302 is reported as an error.
        if (code != CURLE_OK && code != CURLE_WRITE_ERROR) {
            result.error = error_buffer[0] ? error_buffer : curl_easy_strerror(code);
        } else if (result.status < 200 || result.status > 299) {
            result.error = "HTTP status " + std::to_string(result.status);
        } else {
            result.delivered = true;  // a long answer cut off still means the batch arrived
        }
        return result;
    }

    void release() {
        if (easy) {
            // The easy handle must leave the set before it is cleaned up, and the header list is
            // freed only after the handle that uses it.
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
        easy = nullptr;
        headers = nullptr;
        body.clear();
        received = 0;
        error_buffer[0] = '\0';
    }
};

CollectorPost::CollectorPost() : impl_(std::make_unique<Impl>()) {
    init_curl_once();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) log_error("analytics upload: curl could not start a transfer set");
}

CollectorPost::~CollectorPost() {
    // The running transfer is detached before the set is destroyed.
    cancel();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

bool CollectorPost::start(const std::string& url, std::string body, double timeout_seconds) {
    if (busy() || !impl_->multi) return false;
    impl_->easy = curl_easy_init();
    // The body must be in place before configure() hands curl its address and size.
    impl_->body = std::move(body);
    if (!impl_->easy || !impl_->configure(url, timeout_seconds) ||
        curl_multi_add_handle(impl_->multi, impl_->easy) != CURLM_OK) {
        // Releasing the handle here makes busy() false again, so another start() can be tried.
        cancel();
        return false;
    }
    return true;
}

std::optional<PostResult> CollectorPost::poll() {
    if (!busy()) return std::nullopt;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE || message->easy_handle != impl_->easy) continue;
        // The result is built first because release() frees the handle and clears the error text
        // it reads.
        PostResult result = impl_->result(message->data.result);
        impl_->release();
        return result;
    }
    return std::nullopt;
}

bool CollectorPost::busy() const {
    return impl_->easy != nullptr;
}

void CollectorPost::cancel() {
    impl_->release();
}

}  // namespace zd::analytics
