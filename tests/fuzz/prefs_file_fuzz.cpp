// Saved-state files: whatever bytes prefs.sqlite holds, opening the store never crashes and
// never loses the file. A file that cannot be used is kept, unchanged, beside a fresh store;
// a file that is used takes new values and opens again as it was left.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/services/prefs_store.h"
#include "reliability/files.h"

namespace {

using zd::fuzz::require;
using zd::test::damaged_copies;
namespace fs = std::filesystem;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zd::fuzz::quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = zd::fuzz::scratch_dir() / "data";
    fs::remove_all(dir);
    fs::create_directories(dir);
    zd::fuzz::write_bytes(dir / zd::PrefsStore::kFileName, data, size);
    const std::string original(reinterpret_cast<const char*>(data), size);

    auto store = zd::PrefsStore::open(dir);
    store->all();
    const auto kept = damaged_copies(dir);
    require(kept.size() <= 1, "one open moved the file aside more than once");
    if (!kept.empty()) {
        require(zd::test::read_whole_file(kept.front()) == original,
                "the file moved aside was changed");
    }
    require(store->persistent(), "no working store after opening the file");

    store->set_int("total_coins", 1234);
    store->set_string("which_country", "fuzz");
    require(store->persistent(), "a store that opened cannot take a value");
    store.reset();

    // What this build wrote itself must open again, as it was left.
    auto again = zd::PrefsStore::open(dir);
    require(again->persistent(), "the store does not open again");
    require(damaged_copies(dir).size() == kept.size(), "the store's own file was moved aside");
    require(again->get_int("total_coins") == 1234, "a set value was lost");
    require(again->get_string("which_country") == "fuzz", "a set text was lost");
    return 0;
}
