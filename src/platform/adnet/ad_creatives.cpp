/*
 * Joins two parts of the promo folder into one list of games: an entry in native gives name,
 * address and icon, and its address then selects the pictures from inst. Missing folders and
 * unreadable files come out as empty lists or lines, so a bad entry drops out and the rest still
 * load.
 */
#include "platform/adnet/ad_creatives.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zd {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> files_in(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code forms turn a missing folder into an empty result instead of an exception.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == extension) files.push_back(it->path());
    // Directory order is unspecified; sorting keeps games and pictures in the same order on each
    // run. It is text order, so 10.jpg comes before 2.jpg.
    std::sort(files.begin(), files.end());
    return files;
}

// Trailing carriage returns and spaces are cut because pictures_of() compares addresses exactly.
std::string first_line(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    // Empty parts between separators stay, so later addresses keep their numbers.
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

// The interstitial pictures of one game: inst/N.jpg shows the game of the N-th address of
// inst/inst_links.html.
std::vector<std::string> pictures_of(const fs::path& folder, const std::string& asset_prefix,
                                     const std::string& store_url) {
    const auto links = split(first_line(folder / "inst" / "inst_links.html"), ',');
    std::vector<std::string> pictures;
    for (const auto& file : files_in(folder / "inst", ".jpg")) {
        const std::string stem = file.stem().string();
        // A stem without leading digits gives 0 and is dropped. With three addresses, 3.jpg reads
        // links[2] and 4.jpg is skipped.
        const int n = std::atoi(stem.c_str());
        if (n >= 1 && n <= static_cast<int>(links.size()) && links[n - 1] == store_url)
            pictures.push_back(asset_prefix + "inst/" + file.filename().string());
    }
    return pictures;
}

}  // namespace

std::vector<AdCreative> read_ad_creatives(const fs::path& folder, const std::string& asset_prefix) {
    std::vector<AdCreative> creatives;
    for (const auto& entry : files_in(folder / "native", ".html")) {
        const std::string line = first_line(entry);
        const auto comma = line.find(',');
        fs::path icon = entry;
        icon.replace_extension(".jpg");
        std::error_code ec;
        // The first comma ends the address, so the name may contain commas but must not be empty.
        if (comma == std::string::npos || comma + 1 >= line.size() || !fs::exists(icon, ec))
            continue;
        const std::string url = line.substr(0, comma);
        const std::string icon_asset = asset_prefix + "native/" + icon.filename().string();
        auto pictures = pictures_of(folder, asset_prefix, url);
        if (pictures.empty()) pictures.push_back(icon_asset);  // a game with no picture of its own
        creatives.push_back({line.substr(comma + 1), url, icon_asset, std::move(pictures)});
    }
    return creatives;
}

}  // namespace zd
