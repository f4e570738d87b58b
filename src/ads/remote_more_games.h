#pragma once
// The second more-games address, replaced at run time by a file the publisher puts on its
// cross-promotion server (Android builds only): one of three files picked at random, whose
// whole text is one address. Download errors leave the current address in place.
//
// remote_more_games_global asks the global server when it starts and after every scene load;
// remote_more_games asks the local server when it starts and, after a failure, again after
// each scene load.

#include <string>

#include "platform/core/engine.h"

namespace zd {

class remote_more_games_global : public Behaviour {
    ZD_COMPONENT(remote_more_games_global, Behaviour)
public:
    static void describe(Describe<remote_more_games_global>& d);

    int account_name_is = 0;     // a row of "more_games_accounts_global" (0 to 20)
    std::string account_string;  // download prefix
    std::string serverUrl;       // address of the last request

    void start() override;
    void on_destroy() override;

private:
    void download();
    Sequence WaitForRequest();
    Event<Scene&>::Token subscription = 0;
};

class remote_more_games : public Behaviour {
    ZD_COMPONENT(remote_more_games, Behaviour)
public:
    static void describe(Describe<remote_more_games>& d);

    int account_name_is = 0;  // a row of "more_games_accounts_local" (0 to 14)
    std::string account_string;
    std::string serverUrl;
    bool can_fetch_url = false;  // the last request failed
    bool once_in_life = true;    // no request made yet

    void start() override;
    void on_destroy() override;

private:
    void fetch();
    Sequence WaitForRequest();
    Event<Scene&>::Token subscription = 0;
};

}  // namespace zd
