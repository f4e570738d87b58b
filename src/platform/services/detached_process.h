#pragma once
// Starting a program that outlives the request, without a shell: the arguments reach it as
// they are, so nothing in them is ever interpreted as a command.

#include <string>
#include <vector>

namespace zd {

// Starts args[0] (looked up in PATH) with args[1...] and returns at once, without waiting for
// it to end (it is handed to init, so no zombie is left). Its standard input and output are
// /dev/null, keeping the driver's protocol on our standard output clean. Returns false with
// `error` set when it could not be started (for instance, the program is not installed).
bool start_detached(const std::vector<std::string>& args, std::string& error);

}  // namespace zd
