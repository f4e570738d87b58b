#pragma once
// Counts every ad shown, by kind, and reports each one to the analytics service under the
// build's account code. The counters are saved, so the numbers run on across runs.

#include <string>

#include "platform/core/engine.h"

namespace zd {

class Get_Data_From_Server;

class Ads_Count_Analytics : public Behaviour {
    ZD_COMPONENT(Ads_Count_Analytics, Behaviour)
public:
    static void describe(Describe<Ads_Count_Analytics>& d);

    // The ads object's downloader, for the account code.
    Ref<Get_Data_From_Server> server_script;

    // Kinds: "admob", "vidora", "home", "reward"; any other kind does nothing.
    void Push_Ad_Data(std::string kind);

    void start() override;

private:
    void find_server();
};

}  // namespace zd
