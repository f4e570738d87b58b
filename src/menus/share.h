#pragma once
// Sharing the game through the application's native share component. Only an Android build
// has one; elsewhere a share call records what it would have passed, and on the desktop copies
// the text with its link to the clipboard and says so.

#include <functional>
#include <string>
#include <vector>

#include "common/ports/result_prompts.h"
#include "platform/core/engine.h"

namespace zd {

struct ShareCall {
    std::string title;
    std::string subject;
    std::string text;
};

class Share : public Behaviour, public GameShare {
    ZD_COMPONENT(Share, Behaviour)
public:
    static void describe(Describe<Share>& d);

    void start() override;
    void share_game() override;

    struct RunWide {  // one set per run: engine().run_wide<Share>()
        // Every share call of the run, for the automation driver's "share" records.
        std::vector<ShareCall> records;
        // Hears each share call as it happens.
        std::function<void(const ShareCall&)> share_listener;
    };

private:
    void copy_to_clipboard(const std::string& text);
};

}  // namespace zd
