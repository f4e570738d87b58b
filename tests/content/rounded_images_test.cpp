// Rounded pictures keep their shape at any size only when they are drawn in nine parts: every
// rounded image of every scene and template is sliced, except bars that grow with a fill. A
// hand-written template that forgets it gets buttons with smeared ends.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace zd::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path kAssets = fs::path(ZD_SOURCE_DIR) / "assets";

void collect_unsliced(const json& object, const std::string& where, std::vector<std::string>& out) {
    if (!object.is_object()) return;
    const std::string here = where + "/" + object.value("name", std::string("?"));
    for (const json& c : object.value("components", json::array()))
        if (c.value("type", "") == "Image" && c.value("sprite", "") == "rounded" &&
            c.value("imageType", "simple") == "simple")
            out.push_back(here);
    for (const json& child : object.value("children", json::array())) collect_unsliced(child, here, out);
    for (const json& child : object.value("objects", json::array())) collect_unsliced(child, where, out);
}

TEST(RoundedImages, EveryRoundedImageIsSlicedOrFilled) {
    std::vector<std::string> unsliced;
    int files = 0;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            collect_unsliced(json::parse(in), fs::relative(entry.path(), kAssets).string(), unsliced);
            ++files;
        }
    EXPECT_GT(files, 10) << "the scenes and templates were not found";
    for (const auto& path : unsliced) ADD_FAILURE() << path << ": a rounded image that is not sliced";
}

}  // namespace
}  // namespace zd::test
