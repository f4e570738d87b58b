#pragma once
// The race clock's text: whole minutes, a colon and two digits of seconds, rounded to the
// nearest second: 65.4 s reads "1:05", 119.6 s reads "2:00".

#include <string>

namespace zd {

std::string race_clock_text(double elapsed_seconds);

}  // namespace zd
