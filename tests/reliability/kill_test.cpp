// The kill test: the real game is killed (SIGKILL) at seeded random moments while it takes
// purchases, setting changes and race results, and restarted on the same data folder. Every
// restart must open a sound store holding every set the game acknowledged.
//
// ZD_KILL_COUNT (default 30) and ZD_KILL_SEED (default 13) set the number of kills and the
// seed; the soak run uses a few hundred kills.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "reliability/logged_game.h"

namespace zd::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int env_int(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// A stored value as prefs_all shows it: {"type": ..., "value": ...}; null for an absent key.
json pref(const std::string& type, json value) {
    return {{"type", type}, {"value", std::move(value)}};
}

bool same_pref(const json& a, const json& b) {
    if (a.is_null() || b.is_null()) return a.is_null() && b.is_null();
    if (a["type"] != b["type"]) return false;
    // Floats travel as doubles; the store keeps 32 bits.
    if (a["type"] == "float") return a["value"].get<float>() == b["value"].get<float>();
    return a["value"] == b["value"];
}

// What a restart may show for each key: the last acknowledged value, or the one a set that
// was still under way when the kill came would have written.
class Expectations {
public:
    void about_to_set(const std::string& key, const json& value) {
        auto& values = allowed_[key];
        if (values.empty()) values.push_back(json());  // absent until the set is done
        values.push_back(value);
    }
    void acknowledged(const std::string& key, const json& value) { allowed_[key] = {value}; }
    void refused(const std::string& key) { allowed_[key].pop_back(); }

    // The game may write any key while it loads scenes, runs frames or handles a call.
    void game_busy() {
        busy_ = true;
        before_busy_ = current();
    }
    // The store as read back after the game was busy: what it wrote is known again.
    void game_done(const json& prefs) {
        for (const auto& [key, value] : prefs.items())
            if (!before_busy_.count(key) || !same_pref(before_busy_[key], value))
                game_written_.insert(key);
        take(prefs);
    }

    // A purchase the game was making when the kill came: its keys may show either side, but
    // the coins are spent if and only if the car is recorded as owned.
    struct Purchase {
        std::string owned_key;
        int coins_before = 0;
    };
    void purchase_under_way(std::optional<Purchase> purchase) {
        if (purchase) {
            for (const auto& key :
                 {purchase->owned_key, std::string("total_coins"), std::string("weapon_sel_1")})
                game_written_.insert(key);
        }
        purchase_ = std::move(purchase);
    }
    bool purchase_was_under_way() const { return purchase_.has_value(); }

    // Compares a restart's store with what was acknowledged; returns the differences.
    std::vector<std::string> compare(const json& prefs) const {
        std::vector<std::string> wrong;
        if (purchase_) {
            auto int_of = [&](const std::string& key) {
                return prefs.contains(key) ? prefs[key]["value"].get<int>() : 0;
            };
            const int coins = int_of("total_coins");
            const bool owned = int_of(purchase_->owned_key) == 1;
            if (owned ? coins >= purchase_->coins_before : coins != purchase_->coins_before)
                wrong.push_back("half a purchase: " + purchase_->owned_key + " " +
                                (owned ? "owned" : "not owned") + ", coins " +
                                std::to_string(purchase_->coins_before) + " -> " +
                                std::to_string(coins));
        }
        for (const auto& [key, values] : allowed_) {
            if (busy_ && game_written_.count(key)) continue;  // killed while the game wrote it
            const json shown = prefs.contains(key) ? prefs[key] : json();
            bool ok = false;
            for (const auto& v : values) ok = ok || same_pref(v, shown);
            if (!ok)
                wrong.push_back(key + ": expected " + json(values).dump() + ", found " +
                                shown.dump());
        }
        return wrong;
    }
    void take(const json& prefs) {
        purchase_.reset();
        allowed_.clear();
        for (const auto& [key, value] : prefs.items()) allowed_[key] = {value};
        busy_ = false;
    }
    json known(const std::string& key) const {
        auto it = allowed_.find(key);
        return it == allowed_.end() || it->second.empty() ? json() : it->second.back();
    }

private:
    std::map<std::string, json> current() const {
        std::map<std::string, json> now;
        for (const auto& [key, values] : allowed_)
            if (!values.empty()) now[key] = values.back();
        return now;
    }
    std::map<std::string, std::vector<json>> allowed_;
    std::map<std::string, json> before_busy_;
    std::set<std::string> game_written_;
    bool busy_ = false;
    std::optional<Purchase> purchase_;
};

// Kills one process once a delay has passed, unless cancelled first.
class Killer {
public:
    Killer(pid_t pid, std::chrono::microseconds delay)
        : thread_([this, pid, delay] {
              // Never 0 or -1: those would signal a whole group, or every process there is.
              if (pid <= 1) return;
              std::unique_lock lock(mutex_);
              if (!wake_.wait_for(lock, delay, [this] { return cancelled_; })) {
                  ::kill(pid, SIGKILL);
              }
          }) {}
    ~Killer() {
        {
            std::lock_guard lock(mutex_);
            cancelled_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool cancelled_ = false;
    std::thread thread_;
};

enum class Moment { start_up, setting_a_value, game_busy, inside_a_purchase };

// One run of the game on the shared data folder, playing like a player until it is killed (or,
// without a killer, through one round of everything). Returns false once the game is gone.
class Session {
public:
    Session(LoggedGame& game, Expectations& expect, std::mt19937& random,
            std::chrono::microseconds& purchase_time)
        : game_(game), expect_(expect), random_(random), purchase_time_(purchase_time) {}

    bool play_round() {
        std::vector<bool (Session::*)()> steps = {&Session::purchases, &Session::settings,
                                                  &Session::race,      &Session::menu,
                                                  &Session::boot,      &Session::car_purchase};
        std::shuffle(steps.begin(), steps.end(), random_);
        for (auto step : steps)
            if (!(this->*step)()) return false;
        return true;
    }
    Moment moment() const { return moment_; }
    // Kills the game a moment after the `n`-th set of this session is sent, so that the kill
    // lands inside the store's write, which a kill at a random time seldom hits.
    void kill_during_set(int n) { kill_at_set_ = n; }
    // Kills the game inside the next purchase the car screen makes.
    void kill_during_purchase() { kill_in_purchase_ = true; }

private:
    int number(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    bool set(const std::string& key, const std::string& type, const json& value) {
        moment_ = Moment::setting_a_value;
        if (sets_++ == kill_at_set_)
            killer_ =
                std::make_unique<Killer>(game_.pid(), std::chrono::microseconds(number(0, 300)));
        expect_.about_to_set(key, pref(type, value));
        const json answer =
            game_.try_send({{"cmd", "prefs_set"}, {"key", key}, {"type", type}, {"value", value}});
        if (answer.is_null()) return false;
        if (answer.value("ok", false)) {
            expect_.acknowledged(key, pref(type, value));
        } else {
            expect_.refused(key);
            ADD_FAILURE() << "prefs_set refused: " << answer.dump();
        }
        return true;
    }

    int known_int(const std::string& key) const {
        const json v = expect_.known(key);
        return v.is_object() && v["type"] == "int" ? v["value"].get<int>() : 0;
    }

    // A visit to the shop: coins go down, then what was bought is recorded, a few times over.
    bool purchases() {
        for (int n = number(3, 12); n > 0; --n)
            if (!purchase()) return false;
        return true;
    }
    bool purchase() {
        const int price = number(1, 20) * 50;
        int coins = known_int("total_coins");
        if (coins < price) {
            coins += 5000;
            if (!set("total_coins", "int", coins)) return false;
        }
        if (!set("total_coins", "int", coins - price)) return false;
        if (number(0, 1) == 0)
            return set("characters_unlocked_" + std::to_string(number(2, 4)), "int", 1);
        const char* items[] = {"medic_pack_count", "air_strike_count", "grenade_count"};
        const std::string item = items[number(0, 2)];
        return set(item, "int", known_int(item) + 1);
    }

    // The settings panel: volumes, controls, language, and the country the lookup stores.
    bool settings() {
        const std::string countries[] = {"Germany", "Türkiye", "日本", "a \"quoted\" name",
                                         std::string(3000, 'x')};
        for (int n = number(2, 6); n > 0; --n) {
            if (!set("sound_value", "float", number(0, 100) / 100.0) ||
                !set("music_value", "float", number(0, 100) / 100.0) ||
                !set("control_type", "int", number(0, 3)) ||
                !set("language_selected", "int", number(0, 5)) ||
                !set("which_country", "string", countries[number(0, 4)]))
                return false;
        }
        return true;
    }

    // Requests after which the game may have written anything; the store is read back after.
    bool busy(const std::vector<json>& requests) {
        moment_ = Moment::game_busy;
        expect_.game_busy();
        for (const auto& r : requests)
            if (game_.try_send(r).is_null()) return false;
        return true;
    }
    bool read_back() {
        const json all = game_.try_send({{"cmd", "prefs_all"}});
        if (all.is_null()) return false;
        expect_.game_done(all["prefs"]);
        return true;
    }

    // A race that ends in a win (or a loss), the result paid out by the race screen.
    bool race() {
        const json level = {
            {"cmd", "static_set"}, {"name", "GameManager.level_no"}, {"value", number(1, 5)}};
        if (!busy({level, {{"cmd", "load"}, {"scene", "2"}}, {{"cmd", "step"}, {"seconds", 1}}}))
            return false;
        const json hud = game_.try_send({{"cmd", "find"}, {"tag", "ingamegui"}});
        if (hud.is_null()) return false;
        // Without a race screen there is nobody to tell; the race scene still ran.
        if (hud.value("ok", false) && !hud["objects"].empty()) {
            const char* outcome = number(0, 3) == 0 ? "player_dead" : "player_won";
            const json end = {
                {"cmd", "call"}, {"path", hud["objects"][0]["path"]}, {"method", outcome}};
            if (!busy({end, {{"cmd", "step"}, {"seconds", 2}}})) return false;
        }
        return read_back();
    }

    // A car bought on the car screen as a player buys it: one click that spends the coins and
    // records the car. A kill inside it must leave both or neither.
    bool car_purchase() {
        const std::string cars = "Canvas/Weapon_Selection/";
        const int car = number(2, 4);
        const std::string owned = "weapons_unlocked_" + std::to_string(car);
        const std::string buy = cars + "Car" + std::to_string(car) + "/Locked/Buy";
        auto click = [](const std::string& path) { return json{{"cmd", "click"}, {"path", path}}; };
        // The car is for sale again, and the player has the coins.
        if (!set(owned, "int", 0) || !set("total_coins", "int", 100000 + number(0, 999)))
            return false;
        const int coins = known_int("total_coins");
        if (!busy({{{"cmd", "load"}, {"scene", "main_menu"}},
                   {{"cmd", "step"}, {"seconds", 1}},
                   click("Canvas/LanguagesPanel/Language1"),  // on a first run
                   click("Canvas/MainPanel/CarsButton"),
                   click(cars + "Pick" + std::to_string(car))}) ||
            !read_back())
            return false;
        const json found = game_.try_send({{"cmd", "find"}, {"path", buy}});
        if (found.is_null()) return false;
        if (!found.value("ok", false) || found["objects"].empty() ||
            known_int("total_coins") != coins) {
            ADD_FAILURE() << "the car screen does not offer " << buy;
            return false;
        }

        moment_ = Moment::inside_a_purchase;
        expect_.game_busy();
        expect_.purchase_under_way(Expectations::Purchase{owned, coins});
        if (kill_in_purchase_) {
            const auto delay =
                std::uniform_int_distribution<long>(0, purchase_time_.count())(random_);
            killer_ = std::make_unique<Killer>(game_.pid(), std::chrono::microseconds(delay));
        }
        const auto sent = Clock::now();
        if (game_.try_send(click(buy)).is_null()) return false;
        purchase_time_ =
            std::max(purchase_time_,
                     std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent));
        if (!read_back()) return false;
        expect_.purchase_under_way(std::nullopt);
        EXPECT_EQ(known_int(owned), 1) << "the purchase was not made";
        return true;
    }

    bool menu() {
        return busy({{{"cmd", "load"}, {"scene", "main_menu"}},
                     {{"cmd", "step"}, {"seconds", 1}}}) &&
               read_back();
    }

    // The boot scene writes the first-run values.
    bool boot() {
        return busy({{{"cmd", "load"}, {"scene", "preloading"}},
                     {{"cmd", "step"}, {"seconds", 2}}}) &&
               read_back();
    }

    LoggedGame& game_;
    Expectations& expect_;
    std::mt19937& random_;
    Moment moment_ = Moment::start_up;
    std::chrono::microseconds& purchase_time_;
    int sets_ = 0;
    int kill_at_set_ = -1;
    bool kill_in_purchase_ = false;
    std::unique_ptr<Killer> killer_;
};

class KillTest : public testing::Test {
protected:
    void SetUp() override {
        signal(SIGPIPE, SIG_IGN);  // writing to a killed game fails instead
        dir_ = fresh_temp_dir("zd_kill");
        data_ = dir_ / "data";
    }
    void TearDown() override {
        if (!HasFailure())
            fs::remove_all(dir_);
        else
            std::cerr << "kept for inspection: " << dir_ << "\n";
    }

    std::unique_ptr<LoggedGame> start(int run) {
        return std::make_unique<LoggedGame>(
            data_, dir_ / ("stderr-" + std::to_string(run) + ".txt"),
            std::vector<std::string>{"--seed", std::to_string(run + 1)});
    }

    // The restart's store against what was acknowledged before the kill.
    void check_restart(LoggedGame& game, const json& all, int run) {
        for (const auto& wrong : expect_.compare(all["prefs"]))
            ADD_FAILURE() << "run " << run << ": " << wrong;
        const auto reports = lines_with(game.reported(), kStoreReport);
        EXPECT_TRUE(reports.empty()) << "run " << run << ": " << reports.front();
        EXPECT_TRUE(damaged_copies(data_).empty()) << "run " << run << ": store moved aside";
    }

    fs::path dir_, data_;
    Expectations expect_;
};

TEST_F(KillTest, EveryAcknowledgedSetSurvivesKillsAtRandomMoments) {
    const int kills = env_int("ZD_KILL_COUNT", 30);
    const int seed = env_int("ZD_KILL_SEED", 13);
    std::mt19937 random(seed);
    SCOPED_TRACE("ZD_KILL_SEED=" + std::to_string(seed));

    // A first run without a kill learns how long start-up and a round of play take.
    using std::chrono::microseconds;
    microseconds startup, round, purchase_time{1000};
    {
        const auto started = Clock::now();
        auto game = start(0);
        ASSERT_TRUE(game->try_send({{"cmd", "hello"}}).value("ok", false)) << game->reported();
        startup = std::chrono::duration_cast<microseconds>(Clock::now() - started);
        Session session(*game, expect_, random, purchase_time);
        ASSERT_TRUE(session.play_round());
        round = std::chrono::duration_cast<microseconds>(Clock::now() - started) - startup;
        ASSERT_EQ(game->driver().wait(), 0);
    }
    // A quarter of the kills hit start-up (the store is opened first), a quarter a set just
    // sent, the rest anywhere in the play.
    auto within = [&](microseconds span) {
        return microseconds(std::uniform_int_distribution<long>(0, span.count())(random));
    };

    std::map<Moment, int> landed;
    for (int run = 1; run <= kills && !HasFatalFailure(); ++run) {
        auto game = start(run);
        ASSERT_GT(game->pid(), 1) << "the game's process was not found";
        {
            Session session(*game, expect_, random, purchase_time);
            std::unique_ptr<Killer> timed;
            const int kind = std::uniform_int_distribution(0, 4)(random);
            switch (kind) {
                case 0:
                    timed = std::make_unique<Killer>(game->pid(), within(startup));
                    break;
                case 1:
                    session.kill_during_set(std::uniform_int_distribution(0, 60)(random));
                    break;
                case 2:
                    session.kill_during_purchase();
                    break;
                default:
                    timed = std::make_unique<Killer>(game->pid(), startup + within(3 * round));
            }
            const json all = game->try_send({{"cmd", "prefs_all"}});
            if (!all.is_null()) {
                check_restart(*game, all, run);
                expect_.take(all["prefs"]);
                // Each round loads the boot scene, whose ads object stays: a session the kill
                // never reaches would slow down until the test times out.
                for (int rounds = 0; session.play_round(); ++rounds)
                    ASSERT_LT(rounds, 200)
                        << "run " << run << ": the kill (kind " << kind << ") never came";
            }
            ++landed[session.moment()];
        }
        ASSERT_EQ(game->driver().wait(), 128 + SIGKILL)
            << "run " << run << ": the game ended by itself\n"
            << game->reported();
    }

    auto game = start(kills + 1);
    const json all = game->try_send({{"cmd", "prefs_all"}});
    ASSERT_TRUE(all.is_object()) << game->reported();
    check_restart(*game, all, kills + 1);
    EXPECT_EQ(game->driver().wait(), 0) << game->reported();
    std::cout << "kills during start-up " << landed[Moment::start_up] << ", while setting a value "
              << landed[Moment::setting_a_value] << ", inside a purchase "
              << landed[Moment::inside_a_purchase] << ", while the game was busy "
              << landed[Moment::game_busy] << "\n";
}

}  // namespace
}  // namespace zd::test
