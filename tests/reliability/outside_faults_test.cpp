// The real game meeting faults from outside its code: servers that take a connection and never
// answer, no network at all, a scene name that does not exist, and scenes without the objects
// other parts look for. Each time the game goes on: frames run, menus and races work.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/driver_process.h"

namespace zd::test {
namespace {

using json = nlohmann::json;

// A loopback port: listened on and never accepted from, so that a connection is made by the
// kernel and a request waits for an answer that does not come; or, once closed, refused.
class LoopbackPort {
public:
    LoopbackPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
            ::listen(fd_, 64) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
            ADD_FAILURE() << "cannot listen on the loopback";
        }
        port_ = ntohs(at.sin_port);
    }
    ~LoopbackPort() { close(); }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_;
    int port_ = 0;
};

class OutsideFaults : public testing::Test {
protected:
    // Every server the game asks, cross-promotion and country lookup, at `address`.
    void servers_at(const std::string& address) {
        json servers;
        for (const char* name : {"promo_base_local", "promo_base_global", "geoip_address",
                                 "more_games_base_local", "more_games_base_global"})
            servers[name] = address;
        game_.ok({{"cmd", "settings"}, {"values", servers}});
    }
    json pref(const char* key) { return game_.ok({{"cmd", "prefs_get"}, {"key", key}}); }

    // Boot scene to main menu, as a player starts the game.
    void start_game() {
        game_.ok({{"cmd", "load"}, {"scene", "preloading"}});
        game_.ok({{"cmd", "step"}, {"seconds", 8}});
        ASSERT_EQ(game_.ok({{"cmd", "scene"}})["name"], "main_menu");
    }

    // The frames keep coming: game time advances by what was asked.
    void runs_frames(double seconds) {
        const int before = game_.ok({{"cmd", "time"}})["frame"];
        game_.ok({{"cmd", "step"}, {"seconds", seconds}});
        EXPECT_EQ(game_.ok({{"cmd", "time"}})["frame"].get<int>() - before,
                  static_cast<int>(seconds * 60));
    }

    // A race from its start to a win paid by the race screen.
    void races_to_a_win() {
        const int coins = game_.ok({{"cmd", "prefs_get"}, {"key", "total_coins"}})["value"];
        game_.ok({{"cmd", "static_set"}, {"name", "GameManager.level_no"}, {"value", 1}});
        game_.ok({{"cmd", "load"}, {"scene", "2"}});
        runs_frames(3);
        const json hud = game_.ok({{"cmd", "find"}, {"tag", "ingamegui"}})["objects"];
        ASSERT_FALSE(hud.empty()) << "no race screen";
        game_.ok({{"cmd", "call"}, {"path", hud[0]["path"]}, {"method", "player_won"}});
        runs_frames(4);
        EXPECT_GT(game_.ok({{"cmd", "prefs_get"}, {"key", "total_coins"}})["value"].get<int>(),
                  coins)
            << "the win was not paid";
    }

    std::vector<std::string> log_lines(const char* level) {
        std::vector<std::string> lines;
        for (const auto& item : game_.ok({{"cmd", "records"}, {"kind", "log"}})["items"])
            if (item["level"] == level) lines.push_back(item["text"]);
        return lines;
    }

    DriverProcess game_;
};

TEST_F(OutsideFaults, ServersThatNeverAnswerDoNotHoldUpTheGame) {
    LoopbackPort silent;
    servers_at(silent.address());
    start_game();
    runs_frames(10);
    races_to_a_win();
    // The country lookup is still waiting: the country is still the first run's empty text.
    EXPECT_EQ(pref("which_country")["value"], "") << pref("which_country").dump();
    game_.ok({{"cmd", "quit"}});
    EXPECT_EQ(game_.wait(), 0);
}

TEST_F(OutsideFaults, WithoutNetworkTheGameGoesOnAsInTheExcludedCountry) {
    LoopbackPort refused;
    refused.close();
    servers_at(refused.address());
    game_.ok({{"cmd", "net"}, {"reachable", false}});
    start_game();
    runs_frames(5);
    EXPECT_EQ(pref("which_country")["value"], "Pakistan");
    races_to_a_win();
    for (const auto& request : game_.ok({{"cmd", "records"}, {"kind", "requests"}})["items"])
        EXPECT_FALSE(request["ok"].get<bool>()) << request.dump();
    EXPECT_TRUE(log_lines("error").empty()) << log_lines("error").front();
}

TEST_F(OutsideFaults, AnUnknownSceneNameLeavesTheCurrentSceneRunning) {
    start_game();
    const json refused = game_.send({{"cmd", "load"}, {"scene", "no_such_scene"}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused.value("error", "").find("no_such_scene"), std::string::npos)
        << refused.dump();

    // The loading panel asked for it: it stays up with its dots running and nothing else.
    const json panels =
        game_.ok({{"cmd", "find"}, {"component", "loading_text"}, {"inactive", true}})["objects"];
    ASSERT_FALSE(panels.empty());
    const std::string panel = panels[0]["path"];
    game_.ok({{"cmd", "activate"}, {"path", panel}, {"active", true}});
    game_.ok({{"cmd", "call"},
              {"path", panel},
              {"component", "loading_text"},
              {"method", "start_loading"},
              {"arg", "no_such_scene"}});
    runs_frames(3);
    EXPECT_EQ(game_.ok({{"cmd", "scene"}})["name"], "main_menu");
    const json after = game_.ok({{"cmd", "find"}, {"path", panel}})["objects"];
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["activeInHierarchy"], true);
    races_to_a_win();
}

TEST_F(OutsideFaults, WithoutTheAdsObjectMenusAndRacesStillWork) {
    start_game();
    const json ads = game_.ok({{"cmd", "find"}, {"tag", "ads_obj"}})["objects"];
    ASSERT_FALSE(ads.empty()) << "the game has no ads object to take away";
    for (const auto& o : ads)
        game_.ok({{"cmd", "activate"}, {"path", o["path"]}, {"active", false}});
    ASSERT_TRUE(game_.ok({{"cmd", "find"}, {"tag", "ads_obj"}})["objects"].empty());
    runs_frames(3);
    races_to_a_win();
    game_.ok({{"cmd", "load"}, {"scene", "main_menu"}});
    runs_frames(3);
}

}  // namespace
}  // namespace zd::test
