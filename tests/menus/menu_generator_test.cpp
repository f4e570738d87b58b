// The generated menus, templates and language files are what the generator writes: a hand
// edit of one of them would be lost the next time anyone runs it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace zd {
namespace {

TEST(MenuGenerator, CommittedMenusAreWhatItWrites) {
    const std::string command = "python3 " ZD_SOURCE_DIR "/tools/menus/make-menus --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "change tools/menus/make-menus, then run it";
}

}  // namespace
}  // namespace zd
