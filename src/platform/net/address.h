#pragma once
// Reading a request address before anything is sent (internal to the net library).

#include <filesystem>
#include <string>
#include <variant>

namespace zd::net {

enum class Scheme { http, https, file };

struct Address {
    Scheme scheme = Scheme::http;
    std::filesystem::path file;  // the local path of a file address
};

// The scheme of an absolute address (http, https or file), or why the address is refused.
std::variant<Address, std::string> parse_address(const std::string& url);

// Empty when the file address can be read without blocking: a regular file that exists.
std::string check_local_file(const std::filesystem::path& file);

}  // namespace zd::net
