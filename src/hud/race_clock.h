#pragma once
// The race clock's text: whole minutes, a colon, and the rest in seconds rounded to a whole
// number, without leading zeros: 65.4 s reads "1:5", 119.6 s reads "1:60".

#include <string>

namespace zd {

std::string race_clock_text(double elapsed_seconds);

}  // namespace zd
