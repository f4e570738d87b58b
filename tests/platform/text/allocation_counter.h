#pragma once
// Heap allocations made by this test program so far (global operator new is replaced).

namespace zd::text {

long allocation_count();

}  // namespace zd::text
