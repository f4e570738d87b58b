/*
 * Splits a request address with curl's URL parser and accepts it by scheme; for a file address it
 * also extracts the local path, which check_local_file can then test on disk.
 */
#include "platform/net/address.h"

#include <curl/curl.h>

#include <memory>
#include <system_error>

namespace zd::net {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using UrlText = std::unique_ptr<char, TextDeleter>;

UrlText part(CURLU* url, CURLUPart which, unsigned flags) {
    char* text = nullptr;
    // A part the address lacks comes back as null, so callers must test before reading it.
    if (curl_url_get(url, which, &text, flags) != CURLUE_OK) return nullptr;
    return UrlText(text);
}

}  // namespace

std::variant<Address, std::string> parse_address(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return std::string("out of memory");
    const CURLUcode code =
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK) return std::string("bad address: ") + curl_url_strerror(code);

    const UrlText scheme = part(parsed.get(), CURLUPART_SCHEME, 0);
    const std::string name = scheme ? scheme.get() : "";
    Address address;
    if (name == "http") {
        address.scheme = Scheme::http;
    } else if (name == "https") {
        address.scheme = Scheme::https;
    } else if (name == "file") {
        address.scheme = Scheme::file;
        // Percent escapes are decoded to match names on disk: "/a%20b.json" becomes "/a b.json".
        const UrlText path = part(parsed.get(), CURLUPART_PATH, CURLU_URLDECODE);
        address.file = path ? path.get() : "";
    } else {
        return "scheme \"" + name + "\" is not allowed";
    }
    return address;
}

std::string check_local_file(const std::filesystem::path& file) {
    std::error_code error;
    // With an error_code the call does not throw; a missing path yields a status for which
    // exists() is false.
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return "file not found: " + file.string();
    // A pipe or device could stall the frame that reads it.
    if (!std::filesystem::is_regular_file(status)) return "not a regular file: " + file.string();
    return {};
}

}  // namespace zd::net
