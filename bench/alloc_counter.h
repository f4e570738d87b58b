#pragma once
// Counts the heap allocations made through operator new in this process (the benchmark
// executable that links alloc_counter.cpp replaces the global operator new).

#include <cstdint>

namespace zd::bench {

std::uint64_t allocations();

}  // namespace zd::bench
