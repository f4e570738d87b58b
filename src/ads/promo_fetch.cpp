/*
 * Starts web requests with fixed limits and turns a finished request into a text, a picture or an
 * error message. A request may be null: get returns null when the run has no web client, and the
 * three functions that read a request take that as a failure, so callers can pass it on untested.
 */
#include "ads/promo_fetch.h"

#include "platform/net/web_client.h"
#include "platform/text/utf8.h"

namespace zd::promo {
namespace {

constexpr std::size_t kMaxTextBytes = 64 * 1024;  // lists and links are a few hundred bytes
constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
constexpr double kTimeoutSeconds = 15;

std::shared_ptr<net::Request> get(const Engine& engine, const std::string& url, bool picture) {
    auto* web = engine.service<net::WebClient>();
    if (!web) return nullptr;
    net::RequestOptions options;
    options.timeout_seconds = kTimeoutSeconds;
    options.picture = picture;
    options.max_bytes = picture ? kMaxPictureBytes : kMaxTextBytes;
    return web->get(url, options);
}

}  // namespace

std::shared_ptr<net::Request> get_text(const Engine& engine, const std::string& url) {
    return get(engine, url, false);
}

std::shared_ptr<net::Request> get_picture(const Engine& engine, const std::string& url) {
    return get(engine, url, true);
}

bool is_plain_text(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = text::next_code_point(text, pos);
        // The replacement character is what a UTF-8 decoder gives for broken bytes, so binary
        // answers tend to end here or at the control characters below; a text that really contains
        // U+FFFD is refused too.
        if (c == text::kReplacementChar || c == 0x7f) return false;
        if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
    }
    return true;
}

std::optional<std::string> text_answer(const net::Request* request) {
    if (!request || !request->ok() || !is_plain_text(request->text())) return std::nullopt;
    return std::string(request->text());
}

Asset<Picture> picture_answer(const net::Request* request) {
    // A request can succeed and still carry no image, which gives the same empty answer as a
    // failure.
    const net::Image* image = request && request->ok() ? request->image() : nullptr;
    if (!image) return {};
    return as_asset(make_picture(image->width, image->height, image->rgba, request->url()));
}

std::string error_of(const net::Request* request) {
    if (!request) return "no web requests in this run";
    if (!request->error().empty()) return request->url() + ": " + request->error();
    return request->url() + ": not a plain text answer";
}

}  // namespace zd::promo
