/*
 * Makes a uniquely named folder on construction and deletes the whole tree on destruction, passing
 * an error code so that a failed deletion is ignored.
 */
#include "bench/temp_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "bench/figures.h"

namespace zd::bench {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zd-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fail("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace zd::bench
