#pragma once
// `zendrift --analytics-report`: the summary of the local analytics event log of the data
// directory, printed by the report tool shipped beside the assets.

#include "app/options.h"

namespace zd {

// Replaces the process with the report tool; returns an exit status only when it cannot.
int run_analytics_report(const Options& options);

}  // namespace zd
