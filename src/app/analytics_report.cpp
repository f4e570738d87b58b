/*
 * Builds the command line of the Python report tool and replaces the current process with it.
 */
#include "app/analytics_report.h"

#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>

#include "platform/base/paths.h"

namespace zd {

int run_analytics_report(const Options& options) {
    // The source tree and an install both keep tools/ beside assets/.
    const auto tool = assets_dir().parent_path() / "tools" / "analytics-report" / "analytics-report";
    const auto data = options.data_dir.empty() ? default_data_dir() : options.data_dir;
    // argv needs writable character buffers, so the paths are kept in named strings that live
    // until the call.
    std::string tool_arg = tool.string(), data_arg = data.string();
    char python[] = "python3";
    char* argv[] = {python, tool_arg.data(), data_arg.data(), nullptr};
    ::execvp(python, argv);
    // Reached only when execvp failed, since on success it does not return.
    std::cerr << "zendrift: cannot run the analytics report " << tool_arg << ": "
              << std::strerror(errno) << "\n";
    return 2;
}

}  // namespace zd
