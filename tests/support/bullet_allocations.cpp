/*
 * Adapts the global operator new and delete to Bullet's allocator hooks; both pairs end in malloc
 * and free, so blocks may outlive a switch.
 */
#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <new>

#include "support/allocation_counter.h"

namespace {

void* counted_alloc(std::size_t size) {
    return ::operator new(size);
}

void counted_free(void* p) {
    ::operator delete(p);
}

}  // namespace

void zd::test::count_bullet_allocations(bool on) {
    if (on) {
        btAlignedAllocSetCustom(counted_alloc, counted_free);
    } else {
        btAlignedAllocSetCustom(std::malloc, std::free);
    }
}
