/*
 * Runs GET requests on one curl multi handle that moves on only when poll() is called. get()
 * either files a started Transfer under its easy handle or completes the request at once into the
 * refused list. poll() lets curl work, then collect_finished() gathers the refused, finished and
 * decoded requests and report() tells the listener of each. A Transfer whose picture is still
 * being decoded moves from the transfers map to the decoding list, so it outlives its time on the
 * network.
 */
#include "platform/net/web_client.h"

#include <curl/curl.h>

#include <unordered_map>
#include <vector>

#include "platform/base/log.h"
#include "platform/net/address.h"
#include "platform/net/transfer.h"

namespace zd::net {
namespace {

void init_curl_once() {
    // The static runs curl's global setup on the first call only; later clients reuse its result,
    // and after a failure each of them logs again.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) log_error("web requests: curl could not be initialised");
}

// The reason a request cannot start, or empty when it may go ahead.
std::string refusal(const std::string& url, bool reachable) {
    auto parsed = parse_address(url);
    if (auto* error = std::get_if<std::string>(&parsed)) return *error;
    const auto& address = std::get<Address>(parsed);
    // Tested before reachability, so a file address still works while the network is down.
    if (address.scheme == Scheme::file) return check_local_file(address.file);
    if (!reachable) return "network unreachable";
    return {};
}

}  // namespace

struct WebClient::Impl {
    CURLM* multi = nullptr;
    // Keyed by easy handle, because that is how curl's completion message names a transfer.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
    std::vector<std::unique_ptr<Transfer>> decoding;  // done on the network, picture decoding
    bool decode_off_thread = false;
    bool reachable = true;
    Listener listener;
    std::vector<std::shared_ptr<Request>> refused;  // reported by the next poll()

    void report(const Request& request) const {
        if (!request.ok()) {
            log_debug("web request failed: " + request.url() + ": " + request.error());
        }
        // A copy, so the listener may replace itself.
        if (Listener copy = listener) copy(request.url(), request.ok());
    }

    // Done at once, but heard of in poll() like every other request, so a listener never
    // runs inside get().
    std::shared_ptr<Request> refuse(std::shared_ptr<Request> request, std::string error) {
        Transfer::refuse(*request, std::move(error));
        refused.push_back(request);
        return request;
    }

    std::vector<std::shared_ptr<Request>> collect_finished() {
        std::vector<std::shared_ptr<Request>> finished = std::move(refused);
        // A moved-from vector has no promised content, so it is emptied explicitly.
        refused.clear();
        int queued = 0;
        while (CURLMsg* message = multi ? curl_multi_info_read(multi, &queued) : nullptr) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* handle = message->easy_handle;  // the message dies with the handle's removal
            const CURLcode result = message->data.result;
            auto found = transfers.find(handle);
            if (found == transfers.end()) continue;
            // The handle must leave the multi handle before the Transfer that owns it can be
            // destroyed.
            curl_multi_remove_handle(multi, handle);
            if (found->second->finish(result, decode_off_thread))
                finished.push_back(found->second->request());
            else
                decoding.push_back(std::move(found->second));
            // If decoding goes on, the Transfer was moved out above and this drops just an empty
            // entry.
            transfers.erase(found);
        }
        // Also looks at transfers added by the loop above. The request is shared, so it outlives
        // its erased Transfer.
        std::erase_if(decoding, [&](const std::unique_ptr<Transfer>& transfer) {
            if (!transfer->decoded()) return false;
            finished.push_back(transfer->request());
            return true;
        });
        return finished;
    }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {
    init_curl_once();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) log_error("web requests: curl could not start a transfer set");
}

WebClient::~WebClient() {
    impl_->listener = nullptr;  // the game objects listening may already be gone
    // Must precede the multi handle's cleanup, since it removes the running handles from it.
    cancel_all();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<Request> WebClient::get(std::string url, RequestOptions options) {
    auto request = std::make_shared<Request>(std::move(url));
    if (std::string error = refusal(request->url(), impl_->reachable); !error.empty()) {
        return impl_->refuse(std::move(request), std::move(error));
    }
    // The request is copied, not moved: it is still needed for a refusal and as the result.
    auto transfer = Transfer::start(request, options);
    if (!impl_->multi || !transfer ||
        curl_multi_add_handle(impl_->multi, transfer->handle()) != CURLM_OK) {
        return impl_->refuse(std::move(request), "the request could not be started");
    }
    CURL* handle = transfer->handle();
    impl_->transfers.emplace(handle, std::move(transfer));
    return request;
}

void WebClient::poll() {
    // With no transfers curl is skipped, but refused and decoding requests are still collected
    // below.
    if (impl_->multi && !impl_->transfers.empty()) {
        // The zero timeout makes this return at once instead of waiting for network activity.
        curl_multi_poll(impl_->multi, nullptr, 0, 0, nullptr);
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
    }
    // Listeners run last: they may start or cancel requests.
    for (const auto& request : impl_->collect_finished()) impl_->report(*request);
}

void WebClient::set_reachable(bool reachable) {
    impl_->reachable = reachable;
}
bool WebClient::reachable() const {
    return impl_->reachable;
}

void WebClient::set_decode_off_thread(bool off_thread) {
    // Read when a transfer finishes, so it also affects requests already running.
    impl_->decode_off_thread = off_thread;
}

void WebClient::set_listener(Listener listener) {
    impl_->listener = std::move(listener);
}

void WebClient::cancel_all() {
    // Requests refused earlier keep their own error and are reported here, not again by the next
    // poll().
    std::vector<std::shared_ptr<Request>> cancelled = std::move(impl_->refused);
    impl_->refused.clear();
    for (auto& [handle, transfer] : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, handle);
        Transfer::refuse(*transfer->request(), "cancelled");
        cancelled.push_back(transfer->request());
    }
    impl_->transfers.clear();
    for (auto& transfer : impl_->decoding) {
        Transfer::refuse(*transfer->request(), "cancelled");
        cancelled.push_back(transfer->request());
    }
    impl_->decoding.clear();  // each waits for its decoding to end
    // Reported once the containers are empty, so a request started by a listener is not cancelled
    // along with the old ones.
    for (const auto& request : cancelled) impl_->report(*request);
}

std::size_t WebClient::in_flight() const {
    return impl_->transfers.size() + impl_->decoding.size();
}

}  // namespace zd::net
