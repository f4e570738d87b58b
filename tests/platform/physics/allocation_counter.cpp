// Kept in its own file: with the replacements out of sight the compiler cannot inline them
// into the tests and mistake the malloc/free pairing for a mismatch.

#include "platform/physics/allocation_counter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> count{0};

void* counted_alloc(std::size_t size) {
    ++count;
    return std::malloc(size);
}

void counted_free(void* p) {
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    ++count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

long zd::phys::test::allocation_count() {
    return count.load();
}

void zd::phys::test::count_bullet_allocations(bool on) {
    if (on) {
        btAlignedAllocSetCustom(counted_alloc, counted_free);
    } else {
        btAlignedAllocSetCustom(std::malloc, std::free);
    }
}
