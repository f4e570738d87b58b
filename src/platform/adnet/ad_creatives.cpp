#include "platform/adnet/ad_creatives.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zd {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> files_in(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == extension) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string first_line(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

}  // namespace

std::vector<AdCreative> read_ad_creatives(const fs::path& folder, const std::string& asset_prefix) {
    std::vector<std::string> pictures;
    for (const auto& file : files_in(folder / "inst", ".jpg"))
        pictures.push_back(asset_prefix + "inst/" + file.filename().string());
    std::vector<AdCreative> creatives;
    for (const auto& entry : files_in(folder / "native", ".html")) {
        const std::string line = first_line(entry);
        const auto comma = line.find(',');
        fs::path icon = entry;
        icon.replace_extension(".jpg");
        std::error_code ec;
        if (comma == std::string::npos || comma + 1 >= line.size() || !fs::exists(icon, ec))
            continue;
        creatives.push_back({line.substr(comma + 1), line.substr(0, comma),
                             asset_prefix + "native/" + icon.filename().string(), pictures});
    }
    return creatives;
}

}  // namespace zd
