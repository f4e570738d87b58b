/*
 * Each reporter does its work in an engine callback, start() or on_enable(), so placing the
 * component on an object is enough. level_complete_analytics can also be called directly, through
 * the LevelCompleteReport interface.
 */
#pragma once
// The gameplay reporters: small components that send one analytics event when they start or
// when their object is activated.

#include "common/ports/level_report.h"
#include "common/ports/port.h"
#include "common/ports/promo_account.h"
#include "platform/core/engine.h"

namespace zd {

class level_Start_analytics : public Behaviour {
    ZD_COMPONENT(level_Start_analytics, Behaviour)
public:
    static void describe(Describe<level_Start_analytics>&) {}
    void start() override;
};

class level_complete_analytics : public Behaviour, public LevelCompleteReport {
    ZD_COMPONENT(level_complete_analytics, Behaviour)
public:
    // Names push_level_complete_data as an operation; the other reporters describe nothing.
    static void describe(Describe<level_complete_analytics>& d);
    void start() override;
    // Sends for whatever level it is given: the comparison with the unlocked levels is made in
    // start() only.
    void push_level_complete_data(int level_no) override;

private:
    // Empty until start() or the first push fills it.
    PortRef<PromoAccount> downloader_;
};

class Level_Fail_Analytics : public Behaviour {
    ZD_COMPONENT(Level_Fail_Analytics, Behaviour)
public:
    static void describe(Describe<Level_Fail_Analytics>&) {}
    void start() override;
};

class screen_resolution_analytics : public Behaviour {
    ZD_COMPONENT(screen_resolution_analytics, Behaviour)
public:
    static void describe(Describe<screen_resolution_analytics>&) {}
    void start() override;
};

class store_open_analytics : public Behaviour {
    ZD_COMPONENT(store_open_analytics, Behaviour)
public:
    static void describe(Describe<store_open_analytics>&) {}
    void on_enable() override;
};

}  // namespace zd
