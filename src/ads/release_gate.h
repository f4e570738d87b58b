#pragma once
// The release gate: date-gated ads stay off until the game's release date (UTC), and in the
// excluded country. Once the gate has opened, the saved "dev_rel" keeps it open for good, even
// when the clock is moved back.

#include "common/ports/release_check.h"
#include "platform/core/engine.h"

namespace zd {

// The check both gate components run when they are created. Each component type has its own
// run-wide `dev_release`.
template <class Self>
class ReleaseGate : public Behaviour, public ReleaseCheck {
public:
    // Today (UTC), filled when a check compares dates.
    int date = 0, month = 0, year = 0;
    // The release date; left at 0 in the scene data it is the deployment's release date
    // (28 May 2016 without one).
    int expected_date = 0, expected_month = 0, expected_year = 0;
    struct RunWide {  // one set per run: engine().run_wide<Self>()
        bool dev_release = false;
    };

    void Check_For_Release();
    void compare_to_release();
    void check_release_against(int expected) override {
        expected_year = expected;
        Check_For_Release();
    }

    void awake() override;

protected:
    static void describe_gate(Describe<Self>& d);
};

// The check of the boot scene; its flag is the gate the ad requests look at.
class read_date : public ReleaseGate<read_date> {
    ZD_COMPONENT(read_date, Behaviour)
public:
    static void describe(Describe<read_date>& d) { describe_gate(d); }
};

// The same check with a flag that nothing reads: its only lasting effect is that it may
// store "dev_rel".
class read_date_starter : public ReleaseGate<read_date_starter> {
    ZD_COMPONENT(read_date_starter, Behaviour)
public:
    static void describe(Describe<read_date_starter>& d) { describe_gate(d); }
};

}  // namespace zd
