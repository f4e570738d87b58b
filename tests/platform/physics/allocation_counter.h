#pragma once
// Counts heap allocations of the test program: every operator new, and Bullet's own
// allocator while it is routed through the counter.

namespace zd::phys::test {

long allocation_count();
void count_bullet_allocations(bool on);

}  // namespace zd::phys::test
