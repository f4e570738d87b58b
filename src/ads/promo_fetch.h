#pragma once
// Downloads of cross-promotion texts and pictures through the platform's web client. Answers
// are bounded (time-out, size cap); a text answer counts only when it is plain text, so broken
// or binary server data leaves the game's slots empty.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/net/request.h"
#include "platform/ui/picture.h"

namespace zd::promo {

// Null without a web client (the request then counts as failed).
std::shared_ptr<net::Request> get_text(const Engine& engine, const std::string& url);
std::shared_ptr<net::Request> get_picture(const Engine& engine, const std::string& url);

// The text of a successful answer made of printable text (line breaks and tabs allowed);
// nullopt otherwise.
std::optional<std::string> text_answer(const net::Request* request);
// The picture of a successful picture answer, or an empty asset.
Asset<Picture> picture_answer(const net::Request* request);
// The request's error text, for the debug log.
std::string error_of(const net::Request* request);

bool is_plain_text(std::string_view text);

}  // namespace zd::promo
