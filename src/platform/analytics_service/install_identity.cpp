/*
 * Makes random UUIDs, checks their text form and keeps one in a file across runs.
 * load_install_id() returns the stored text when is_uuid() accepts it; otherwise it makes a new id
 * and returns that whether or not it could be stored.
 */
#include "platform/analytics_service/install_identity.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/base/log.h"

namespace zd::analytics {

std::string random_uuid() {
    // Seeded on the first call only; later calls just advance the engine. They share it without a
    // lock, so calls must not overlap.
    static std::mt19937_64 engine{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::uint64_t high = engine();
    std::uint64_t low = engine();
    // Bits 12 to 15 are the first digit of the third group: ABCD becomes 4BCD.
    high = (high & ~0xF000ULL) | 0x4000ULL;      // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    low = (low & ~(3ULL << 62)) | (2ULL << 62);  // RFC 4122 variant
    char text[40];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx",
                  static_cast<unsigned long long>(high >> 32),
                  static_cast<unsigned long long>((high >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(high & 0xFFFF),
                  static_cast<unsigned long long>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

bool is_uuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast is needed because isxdigit() is undefined for negative char values.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

std::string load_install_id(const std::filesystem::path& file) {
    std::string stored;
    // A missing file leaves the string empty, which is_uuid() refuses by its length.
    std::ifstream(file) >> stored;
    if (is_uuid(stored)) return stored;

    const std::string id = random_uuid();
    // Written beside and renamed over, so a crash never leaves half an id behind.
    const auto temporary = file.string() + ".tmp" + std::to_string(::getpid());
    std::error_code error;
    { std::ofstream(temporary, std::ios::trunc) << id << '\n'; }
    // The stream's block has ended, so the text is flushed and the file closed before it takes its
    // final name.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        log_warning("analytics: cannot keep the install id in " + file.string());
    }
    return id;
}

}  // namespace zd::analytics
