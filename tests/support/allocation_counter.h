#pragma once
// Heap allocations of the program that links allocation_counter.cpp: it replaces the global
// operator new (every form), so the count covers the standard library's containers too.
// Tests that check a path allocates nothing, and the race-frame benchmark, read it.

namespace zd::test {

long allocation_count();

// Routes Bullet's own allocator through the counted operator new, or back to malloc
// (bullet_allocations.cpp, for the programs that link Bullet).
void count_bullet_allocations(bool on);

}  // namespace zd::test
