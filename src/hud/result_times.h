#pragma once
// The records on the success panel: the level's best time ("NEW BEST" when this run set it)
// and the medal this run won.

#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "replay/best_times.h"

namespace zd {

class Text;

class ResultTimes : public Behaviour {
    ZD_COMPONENT(ResultTimes, Behaviour)
public:
    static void describe(Describe<ResultTimes>& d);

    // Scene data.
    Ref<Text> best_time;
    Ref<Object> new_best;
    std::vector<Ref<Object>> medals;  // by medal: none, bronze, silver, gold

    // Run time (read by the driver).
    int medal = 0;

    void show(const std::optional<replay::FinishRecord>& finish);
};

}  // namespace zd
