/*
 * Puts a finish record on the success panel; without a record the time is blank and the new-best
 * mark hidden.
 */
#include "hud/result_times.h"

#include "hud/widgets.h"

namespace zd {

void ResultTimes::describe(Describe<ResultTimes>& d) {
    d.ZD_FIELD(best_time)
        .ZD_FIELD(new_best)
        .ZD_FIELD(medals)
        .ZD_FIELD(medal);
}

void ResultTimes::show(const std::optional<replay::FinishRecord>& finish) {
    medal = finish ? static_cast<int>(finish->medal) : 0;
    hud::set_text(best_time, finish ? replay::time_text(finish->best) : "");
    hud::set_active(new_best, finish && finish->new_best);
    // The entry at the medal's index shows: medal 2 shows medals[2]. No record gives 0, the entry
    // for none.
    for (std::size_t i = 0; i < medals.size(); ++i) hud::set_active(medals[i], int(i) == medal);
}

}  // namespace zd
