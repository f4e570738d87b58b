/*
 * Tests settings that are loaded from a JSON file of defaults, with an optional overlay file on
 * top, and then read or changed by name. One group loads the shipped defaults and pins the names
 * and values that other code relies on. The other writes small files into a temporary folder and
 * checks merging, error messages, the assets placeholder and changes at run time. A load gives
 * either settings or an error text, and two helpers unwrap the side that a test expects.
 */
#include "platform/services/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "platform/base/paths.h"
#include "platform/services/test_support.h"
#include "platform/services/utc_date.h"

namespace zd {
namespace {

using nlohmann::json;
using test::read_file;
using test::TempDir;
using test::write_file;
namespace fs = std::filesystem;

const fs::path kShippedAssets = fs::path(ZD_SOURCE_DIR) / "assets";
const fs::path kShippedDefaults = kShippedAssets / "settings" / "deployment.json";

// Points "{assets}" at a chosen folder for one test.
class AssetsDirFor {
public:
    // The assets folder is a global setting of the process. The destructor sets it to an empty
    // path and does not bring back an earlier one, so two of these must not be nested.
    explicit AssetsDirFor(const fs::path& dir) { set_assets_dir(dir); }
    ~AssetsDirFor() { set_assets_dir({}); }
};

// A failed load is recorded without ending the test, and empty settings are returned. The checks
// after it then fail as well, but the load error comes first in the output.
Settings load_ok(const fs::path& defaults, const fs::path& overlay = {}) {
    auto loaded = Settings::load(defaults, overlay);
    if (auto* error = std::get_if<std::string>(&loaded)) ADD_FAILURE() << *error;
    return std::get_if<Settings>(&loaded) ? std::get<Settings>(loaded) : Settings();
}

std::string load_error(const fs::path& defaults, const fs::path& overlay = {}) {
    auto loaded = Settings::load(defaults, overlay);
    auto* error = std::get_if<std::string>(&loaded);
    return error ? *error : "(loaded without an error)";
}

// Guards the shipped file against accidental edits: a renamed setting, a reordered account list or
// a changed number fails here.
TEST(Settings, ShippedDefaultsLoadWithTheNamesOutsideClientsUse) {
    AssetsDirFor assets(kShippedAssets);
    const Settings settings = load_ok(kShippedDefaults);
    for (const char* name :
         {"promo_base_local", "promo_base_global", "geoip_address", "more_games_base_local",
          "more_games_base_global", "package_id", "analytics_collector", "release_date"}) {
        EXPECT_TRUE(settings.get(name).is_string()) << name;
    }
    EXPECT_EQ(settings.get_string("analytics_collector"), "");
    EXPECT_TRUE(parse_utc_date(settings.get_string("release_date")));
    const std::string promo = "file://" + kShippedAssets.lexically_normal().string() + "/promo/";
    EXPECT_EQ(settings.get_string("promo_base_local"), promo);
    EXPECT_EQ(settings.get_string("more_games_base_global"), promo);

    const json& accounts = settings.get("promo_accounts");
    ASSERT_EQ(accounts.size(), 39u);
    for (int i = 0; i < 39; ++i) {
        // The position in the list matters, not just the totals: accounts 0 to 10 and 36 are
        // local, which makes 12, and the other 27 are global.
        const bool local = i <= 10 || i == 36;
        EXPECT_EQ(accounts[i]["server"], local ? "local" : "global") << "account " << i;
    }
    EXPECT_EQ(settings.get("more_games_accounts_local").size(), 15u);
    EXPECT_EQ(settings.get("more_games_accounts_global").size(), 21u);

    // A set drops duplicates, so two equal identifiers would leave fewer than five. A missing
    // setting reads as "", which could still be one of five distinct entries, so that is checked
    // separately.
    std::set<std::string> placements;
    for (const char* name :
         {"ad_placement_main_menu", "ad_placement_level_start", "ad_placement_game_end",
          "ad_placement_reward_level_end", "ad_placement_reward_not_enough_coins"}) {
        placements.insert(settings.get_string(name));
    }
    EXPECT_EQ(placements.size(), 5u) << "five distinct, non-missing placement identifiers";
    EXPECT_FALSE(placements.contains(""));
    const std::string game_id = settings.get_string("ad_game_id");
    // all_of is true for an empty text, so the digit check below would not notice a missing
    // identifier by itself.
    EXPECT_FALSE(game_id.empty());
    EXPECT_TRUE(std::all_of(game_id.begin(), game_id.end(), ::isdigit)) << game_id;
    EXPECT_FALSE(settings.get_bool("ad_test_mode"));
    EXPECT_EQ(settings.get_int("dev_build_coins"), 999999);
    EXPECT_EQ(settings.get_int("dev_build_coins_reduced"), 20);
    EXPECT_EQ(settings.get_int("dev_build_release_year"), 2010);
    EXPECT_TRUE(settings.get_string("ios_store_prefix").starts_with("itms-apps://"));
    EXPECT_TRUE(settings.get_string("android_store_prefix").ends_with("details?id="));
}

TEST(Settings, EveryShippedSettingIsDocumented) {
    const std::string readme = read_file(kShippedAssets / "settings" / "README.md");
    const Settings settings = load_ok(kShippedDefaults);
    for (const auto& [name, value] : settings.all().items()) {
        // The name must open a list item at the start of a line. The closing backtick keeps a
        // longer name from counting: an entry for `dev_build_coins_reduced` does not document
        // `dev_build_coins`.
        EXPECT_NE(readme.find("\n- `" + name + "`"), std::string::npos) << name;
    }
}

class SettingsFiles : public testing::Test {
protected:
    // Replaces a file of the same name, so a loop can reuse one name for many contents.
    fs::path write(const std::string& name, const std::string& content) {
        write_file(dir.path / name, content);
        return dir.path / name;
    }
    // Holds at least one setting of each kind that the tests change: text, date, flag, whole
    // number, fraction, list of objects, list of texts and the placeholder in a path, a link and a
    // list.
    fs::path defaults() {
        return write("defaults.json", R"({
            "package_id": "com.example.game",
            "release_date": "2016-05-28",
            "ad_test_mode": false,
            "dev_build_coins": 999999,
            "tilt_scale": 1.5,
            "promo_accounts": [{"code": "ab", "server": "local"}],
            "more_games_accounts_local": ["ab", "cd"],
            "promo_base_local": "file://{assets}/promo/",
            "promo_folder": "{assets}/promo",
            "mirrors": ["{assets}/a", "{assets}/b"]
        })");
    }

    TempDir dir;
};

TEST_F(SettingsFiles, OverlayReplacesOnlyTheValuesItNames) {
    const auto overlay = write("deploy.json", R"({
        "package_id": "com.example.other",
        "dev_build_coins": 20,
        "tilt_scale": 2,
        "promo_accounts": [{"code": "zz1", "server": "global"}, {"code": "yy", "server": "local"}]
    })");
    const Settings settings = load_ok(defaults(), overlay);
    EXPECT_EQ(settings.get_string("package_id"), "com.example.other");
    EXPECT_EQ(settings.get_int("dev_build_coins"), 20);
    // The default is 1.5 and the overlay gives 2: a setting that takes fractions accepts a whole
    // number too. The reverse is refused, as the 1.5 for dev_build_coins in the next test shows.
    EXPECT_EQ(settings.get("tilt_scale"), 2);
    // A list is replaced as a whole. Joining it to the default's single account would give three
    // entries, with "ab" first.
    EXPECT_EQ(settings.get("promo_accounts").size(), 2u);
    EXPECT_EQ(settings.get("promo_accounts")[0]["code"], "zz1");
    EXPECT_EQ(settings.get_string("release_date"), "2016-05-28");
    EXPECT_FALSE(settings.get_bool("ad_test_mode"));
}

// Each case pairs an overlay with parts of the message it must cause. List errors name the exact
// element, counted from 0, so a bad code in the second account is reported as
// promo_accounts[1].code. February 30 has the right form but is no real day, so the date check has
// to look at the calendar and not just the pattern. The 100000 nested brackets must end in an
// error message, not in exhausted stack space.
TEST_F(SettingsFiles, BrokenFilesNameTheFileAndTheField) {
    struct Case {
        std::string overlay;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {R"({"package_id": "a",)", {"not valid JSON", "line 1"}},
        {"", {"not valid JSON"}},
        {R"({"tilt_scale": 1e999})", {"not valid JSON", "number overflow"}},
        {R"(["package_id"])", {"one JSON object"}},
        {R"({"pakage_id": "com.a"})", {"unknown setting \"pakage_id\""}},
        {R"({"package_id": 12})", {"\"package_id\"", "must be a text, not a whole number"}},
        {R"({"ad_test_mode": "yes"})", {"\"ad_test_mode\"", "true or false"}},
        {R"({"dev_build_coins": 1.5})", {"\"dev_build_coins\"", "whole number, not a number"}},
        {R"({"dev_build_coins": 9999999999})",
         {"\"dev_build_coins\"", "whole number from -2147483648 to 2147483647, not 9999999999"}},
        {"{\"mirrors\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         {"nests deeper than"}},
        {R"({"tilt_scale": "fast"})", {"\"tilt_scale\"", "must be a number"}},
        {R"({"promo_accounts": {"code": "ab"}})", {"\"promo_accounts\"", "must be a list"}},
        {R"({"promo_accounts": [{"code": "ab"}]})", {"\"promo_accounts[0].server\"", "missing"}},
        {R"({"promo_accounts": [{"code": "ab", "server": "local", "x": 1}]})",
         {"unknown setting \"promo_accounts[0].x\""}},
        {R"({"promo_accounts": [{"code": "ab", "server": "local"}, {"code": "../x",
            "server": "local"}]})",
         {"\"promo_accounts[1].code\"", "lowercase letters and digits"}},
        {R"({"promo_accounts": [{"code": "ab", "server": "nearby"}]})",
         {"\"promo_accounts[0].server\"", "\"local\" or \"global\""}},
        {R"({"more_games_accounts_local": ["ab", 3]})",
         {"\"more_games_accounts_local[1]\"", "must be a text"}},
        {R"({"more_games_accounts_local": ["ab", "ABC"]})",
         {"\"more_games_accounts_local[1]\"", "lowercase"}},
        {R"({"release_date": "2016-02-30"})", {"\"release_date\"", "YYYY-MM-DD"}},
        {R"({"release_date": "28.05.2016"})", {"\"release_date\"", "YYYY-MM-DD"}},
    };
    const auto base = defaults();
    for (const auto& c : cases) {
        const auto overlay = write("broken.json", c.overlay);
        const std::string error = load_error(base, overlay);
        // The message must begin with the overlay's full path, not that of the defaults, so that
        // the reader knows which of the two to correct.
        EXPECT_TRUE(error.starts_with(overlay.string() + ": ")) << error;
        for (const auto& part : c.expected) {
            EXPECT_NE(error.find(part), std::string::npos) << c.overlay << "\n -> " << error;
        }
    }
    // A FIFO would hang start-up forever, a folder threw out of it.
    ASSERT_EQ(mkfifo((dir.path / "fifo.json").c_str(), 0644), 0);
    std::filesystem::create_directory(dir.path / "folder.json");
    EXPECT_NE(load_error(base, dir.path / "fifo.json").find("fifo.json: is not a regular file"),
              std::string::npos);
    EXPECT_NE(load_error(base, dir.path / "folder.json").find("folder.json: is a folder"),
              std::string::npos);
    // An overlay that is named but absent is an error, whereas an empty path, the helpers'
    // default, means that there is none.
    const std::string missing = load_error(base, dir.path / "nowhere.json");
    EXPECT_NE(missing.find("nowhere.json: cannot be read"), std::string::npos) << missing;
    const std::string no_defaults = load_error(dir.path / "gone.json");
    EXPECT_NE(no_defaults.find("gone.json: cannot be read"), std::string::npos) << no_defaults;
    // The defaults go through the same value checks as an overlay, and then the message names
    // their file.
    const auto bad_defaults = write("bad_defaults.json", R"({"release_date": "soon"})");
    EXPECT_NE(load_error(bad_defaults).find("bad_defaults.json: setting \"release_date\""),
              std::string::npos);
}

TEST_F(SettingsFiles, AssetsPlaceholderBecomesTheAbsoluteAssetsFolder) {
    AssetsDirFor assets(dir.path / "my games" / "assets");
    const std::string folder = (dir.path / "my games" / "assets").string();
    std::string encoded = folder;
    encoded.replace(encoded.find("my games"), 8, "my%20games");

    Settings settings = load_ok(defaults());
    EXPECT_EQ(settings.get_string("promo_folder"), folder + "/promo");
    EXPECT_EQ(settings.get_string("promo_base_local"), "file://" + encoded + "/promo/");
    // Placeholders inside a list are replaced too. Two plain texts in braces make a JSON array
    // here, not an object, because an object would need pairs.
    EXPECT_EQ(settings.get("mirrors"), json({folder + "/a", folder + "/b"}));

    // A value set at run time gets the same replacement as one loaded from a file.
    EXPECT_EQ(settings.set("promo_folder", "{assets}/other"), std::nullopt);
    EXPECT_EQ(settings.get_string("promo_folder"), folder + "/other");
}

// set returns nullopt on success and an error text otherwise. A refused change must leave the old
// value in place, and an unknown name must not be added to the settings.
TEST_F(SettingsFiles, RunTimeSetChecksTheNameAndTheType) {
    Settings settings = load_ok(defaults());
    EXPECT_EQ(settings.set("package_id", "com.example.driven"), std::nullopt);
    EXPECT_EQ(settings.get_string("package_id"), "com.example.driven");
    EXPECT_EQ(settings.set("ad_test_mode", true), std::nullopt);
    EXPECT_TRUE(settings.get_bool("ad_test_mode"));

    const auto wrong_type = settings.set("package_id", 5);
    ASSERT_TRUE(wrong_type);
    EXPECT_NE(wrong_type->find("\"package_id\""), std::string::npos);
    EXPECT_EQ(settings.get_string("package_id"), "com.example.driven");
    EXPECT_TRUE(settings.set("no_such_setting", "x"));
    EXPECT_TRUE(settings.set("release_date", "yesterday"));
    EXPECT_EQ(settings.get_string("release_date"), "2016-05-28");
    EXPECT_FALSE(settings.all().contains("no_such_setting"));
}

// Reads through a const object neither fail nor convert: an absent name and a value of another
// type both give the empty value of the requested type, so 999999 read as text is "" and not
// "999999".
TEST_F(SettingsFiles, ReadsOfAbsentOrOtherTypesGiveEmptyValues) {
    const Settings settings = load_ok(defaults());
    EXPECT_EQ(settings.get_string("absent"), "");
    EXPECT_EQ(settings.get_int("absent"), 0);
    EXPECT_FALSE(settings.get_bool("absent"));
    EXPECT_TRUE(settings.get("absent").is_null());
    EXPECT_EQ(settings.get_int("package_id"), 0);
    EXPECT_EQ(settings.get_string("dev_build_coins"), "");
}

}  // namespace
}  // namespace zd
